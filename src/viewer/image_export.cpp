#include "viewer/image_export.h"

#include <GL/glew.h>

#include <cmath>

#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "platform/file_dialogs.h"

namespace {

constexpr const char* kSaveDialogTitle = "Save Image";
constexpr const char* kPngSuffix = ".png";
constexpr double kSampleScale = 65535.0;

std::uint16_t sixteenBitSample(float value) {
    return static_cast<std::uint16_t>(std::trunc(static_cast<double>(value) * kSampleScale));
}

}  // namespace

ExportReadiness exportReadiness(bool resultsShown, bool mapPublished, bool imageExists,
                                bool imageStale) {
    if (!resultsShown || !mapPublished) return ExportReadiness::NoImage;
    if (!imageExists || imageStale) return ExportReadiness::NotYetDrawn;
    return ExportReadiness::Ready;
}

ExportReadiness currentExportReadiness(const ResultImage& image) {
    const bool resultsShown = resultsReady.load(std::memory_order_acquire);
    // A failed load leaves no map; the store is read only once resultsReady is seen.
    const bool mapPublished = resultsShown && analysisResults.currentMap != nullptr;
    return exportReadiness(resultsShown, mapPublished, resultImageExists(image), imageDirty);
}

std::string exportPathFor(const std::string& chosenPath) {
    const std::string suffix(kPngSuffix);
    const bool hasSuffix =
        chosenPath.size() >= suffix.size() &&
        chosenPath.compare(chosenPath.size() - suffix.size(), suffix.size(), suffix) == 0;
    return hasSuffix ? chosenPath : chosenPath + suffix;
}

PngPicture exportPicture(const std::vector<float>& rgba, int width, int height) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 3;
    picture.bitDepth = 16;
    picture.samples.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        const float* source = &rgba[static_cast<size_t>(height - 1 - row) * width * 4];
        std::uint16_t* target = &picture.samples[static_cast<size_t>(row) * width * 3];
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                target[x * 3 + channel] = sixteenBitSample(source[x * 4 + channel]);
            }
        }
    }
    return picture;
}

std::vector<float> readBackResultImage(const ResultImage& image) {
    std::vector<float> rgba(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_FLOAT, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return rgba;
}

bool writeResultImage(const ResultImage& image, const std::string& path) {
    return writeExportPicture(exportPicture(readBackResultImage(image), image.width, image.height),
                              path);
}

bool writeExportPicture(const PngPicture& picture, const std::string& path) {
    std::string error;
    if (!writePngFile(path, picture, error)) {
        logWarning("Could not save the image to %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    logInfo("Image saved to %s\n", path.c_str());
    return true;
}

void saveResultImage(const ResultImage& image, const PlatformWindow& owner) {
    const std::optional<std::string> path = chooseSavePath(
        owner, kSaveDialogTitle, FileFilter{"PNG Image (*.png)", {"*.png"}}, exportPathFor);
    if (path) writeResultImage(image, *path);
}
