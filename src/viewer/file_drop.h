// What a drop of files on the window does: exactly one path starts the analysis job
// for it, after the view state drops what belonged to the previous map and the
// result image is released. A path that is no map (a text file, a plain folder, a
// missing file) is refused with a warning naming it and the reason: while a map is
// shown, the map stays and the reason is the notice shown over it; otherwise the job
// refuses it and the window shows the reason in its failure notice. A drop of
// several files starts nothing and says so the same way.
//
// A drop never waits for a running job on the main thread (the window would stop
// answering, and the other program's drag fail): a map dropped while a job runs
// waits its turn, a later drop taking the place of an earlier waiting one, and
// startWaitingDrop starts it once the running job has ended.
#pragma once

#include <string>
#include <vector>

#include "drawing/result_image.h"
#include "drawing/view_state.h"

namespace mapvane_internal {

// The notice to show over the map on screen when the drop starts no job; empty when
// it starts one (or waits its turn for one), or has nothing to say.
std::string handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                               ViewState& view);

// True from the start of a job until it has published its results.
bool analysisRunning();

// Main thread, once per pass: starts the job of the map waiting its turn, if any,
// once no job runs. True when it started one.
bool startWaitingDrop(ViewState& view);

// The map waiting its turn; empty when none.
const std::string& waitingDrop();

}  // namespace mapvane_internal
