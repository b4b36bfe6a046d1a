/*
 * Makes small map files for tests, as an archive or as a folder. The make functions each build one
 * part as bytes or text, and TestMapParts collects them; a part that is not set is left out of the
 * map. One routine hands the parts to a sink, so both forms get the same files under the same
 * internal names, in which a backslash separates folders. The remaining functions turn an existing
 * archive into a folder or copy it without chosen files. A false result can leave a partly written
 * map behind.
 */
#include "support/map_builder.h"

#include <StormLib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// Low byte first, whatever the byte order of the machine: 0x65 becomes 65 00 00 00.
void appendU32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// Adds neither a length nor a closing zero; a caller whose field needs the zero appends it.
void appendText(Bytes& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void appendZeros(Bytes& bytes, std::size_t count) { bytes.insert(bytes.end(), count, 0); }

// Only the centre varies; the two directions and the size of 2 by 2 are fixed. The centre is
// printed in the same exponent form as the rest, so 8.5 becomes 8.500000e+00.
std::string formatRampEdge(float x, float y) {
    char centre[96];
    std::snprintf(centre, sizeof centre, "c=(%e, %e)", static_cast<double>(x),
                  static_cast<double>(y));
    return std::string("u(-1.000000e+00, 0.000000e+00) r(0.000000e+00, 1.000000e+00) ") + centre +
           " w=2.000000e+00 h=2.000000e+00";
}

bool addArchiveFile(HANDLE archive, const std::string& name, const std::uint8_t* data,
                    std::size_t size) {
    HANDLE file = nullptr;
    // The size given here must be the number of bytes written afterwards. An existing file of the
    // same name is replaced.
    if (!SFileCreateFile(archive, name.c_str(), 0, static_cast<DWORD>(size), 0,
                         MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING, &file)) {
        return false;
    }
    bool written = true;
    // An empty file is complete without a write.
    if (size > 0) {
        written = SFileWriteFile(file, data, static_cast<DWORD>(size), MPQ_COMPRESSION_ZLIB);
    }
    // Finishing comes first in the expression because it also releases the handle, which must
    // happen after a failed write too.
    return SFileFinishFile(file) && written;
}

// Where the parts go: an archive or a folder, one named file at a time.
using FileSink = std::function<bool(const std::string& name, const Bytes& bytes)>;

bool addAllParts(const FileSink& add, const TestMapParts& parts) {
    bool ok = true;
    // Here and below the add call stands before ok, so the remaining parts are still tried after
    // one has failed.
    if (parts.mapInfo) ok = add("MapInfo", *parts.mapInfo) && ok;
    if (parts.heightMap) ok = add("t3HeightMap", *parts.heightMap) && ok;
    if (parts.terrainXml) ok = add("t3Terrain.xml", bytesOf(*parts.terrainXml)) && ok;
    if (parts.paintedPathing) ok = add("PaintedPathingLayer", *parts.paintedPathing) && ok;
    if (parts.objects) ok = add("Objects", bytesOf(*parts.objects)) && ok;
    for (const auto& [locale, text] : parts.gameStrings) {
        ok = add(gameStringsName(locale), bytesOf(text)) && ok;
    }
    // Extra files come last, so one that has the name of a part above replaces it in an archive
    // and in a folder alike.
    for (const auto& [name, bytes] : parts.extraFiles) ok = add(name, bytes) && ok;
    return ok;
}

// An internal name's place in a folder map: each backslash separates a folder.
std::filesystem::path folderPathOf(const std::string& folder, const std::string& name) {
    std::filesystem::path path(folder);
    std::string part;
    for (const char c : name) {
        if (c == '\\') {
            path /= part;
            part.clear();
        } else {
            part += c;
        }
    }
    // What follows the last backslash is the file name:
    // "enUS.SC2Data\LocalizedData\GameStrings.txt" ends up two folders below the map's own. A name
    // without a backslash goes directly into the folder.
    return path / part;
}

}  // namespace

std::string gameStringsName(const std::string& locale) {
    return locale + ".SC2Data\\LocalizedData\\GameStrings.txt";
}

// The layout grows with the version: 24 puts 8 more bytes before the width, and 31 and 38 add
// fields after the previews. The fields have no tags, so their order is the format. At version 39
// the width starts at byte 16; below version 24 it starts at byte 8.
Bytes makeMapInfo(std::uint32_t version, std::uint32_t width, std::uint32_t height,
                  std::uint32_t left, std::uint32_t bottom, std::uint32_t right, std::uint32_t top,
                  const MapInfoPreviews& previews) {
    Bytes bytes{0x49, 0x70, 0x61, 0x4D};
    appendU32(bytes, version);
    if (version >= 24) {
        appendU32(bytes, 0x000129EEu);
        appendU32(bytes, 0);
    }
    appendU32(bytes, width);
    appendU32(bytes, height);
    for (const std::string* path : {&previews.smallPath, &previews.largePath}) {
        // A preview without a path is the number 1 alone; one with a path is the number 2, then
        // the text and its closing zero. The small preview comes first.
        appendU32(bytes, path->empty() ? 1 : 2);
        if (!path->empty()) {
            appendText(bytes, *path);
            bytes.push_back(0);
        }
    }
    if (version >= 31) bytes.push_back(0);  // an empty string
    if (version >= 38) bytes.push_back(0);  // another
    const bool custom = !previews.smallPath.empty() || !previews.largePath.empty();
    if (version >= 31) appendU32(bytes, custom ? 4 : 1);  // as the real files have it
    appendU32(bytes, 0);
    appendText(bytes, "Dark");
    bytes.push_back(0);
    appendText(bytes, "TestTileSet");
    bytes.push_back(0);
    // The order is left, bottom, right, top, the same as that of the parameters.
    for (std::uint32_t edge : {left, bottom, right, top}) appendU32(bytes, edge);
    appendZeros(bytes, 2);
    bytes.push_back(0x78);
    appendZeros(bytes, 5);
    appendText(bytes, "Assets\\Textures\\loading.dds");
    appendZeros(bytes, 8);
    return bytes;
}

