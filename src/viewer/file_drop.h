// What a drop of files on the window does: the result image is released on every
// drop; exactly one path of a map file starts the analysis job for it, after the
// view state drops what belonged to the previous map. One path of another file is
// refused with a warning naming it, and what is shown stays.
#pragma once

#include <string>
#include <vector>

#include "drawing/result_image.h"
#include "drawing/view_state.h"

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view);
