#include "loading/map_info.h"

#include "loading/map_files.h"
#include "loading/playable_area.h"
#include "model/log.h"

namespace {

constexpr const char* kName = kMapInfoFileName;

std::uint32_t readU32(const std::vector<std::uint8_t>& data, std::size_t offset) {
    return static_cast<std::uint32_t>(data[offset]) |
           static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

bool hasMagic(const std::vector<std::uint8_t>& data) {
    return data[0] == 0x49 && data[1] == 0x70 && data[2] == 0x61 && data[3] == 0x4D;
}

std::size_t skipWhile(const std::vector<std::uint8_t>& data, std::size_t at, bool zero) {
    while (at < data.size() && (data[at] == 0) == zero) ++at;
    return at;
}

// The variable run between the size fields and the playable rectangle: a stretch of
// zeros, then four non-zero runs each followed by a fixed number of bytes.
std::size_t findPlayableRectangle(const std::vector<std::uint8_t>& data, std::size_t start) {
    std::size_t at = skipWhile(data, start, true);
    for (std::size_t extra : {1u, 6u, 1u, 1u}) {
        at = skipWhile(data, at, false) + extra;
        if (at > data.size()) return data.size();
    }
    return at;
}

bool rectangleFits(const MapInfoFields& f) {
    return f.left <= f.right && f.right <= f.width && f.bottom <= f.top && f.top <= f.height;
}

}  // namespace

int parseMapInfo(const std::vector<std::uint8_t>& data, MapInfoFields& fields) {
    if (data.size() < 24) {
        logWarning("%s is invalid.\n", kName);
        return -1;
    }
    if (!hasMagic(data)) {
        logWarning("Incorrect magic word for %s.\n", kName);
        return -1;
    }
    MapInfoFields read;
    read.version = readU32(data, 4);
    const std::size_t sizeAt = read.version < 24 ? 8 : 16;
    read.width = readU32(data, sizeAt);
    read.height = readU32(data, sizeAt + 4);
    if (read.width > kMaxMapSize || read.height > kMaxMapSize) {
        logWarning("Unexpected format for %s, map size appears to be (%d, %d).\n", kName,
                   static_cast<int>(read.width), static_cast<int>(read.height));
        return -1;
    }
    const std::size_t rectangleAt = findPlayableRectangle(data, sizeAt + 16);
    if (data.size() - rectangleAt < 16) {
        logWarning("Unexpected end-of-file in %s.\n", kName);
        return -1;
    }
    read.left = readU32(data, rectangleAt);
    read.bottom = readU32(data, rectangleAt + 4);
    read.right = readU32(data, rectangleAt + 8);
    read.top = readU32(data, rectangleAt + 12);
    if (!rectangleFits(read)) {
        logWarning("Unexpected format for %s--likely an unknown, new version.\n", kName);
        return -1;
    }
    fields = read;
    return 0;
}

void applyMapInfo(const MapInfoFields& fields, MapAnalysis& map) {
    const int left = static_cast<int>(fields.left);
    const int bottom = static_cast<int>(fields.bottom);
    const int right = static_cast<int>(fields.right);
    const int top = static_cast<int>(fields.top);
    const int width = static_cast<int>(fields.width);
    const int height = static_cast<int>(fields.height);
    // The point makers read the globals, so they are set first.
    playableLeft = left;
    playableBottom = bottom;
    playableLeftF = static_cast<float>(left);
    playableBottomF = static_cast<float>(bottom);
    pixelsPerCell = 8;
    pixelScale = 8.0f;
    map.width = width;
    map.height = height;
    map.vertexCountX = width + 1;
    map.vertexCountY = height + 1;
    map.playableWidth = right - left;
    map.playableHeight = top - bottom;
    map.playableVertexCountX = right - left + 1;
    map.playableVertexCountY = top - bottom + 1;
    map.playableLowCell = fromCell(left, bottom);
    map.playableHighCell = fromCell(right, top);
    map.playableLowVertex = fromVertex(left, bottom);
    map.mapEndVertex = fromVertex(width + 1, height + 1);
}

int readMapInfo(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    MapInfoFields fields;
    if (parseMapInfo(data, fields) != 0) return -1;
    applyMapInfo(gamePlayableArea(fields), map);
    return 0;
}
