/*
 * Renders passability layers as grey pictures and writes one file per layer into a directory. The
 * directory is made first, then each layer is turned into samples in memory and handed to the PNG
 * writer. Failures are logged here, so a caller needs only the boolean.
 */
#include "job/layer_pictures.h"

#include <filesystem>
#include <system_error>

#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

constexpr std::uint16_t kOpen = 255;
constexpr std::uint16_t kBlocked = 0;

// Shifts a whole-map cell into playable coordinates, where x equal to frame.left becomes 0. The
// bounds test comes first, so cells in the margin are never looked up and count as blocked.
bool openAt(const MapAnalysis& map, int x, int y, int layer) {
    const int px = x - map.frame.left;
    const int py = y - map.frame.bottom;
    return map.insidePlayable(px, py) && map.isOpenCell(px, py, layer);
}

bool makeDirectory(const std::string& directory) {
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    // create_directories reports no error for a directory that already exists, so the second test
    // settles what the path really is.
    if (failure || !std::filesystem::is_directory(directory)) {
        const std::string reason = failure ? failure.message() : "not a directory";
        logWarning("Could not write the layer pictures to %s: %s.\n", directory.c_str(),
                   reason.c_str());
        return false;
    }
    return true;
}

}  // namespace

PngPicture layerPicture(const MapAnalysis& map, int layer) {
    PngPicture picture;
    picture.width = map.width;
    picture.height = map.height;
    picture.samples.reserve(static_cast<std::size_t>(map.width) * map.height);
    for (int y = map.height - 1; y >= 0; --y) {  // the top row first: north up
        for (int x = 0; x < map.width; ++x) {
            picture.samples.push_back(openAt(map, x, y, layer) ? kOpen : kBlocked);
        }
    }
    return picture;
}

std::string layerPictureName(int layer) {
    return std::to_string(layer) + "-" + kLayerNames[layer] + ".png";
}

// Stops at the first failure; pictures written before it stay in the directory.
bool writeLayerPictures(const MapAnalysis& map, const std::string& directory) {
    if (!makeDirectory(directory)) return false;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string path =
            (std::filesystem::path(directory) / layerPictureName(layer)).string();
        std::string error;
        if (!writePngFile(path, layerPicture(map, layer), error)) {
            logWarning("Could not write the layer picture %s: %s.\n", path.c_str(), error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace mapvane_internal
