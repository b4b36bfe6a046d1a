/*
 * Turns the height map's bytes into the map's cliffLevels. The header is checked in full first,
 * including that the data covers each vertex record, so the loop that follows indexes without
 * further tests. Levels are gathered in a local vector and swapped in at the end, so a refused
 * file leaves the map as it was. The vertex counts, frame and playable size must already be set in
 * the map.
 */
#include "loading/height_map.h"

#include "loading/map_files.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kName = kHeightMapFileName;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRecordSize = 6;
constexpr std::size_t kCliffByte = 4;

// Puts the value together from its low byte up, whatever the host's byte order: bytes 01 01 00 00
// give 257. The caller makes sure that four bytes lie at offset.
std::int32_t readI32(const std::vector<std::uint8_t>& data, std::size_t offset) {
    const std::uint32_t value = static_cast<std::uint32_t>(data[offset]) |
                                static_cast<std::uint32_t>(data[offset + 1]) << 8 |
                                static_cast<std::uint32_t>(data[offset + 2]) << 16 |
                                static_cast<std::uint32_t>(data[offset + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Reads four bytes without a size test, so it may only run once the header size is checked.
bool hasMagic(const std::vector<std::uint8_t>& data) {
    return data[0] == 0x48 && data[1] == 0x4D && data[2] == 0x41 && data[3] == 0x50;
}

int checkHeader(const std::vector<std::uint8_t>& data, const MapAnalysis& map) {
    if (data.size() < kHeaderSize) {
        logWarning("%s is invalid.\n", kName);
        return -1;
    }
    if (!hasMagic(data)) {
        logWarning("Incorrect magic word for %s.\n", kName);
        return -1;
    }
    const int countX = readI32(data, 8);
    const int countY = readI32(data, 12);
    if (countX != map.vertexCountX || countY != map.vertexCountY) {
        logWarning("Terrain dimensions %dx%d in %s do not match %dx%d from MapInfo.\n", countX,
                   countY, kName, map.vertexCountX, map.vertexCountY);
        return -1;
    }
    // The counts equal MapInfo's (at most 257 each), so the product cannot overflow.
    const std::size_t records = static_cast<std::size_t>(countX) * static_cast<std::size_t>(countY);
    // The subtraction cannot wrap, as shorter data was refused above. For 3x2 vertices the 6
    // records take 36 bytes, so 68 bytes are the least accepted; surplus bytes pass.
    if (data.size() - kHeaderSize < kRecordSize * records) {
        logWarning("Unexpected end-of-file in %s.\n", kName);
        return -1;
    }
    return 0;
}

bool insidePlayableVertices(const MapAnalysis& map, int x, int y) {
    return x >= map.frame.left && x < map.frame.left + map.playableVertexCountX &&
           y >= map.frame.bottom && y < map.frame.bottom + map.playableVertexCountY;
}

}  // namespace

int parseHeightMap(const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    if (checkHeader(data, map) != 0) return -1;
    std::vector<std::uint8_t> levels(
        static_cast<std::size_t>(map.playableVertexCountX * map.playableVertexCountY), 0);
    std::size_t record = kHeaderSize;
    for (int y = 0; y < map.vertexCountY; ++y) {
        // The record offset advances in the loop header, so that skipping a border vertex still
        // steps over its six bytes.
        for (int x = 0; x < map.vertexCountX; ++x, record += kRecordSize) {
            // Current maps keep higher levels in the border, which nothing reads.
            if (!insidePlayableVertices(map, x, y)) continue;
            // Row by row from the playable area's lower left: with left 4, bottom 2 and 10
            // playable vertices across, vertex (5,3) goes to 1 + 1 * 10 = 11.
            levels[static_cast<std::size_t>((x - map.frame.left) +
                                            (y - map.frame.bottom) * map.playableVertexCountX)] =
                data[record + kCliffByte];
        }
    }
    map.cliffLevels.swap(levels);
    return 0;
}

int readHeightMap(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    return parseHeightMap(data, map);
}

}  // namespace mapvane_internal