// The counts are of vertices, one more than the cells in each direction. After 32 bytes of header
// come 6 bytes per vertex, row by row, so the cliff level of (x, y) is at 32 + 6 * (y *
// vertexCountX + x) + 4. A map of 48 x 40 cells has 49 x 41 vertices and takes 12,086 bytes.
Bytes makeHeightMap(int vertexCountX, int vertexCountY,
                    const std::function<std::uint8_t(int x, int y)>& cliffLevelOf) {
    Bytes bytes{0x48, 0x4D, 0x41, 0x50};
    appendU32(bytes, 0x65);
    appendU32(bytes, static_cast<std::uint32_t>(vertexCountX));
    appendU32(bytes, static_cast<std::uint32_t>(vertexCountY));
    appendZeros(bytes, 16);
    for (int y = 0; y < vertexCountY; ++y) {
        for (int x = 0; x < vertexCountX; ++x) {
            appendU32(bytes, 0x61ADB87Du);
            bytes.push_back(cliffLevelOf(x, y));
            bytes.push_back(0);
        }
    }
    return bytes;
}

// The dimensions are vertex counts, as in the height map. The ramp elements go in as they are, and
// an empty string leaves an empty list.
std::string makeTerrainXml(const std::string& version, int dimX, int dimY,
                           const std::string& rampElements) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<terrain version=\"" + version +
           "\">\n    <heightMap tileSet=\"TestTileSet\" dim=\"" + std::to_string(dimX) + " " +
           std::to_string(dimY) +
           " \" offset=\"0.000000 0.000000 0.000000 \">\n"
           "        <cliffSetList num=\"1\">\n"
           "            <cliffSet i=\"0\" name=\"TestCliff0\"/>\n"
           "        </cliffSetList>\n"
           "        <rampList>\n" +
           rampElements +
           "        </rampList>\n"
           "    </heightMap>\n</terrain>\n";
}

// The result ends in a line end, so several ramps can be joined and passed to makeTerrainXml as
// one text.
std::string makeRampElement(int dir, float leftX, float leftY, float rightX, float rightY) {
    return "            <ramp dir=\"" + std::to_string(dir) + "\" hi=\"2\" lo=\"1\" leftLo=\"" +
           formatRampEdge(leftX, leftY) + "\" rightLo=\"" + formatRampEdge(rightX, rightY) +
           "\" cid=\"0\"/>\n";
}

// The size does not depend on the map: 16 zero bytes and one byte for each of 524,288 triangles,
// 524,304 in all.
Bytes makePaintedPathing(const std::function<std::uint8_t(int triangle)>& byteOfTriangle) {
    constexpr int kTriangleCount = 0x80000;
    Bytes bytes(16, 0);
    bytes.reserve(16 + kTriangleCount);
    for (int n = 0; n < kTriangleCount; ++n) bytes.push_back(byteOfTriangle(n));
    return bytes;
}

Bytes makeCellAttribute(int width, int height,
                        const std::function<std::uint8_t(int x, int y)>& byteAt) {
    Bytes file;
    // The leading number is eight times the number of cells, although each cell then takes one
    // byte: 48 x 40 cells give 15,360, stored as 00 3C 00 00.
    appendU32(file, static_cast<std::uint32_t>(width * height) * 8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) file.push_back(byteAt(x, y));
    }
    return file;
}

std::string startLocationElement(float x, float y) {
    char text[160];
    // %g keeps six significant digits and drops trailing zeros, so 16.15f is written as 16.15 and
    // 16.0f as 16.
    std::snprintf(text, sizeof text, "<ObjectPoint Position=\"%g,%g,0\" Type=\"StartLoc\"/>\n",
                  static_cast<double>(x), static_cast<double>(y));
    return text;
}

std::string unitElement(const char* type, float x, float y, int amount) {
    char resources[40] = "";
    // A negative amount leaves the attribute out; 0 is written as an amount of its own.
    if (amount >= 0) std::snprintf(resources, sizeof resources, " Resources=\"%d\"", amount);
    char text[240];
    // The type must be short enough for the whole element to fit in the buffer.
    std::snprintf(text, sizeof text, "<ObjectUnit Position=\"%g,%g,0\" UnitType=\"%s\"%s/>\n",
                  static_cast<double>(x), static_cast<double>(y), type, resources);
    return text;
}

