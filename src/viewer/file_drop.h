// What a drop of files on the window does: the result image is released on every
// drop; exactly one path starts the analysis job for it, after the view state drops
// what belonged to the previous map. The job refuses a path that is no map (a text
// file, a plain folder, a missing file) with a warning naming it and the reason,
// and the window shows that reason in its failure notice.
#pragma once

#include <string>
#include <vector>

#include "drawing/result_image.h"
#include "drawing/view_state.h"

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view);
