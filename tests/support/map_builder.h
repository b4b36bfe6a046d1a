// Builds small but genuine map archives for tests, one internal file at a time.
//
// Read in this order: TestMapParts (what goes into the archive), the byte makers
// (MapInfo, height map, terrain XML, ramps, painted pathing), writeTestMap, and
// last makeFlatMapParts for tests that only need some loaded map with objects.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every part is optional: a part left empty is simply absent from the archive.
struct TestMapParts {
    std::optional<Bytes> mapInfo;           // "MapInfo"
    std::optional<Bytes> heightMap;         // "t3HeightMap"
    std::optional<std::string> terrainXml;  // "t3Terrain.xml"
    std::optional<Bytes> paintedPathing;    // "PaintedPathingLayer"
    std::optional<std::string> objects;     // "Objects", any XML text (either dialect)
    // Locale code ("enUS") -> text of "<locale>.SC2Data\LocalizedData\GameStrings.txt".
    std::map<std::string, std::string> gameStrings;
    // Any further internal file by its internal name, bytes as given (may be empty).
    std::map<std::string, Bytes> extraFiles;
};

// Internal name of a locale's strings file, e.g. "enUS.SC2Data\\LocalizedData\\GameStrings.txt".
std::string gameStringsName(const std::string& locale);

// Custom preview pictures of a MapInfo: an empty path means the minimap (type 1),
// another gives type 2 followed by the path.
struct MapInfoPreviews {
    std::string smallPath;
    std::string largePath;
};

// A MapInfo laid out like the game's own of that version (see loading/map_info.h):
// magic, version, (2 more words when the version is 24 or above), width, height, the
// two preview fields, the fields versions 31 and 38 added, a word, the fog and tile
// set names, the playable rectangle, then some trailing data.
Bytes makeMapInfo(std::uint32_t version, std::uint32_t width, std::uint32_t height,
                  std::uint32_t left, std::uint32_t bottom, std::uint32_t right, std::uint32_t top,
                  const MapInfoPreviews& previews = {});

// A t3HeightMap of vertexCountX x vertexCountY records, rows from the bottom; the
// cliff level byte of vertex (x, y) comes from cliffLevelOf.
Bytes makeHeightMap(int vertexCountX, int vertexCountY,
                    const std::function<std::uint8_t(int x, int y)>& cliffLevelOf);

// A t3Terrain.xml with the given terrain version text, heightMap dim and the ramp
// elements (XML text) inside its rampList.
std::string makeTerrainXml(const std::string& version, int dimX, int dimY,
                           const std::string& rampElements);

// One ramp element in the game's own form: the low edge's ends appear as the
// centres "c=(x, y)" of the leftLo and rightLo texts, written with %e.
std::string makeRampElement(int dir, float leftX, float leftY, float rightX, float rightY);

// A full-size PaintedPathingLayer: a 16-byte header and 524,288 triangle bytes,
// byte n being byteOfTriangle(n).
Bytes makePaintedPathing(const std::function<std::uint8_t(int triangle)>& byteOfTriangle);

// A CellAttribute_<code> file of width x height whole-map cells: the count of data
// bits, then one byte per cell, rows from the bottom, byte (x, y) being byteAt(x, y).
Bytes makeCellAttribute(int width, int height,
                        const std::function<std::uint8_t(int x, int y)>& byteAt);

// Lines of an Objects file in the capitalised dialect: a start location, and a unit of
// the given type, with a "Resources" amount when amount is not negative.
std::string startLocationElement(float x, float y);
std::string unitElement(const char* type, float x, float y, int amount = -1);

// Writes a fresh archive at path holding exactly the given parts; false on any
// archive library failure.
bool writeTestMap(const std::string& path, const TestMapParts& parts);

// Writes the same parts as a folder map: a fresh folder at path holding one plain
// file per part, each backslash of an internal name a folder of its own.
bool writeTestMapFolder(const std::string& path, const TestMapParts& parts);

// Writes bytes to the file at path, making the folders above it; false on failure.
bool writeFolderFile(const std::string& path, const Bytes& bytes);

// Every file of an archive (but its (listfile) and (attributes)) into a fresh folder,
// laid out as writeTestMapFolder lays out internal names; false on any failure.
bool unpackArchiveToFolder(const std::string& archivePath, const std::string& folder);

// Copies the archive at source to destination (replacing it) and removes the named
// internal files from the copy; names the copy does not hold are passed over. False
// when the copy or the archive library fails.
bool copyArchiveWithout(const std::string& source, const std::string& destination,
                        const std::vector<std::string>& names);

// A complete map of width x height cells, playable everywhere, every vertex at one
// cliff level, an empty ramp list, an enUS strings file naming it mapName, and the
// given Objects text (absent when empty). Tests adjust the parts before writing.
TestMapParts makeFlatMapParts(int width, int height, std::uint8_t cliffLevel,
                              const std::string& objectsXml,
                              const std::string& mapName = "Flat Test Map");