bool writeTestMap(const std::string& path, const TestMapParts& parts) {
    std::error_code ignored;
    // StormLib does not create an archive over an existing one, so an earlier map at this path has
    // to go first.
    std::filesystem::remove(path, ignored);
    // The limit is set at creation. 64 covers the five fixed parts and the archive's own list and
    // attributes, and the variable parts are added on top.
    const DWORD maxFiles =
        static_cast<DWORD>(64 + parts.gameStrings.size() + parts.extraFiles.size());
    HANDLE archive = nullptr;
    if (!SFileCreateArchive(path.c_str(), MPQ_CREATE_LISTFILE | MPQ_CREATE_ATTRIBUTES, maxFiles,
                            &archive)) {
        return false;
    }
    const bool added = addAllParts(
        [&](const std::string& name, const Bytes& bytes) {
            return addArchiveFile(archive, name, bytes.data(), bytes.size());
        },
        parts);
    // Closing writes the archive's tables and frees the handle, so it is done even when a part
    // could not be added.
    const bool closed = SFileCloseArchive(archive);
    return added && closed;
}

bool writeTestMapFolder(const std::string& path, const TestMapParts& parts) {
    std::error_code failed;
    // Without this, a file from an earlier map would remain and stand in for a part that is now
    // left out.
    std::filesystem::remove_all(path, failed);
    std::filesystem::create_directories(path, failed);
    if (failed) return false;
    return addAllParts(
        [&](const std::string& name, const Bytes& bytes) {
            return writeFolderFile(folderPathOf(path, name).string(), bytes);
        },
        parts);
}

bool writeFolderFile(const std::string& path, const Bytes& bytes) {
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // An empty vector may have no data pointer, so nothing is written for it and the file stays
    // empty.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens after a short write too. Its result counts because
    // buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

bool unpackArchiveToFolder(const std::string& archivePath, const std::string& folder) {
    HANDLE archive = nullptr;
    // The archive is opened before the folder is cleared, so an archive that cannot be opened
    // leaves the folder as it was.
    if (!SFileOpenArchive(archivePath.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return false;
    std::error_code failed;
    std::filesystem::remove_all(folder, failed);
    std::filesystem::create_directories(folder, failed);
    bool ok = !failed;
    SFILE_FIND_DATA found;
    HANDLE search = SFileFindFirstFile(archive, "*", &found, nullptr);
    for (bool more = search != nullptr; ok && more; more = SFileFindNextFile(search, &found)) {
        const std::string name = found.cFileName;
        if (name.empty() || name.front() == '(') continue;  // (listfile), (attributes)
        HANDLE file = nullptr;
        if (!SFileOpenFileEx(archive, name.c_str(), 0, &file)) {
            ok = false;
            break;
        }
        Bytes bytes(SFileGetFileSize(file, nullptr));
        DWORD got = 0;
        // A read that returns fewer bytes than the file size counts as a failure. An empty file
        // needs no read, and got is then 0 as well.
        ok = (bytes.empty() ||
              SFileReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) &&
             got == bytes.size();
        SFileCloseFile(file);
        ok = ok && writeFolderFile(folderPathOf(folder, name).string(), bytes);
    }
    if (search != nullptr) SFileFindClose(search);
    SFileCloseArchive(archive);
    return ok;
}

bool copyArchiveWithout(const std::string& source, const std::string& destination,
                        const std::vector<std::string>& names) {
    std::error_code failed;
    std::filesystem::copy_file(source, destination,
                               std::filesystem::copy_options::overwrite_existing, failed);
    if (failed) return false;
    // The copy can take over the read-only mode of its source, and the archive must be opened for
    // writing below.
    std::filesystem::permissions(destination, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, failed);
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(destination.c_str(), 0, 0, &archive)) return false;
    bool removed = true;
    for (const std::string& name : names) {
        // A name that the archive does not hold is no failure, so one list can serve different
        // maps.
        if (SFileHasFile(archive, name.c_str())) {
            removed = SFileRemoveFile(archive, name.c_str(), 0) && removed;
        }
    }
    return SFileCloseArchive(archive) && removed;
}

TestMapParts makeFlatMapParts(int width, int height, std::uint8_t cliffLevel,
                              const std::string& objectsXml, const std::string& mapName) {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    TestMapParts parts;
    // Version 39 includes every field that makeMapInfo adds by version. The four edges span the
    // whole map, with no border.
    parts.mapInfo = makeMapInfo(39, w, h, 0, 0, w, h);
    parts.heightMap =
        makeHeightMap(width + 1, height + 1, [cliffLevel](int, int) { return cliffLevel; });
    parts.terrainXml = makeTerrainXml("114", width + 1, height + 1, "");
    // An empty text leaves the part unset, so the map has no Objects file at all rather than an
    // empty one.
    if (!objectsXml.empty()) parts.objects = objectsXml;
    parts.gameStrings["enUS"] = "DocInfo/Name=" + mapName + "\r\n";
    return parts;
}
