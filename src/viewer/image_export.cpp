/*
 * Takes a save request from the question of whether there is an image to the written file.
 * currentExportReadiness turns the shared flags into an answer, exportProposal prepares the
 * dialog, and saveResultImage runs the dialog, then the read-back and the write. A write reports
 * through the caller's notice.
 */
#include "viewer/image_export.h"

#include <filesystem>
#include <system_error>

#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "platform/file_dialogs.h"

namespace mapvane_internal {

namespace {

constexpr const char* kSaveDialogTitle = "Save Image";
constexpr const char* kPngSuffix = ".png";

}  // namespace

ExportReadiness exportReadiness(bool resultsShown, bool mapPublished, bool imageExists,
                                bool imageStale) {
    // Tested first: an image left from an earlier map must not count as ready, or as worth waiting
    // for, while no map is shown.
    if (!resultsShown || !mapPublished) return ExportReadiness::NoImage;
    if (!imageExists || imageStale) return ExportReadiness::NotYetDrawn;
    return ExportReadiness::Ready;
}

ExportReadiness currentExportReadiness(const ResultImage& image) {
    const bool resultsShown = resultsReady.load(std::memory_order_acquire);
    // A failed load leaves no map; the store is read only once resultsReady is seen.
    const bool mapPublished = resultsShown && published.analysisResults.currentMap != nullptr;
    return exportReadiness(resultsShown, mapPublished, resultImageExists(image), imageDirty);
}

std::string exportPathFor(const std::string& chosenPath) {
    const std::string suffix(kPngSuffix);
    // The size test guards the unsigned subtraction: for "a.b", 3 - 4 would wrap and compare would
    // throw. "map.png" is compared from position 7 - 4 = 3.
    const bool hasSuffix =
        chosenPath.size() >= suffix.size() &&
        chosenPath.compare(chosenPath.size() - suffix.size(), suffix.size(), suffix) == 0;
    return hasSuffix ? chosenPath : chosenPath + suffix;
}

bool writeResultImage(const ResultImage& image, const std::string& path, std::string& notice) {
    return writeExportPicture(exportPicture(readBackResultImage(image), image.width, image.height),
                              path, notice);
}

bool writeExportPicture(const PngPicture& picture, const std::string& path, std::string& notice) {
    std::string error;
    if (!writePngFile(path, picture, error)) {
        notice = "Could not save the image to " + path + ": " + error;
        logWarning("%s\n", notice.c_str());
        return false;
    }
    notice.clear();
    logInfo("Image saved to %s\n", path.c_str());
    return true;
}

SaveProposal exportProposal(const std::string& lastSaveFolder, const std::string& mapDirectory,
                            const std::string& fileSafeName) {
    SaveProposal proposal;
    proposal.name = (fileSafeName.empty() ? std::string("map") : fileSafeName) + kPngSuffix;
    if (!lastSaveFolder.empty()) {
        proposal.folder = lastSaveFolder;
    } else if (!mapDirectory.empty()) {
        std::error_code error;
        // The error_code form reports failure without throwing; the folder then stays empty.
        const std::filesystem::path folder = std::filesystem::absolute(mapDirectory, error);
        // Normalising keeps a trailing slash, which the loop below strips: "/maps/" becomes
        // "/maps", while the size test keeps the root "/".
        if (!error) proposal.folder = folder.lexically_normal().string();
    }
    while (proposal.folder.size() > 1 && proposal.folder.back() == '/') proposal.folder.pop_back();
    return proposal;
}

// A bare file name has no parent and gives an empty string, which exportProposal takes as no last
// folder.
std::string folderOf(const std::string& savedPath) {
    return std::filesystem::path(savedPath).parent_path().string();
}

std::optional<std::string> saveResultImage(const ResultImage& image, const PlatformWindow& owner,
                                           const SaveProposal& proposal, std::string& notice) {
    const std::optional<std::string> path =
        chooseSavePath(owner, kSaveDialogTitle, FileFilter{"PNG Image (*.png)", {"*.png"}},
                       exportPathFor, proposal);
    // The image is read back only after a path is chosen; a cancel leaves notice as it was.
    if (!path || !writeResultImage(image, *path, notice)) return std::nullopt;
    return path;
}

}  // namespace mapvane_internal
