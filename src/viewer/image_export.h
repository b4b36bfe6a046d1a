// Saving the result image as a PNG file: the "Save Image..." action. The image is
// read back from its off-screen framebuffer exactly as last drawn and written as
// 16-bit RGB, upright, pixel for pixel; the path comes from the save dialog.
//
// Read in this order: whether there is an image to save, the name rule, then the
// write and the action. The read-back and its conversion are drawing/image_readback.h,
// shared with the pictures drawn without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/image_readback.h"
#include "drawing/result_image.h"
#include "model/png_file.h"
#include "platform/file_dialogs.h"
#include "platform/window.h"

namespace mapvane_internal {

// What a save request finds. An image is only saved once it shows an analysed map:
// not on the welcome or loading screen, nor after a failed load (the failure
// notice). A new image is drawn in the pass after it was made, so a request may
// have to wait one pass.
enum class ExportReadiness { NoImage, NotYetDrawn, Ready };

ExportReadiness exportReadiness(bool resultsShown, bool mapPublished, bool imageExists,
                                bool imageStale);

// The readiness of the image the program shows now (main thread).
ExportReadiness currentExportReadiness(const ResultImage& image);

// The chosen path with ".png" appended unless it ends in exactly ".png"
// (case-sensitive: "map.PNG" becomes "map.PNG.png").
std::string exportPathFor(const std::string& chosenPath);

// Writes the picture to `path`, replacing a file there only once the whole picture
// is written (a full disk leaves the old file as it was). False when the file cannot
// be written, with a warning naming the path and the reason, and the same words in
// `notice` for the window to show; the program goes on.
bool writeExportPicture(const PngPicture& picture, const std::string& path, std::string& notice);

// Reads the image back and writes it to `path` (as writeExportPicture).
bool writeResultImage(const ResultImage& image, const std::string& path, std::string& notice);

// What the save dialog proposes: "<file-safe map name>.png" in the folder of the
// last save, or else in the map's folder (made absolute); "map.png" without a name.
SaveProposal exportProposal(const std::string& lastSaveFolder, const std::string& mapDirectory,
                            const std::string& fileSafeName);

// The folder a saved file lies in, for the next proposal.
std::string folderOf(const std::string& savedPath);

// The action: the save dialog over `owner` opened on `proposal` (the dialog applies
// the ".png" rule and asks before a file of the resulting name is replaced), then
// the write. A cancelled dialog, or one that cannot open, writes nothing. The path
// written, if any; `notice` says why a write failed, and is cleared by one that did not.
std::optional<std::string> saveResultImage(const ResultImage& image, const PlatformWindow& owner,
                                           const SaveProposal& proposal, std::string& notice);

}  // namespace mapvane_internal
