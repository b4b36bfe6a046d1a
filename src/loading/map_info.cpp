/*
 * Decodes the leading part of the map info file, up to the playable rectangle, and turns it into
 * the map's dimensions. The layout has strings of varying length and fields that depend on the
 * version, so a cursor walks it field by field in file order. Sizes and rectangle are checked
 * before anything is handed out, and the conversion to the map's cells and vertices relies on
 * those checks. On failure neither the caller's fields nor the map is changed.
 */
#include "loading/map_info.h"

#include "loading/map_files.h"
#include "loading/playable_area.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kName = kMapInfoFileName;

// Does no bounds check: the caller makes sure that offset + 4 bytes exist. The bytes 0x10 0x01
// 0x00 0x00 give 272.
std::uint32_t readU32(const std::vector<std::uint8_t>& data, std::size_t offset) {
    return static_cast<std::uint32_t>(data[offset]) |
           static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

bool hasMagic(const std::vector<std::uint8_t>& data) {
    return data[0] == 0x49 && data[1] == 0x70 && data[2] == 0x61 && data[3] == 0x4D;
}

// A reading position that never passes the end of the data: every read reports
// whether its bytes were there.
struct Cursor {
    const std::vector<std::uint8_t>& data;
    // Must never exceed data.size(), or the unsigned subtraction in word would wrap and let a read
    // through.
    std::size_t at = 0;

    bool word(std::uint32_t& value) {
        if (data.size() - at < 4) return false;
        value = readU32(data, at);
        at += 4;
        return true;
    }
    bool skipWords(std::size_t count) {
        std::uint32_t unused = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // On failure the cursor stays past the words already skipped, so the caller has to
            // give up.
            if (!word(unused)) return false;
        }
        return true;
    }
    // Past the string's ending zero byte.
    bool skipString() {
        while (at < data.size() && data[at] != 0) ++at;
        // No zero byte was left. An empty string still takes one byte, and a string ending the
        // data leaves at equal to data.size().
        if (at == data.size()) return false;
        ++at;
        return true;
    }
};

constexpr std::uint32_t kCustomPreview = 2;
// First versions of the fields that later versions added (see map_info.h).
constexpr std::uint32_t kBuildWordsSince = 24;
constexpr std::uint32_t kFirstExtraFieldsSince = 31;
constexpr std::uint32_t kSecondExtraStringSince = 38;

bool knownVersion(std::uint32_t version) {
    return version >= kOldestMapInfoVersion && version <= kNewestMapInfoVersion;
}

// A preview is a type word, followed by a string only for type 2: type 0 takes 4 bytes, type 2
// with a five-letter string takes 10.
bool skipPreview(Cursor& cursor) {
    std::uint32_t type = 0;
    if (!cursor.word(type)) return false;
    return type != kCustomPreview || cursor.skipString();
}

// From the field after the size to the first byte of the playable rectangle.
bool skipToPlayableRectangle(Cursor& cursor, std::uint32_t version) {
    if (!skipPreview(cursor) || !skipPreview(cursor)) return false;
    if (version >= kFirstExtraFieldsSince && !cursor.skipString()) return false;
    // Sits between the two fields of version 31, as in the file: versions 31 to 37 have one string
    // and then the word, 38 and later two strings and then the word.
    if (version >= kSecondExtraStringSince && !cursor.skipString()) return false;
    if (version >= kFirstExtraFieldsSince && !cursor.skipWords(1)) return false;
    return cursor.skipWords(1) && cursor.skipString() && cursor.skipString();
}

bool readRectangle(Cursor& cursor, MapInfoFields& f) {
    return cursor.word(f.left) && cursor.word(f.bottom) && cursor.word(f.right) &&
           cursor.word(f.top);
}

// Equal edges pass, so the rectangle may be empty. With width 200, left 10 and right 190 fit,
// while right 210 does not.
bool rectangleFits(const MapInfoFields& f) {
    return f.left <= f.right && f.right <= f.width && f.bottom <= f.top && f.top <= f.height;
}

bool sizeFits(const MapInfoFields& f) {
    return f.width > 0 && f.height > 0 && f.width <= kMaxMapSize && f.height <= kMaxMapSize;
}

}  // namespace

int parseMapInfo(const std::vector<std::uint8_t>& data, MapInfoFields& fields) {
    // Covers the magic, the version and, at the later start of 16, the two size words: 16 + 8 =
    // 24.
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
    if (!knownVersion(read.version)) {
        logWarning("Unexpected format for %s--likely an unknown, new version.\n", kName);
        return -1;
    }
    // From version 24 on, two more words stand before the size, which moves it from offset 8 to
    // 16.
    Cursor cursor{data, read.version >= kBuildWordsSince ? 16u : 8u};
    if (!cursor.word(read.width) || !cursor.word(read.height)) {
        logWarning("Unexpected end-of-file in %s.\n", kName);
        return -1;
    }
    // Comes before the rectangle check, which takes width and height as its limits.
    if (!sizeFits(read)) {
        logWarning("Unexpected format for %s, map size appears to be (%d, %d).\n", kName,
                   static_cast<int>(read.width), static_cast<int>(read.height));
        return -1;
    }
    if (!skipToPlayableRectangle(cursor, read.version) || !readRectangle(cursor, read)) {
        logWarning("Unexpected end-of-file in %s.\n", kName);
        return -1;
    }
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
    // Set first, because the conversions below read map.frame.
    map.frame = MapFrame{left, bottom};
    map.width = width;
    map.height = height;
    // Vertices are the corners of cells, one more than the cells along each axis: left 20 and
    // right 140 give 120 playable cells and 121 vertices.
    map.vertexCountX = width + 1;
    map.vertexCountY = height + 1;
    map.playableWidth = right - left;
    map.playableHeight = top - bottom;
    map.playableVertexCountX = right - left + 1;
    map.playableVertexCountY = top - bottom + 1;
    map.playableLowCell = fromCell(map.frame, left, bottom);
    // Built from right and top themselves, so it lies one past the last playable column and row.
    map.playableHighCell = fromCell(map.frame, right, top);
    map.playableLowVertex = fromVertex(map.frame, left, bottom);
    map.mapEndVertex = fromVertex(map.frame, width + 1, height + 1);
}

int readMapInfo(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    MapInfoFields fields;
    if (parseMapInfo(data, fields) != 0) return -1;
    // The map gets the area gamePlayableArea returns, not the fields as parsed.
    applyMapInfo(gamePlayableArea(fields), map);
    return 0;
}

}  // namespace mapvane_internal
