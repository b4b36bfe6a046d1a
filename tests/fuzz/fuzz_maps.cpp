/*
 * Builds the map that fuzzing starts from, turns map parts into the in-memory file set, and
 * supplies the settings. makeFuzzBaseMap begins with a flat map and replaces or adds parts so that
 * objects, a plateau, a ramp and painted cells are all present. mapFilesOf then files each part
 * under its archive name, with a state that depends on whether it has bytes. The two steps are
 * separate, so parts can be changed in between. The settings are loaded on first use and shared by
 * later calls.
 */
#include "fuzz_maps.h"

#include <memory>
#include <string>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Capitalised dialect: start locations, a block-pathing point, resources, a tower,
// rocks and doodads, one of them rotated and one without its footprint, and one the
// game's data gives a footprint, which a map's own data files may redefine.
const char kObjects[] =
    "<PlacedObjects Version=\"27\">\n"
    "<ObjectPoint Id=\"1\" Position=\"6,6,0\" Name=\"A\" Type=\"StartLoc\"/>\n"
    "<ObjectPoint Id=\"2\" Position=\"26,26,0\" Name=\"B\" Type=\"StartLoc\"/>\n"
    "<ObjectPoint Id=\"3\" Position=\"30.5,2.5,0\" Type=\"BlockPathing\"/>\n"
    "<ObjectUnit Id=\"4\" Position=\"10,4.5,0\" UnitType=\"MineralField\"/>\n"
    "<ObjectUnit Id=\"5\" Position=\"12,4.5,0\" UnitType=\"RichMineralField\" Resources=\"900\"/>\n"
    "<ObjectUnit Id=\"6\" Position=\"4.5,11.5,0\" UnitType=\"VespeneGeyser\"/>\n"
    "<ObjectUnit Id=\"7\" Position=\"16,16,0\" UnitType=\"XelNagaTower\"/>\n"
    "<ObjectUnit Id=\"8\" Position=\"20,12,0\" Rotation=\"1.5708\" "
    "UnitType=\"Rocks2x2NonConjoined\"/>\n"
    "<ObjectDoodad Id=\"9\" Position=\"22.5,8.5,0\" Rotation=\"3.1416\" "
    "Type=\"PathingandSightBlocker2x2Doodad\"/>\n"
    "<ObjectDoodad Id=\"10\" Position=\"8,22,0\" Type=\"Rock\">"
    "<Flag Index=\"NoDoodadFootprint\" Value=\"1\"/></ObjectDoodad>\n"
    "<Group Id=\"11\"/>\n"
    "<ObjectDoodad Id=\"12\" Position=\"14.3,20.6,0\" Rotation=\"0.7\" "
    "Type=\"RedstoneRockSpires\"/>\n"
    "</PlacedObjects>\n";

// Side length in cells. Heights and terrain are given at cell corners and so need kSize + 1 = 33
// values a side, while the cell attributes take kSize.
constexpr int kSize = 32;

// Level 2 everywhere but a plateau of level 3 in the upper right quarter.
std::uint8_t levelOf(int x, int y) { return x >= 20 && y >= 20 ? 3 : 2; }

// Bytes that are present but empty are filed as EmptyOrInvalid, so they stay distinct from a file
// with no entry at all. A name added twice keeps the later content.
void addFile(MapFiles& files, const std::string& name, const Bytes& bytes) {
    MapFile& file = files.files[name];
    file.state = bytes.empty() ? MapFileState::EmptyOrInvalid : MapFileState::Present;
    file.bytes = bytes;
}

}  // namespace

TestMapParts makeFuzzBaseMap() {
    TestMapParts parts = makeFlatMapParts(kSize, kSize, 2, kObjects, "Fuzz Base");
    parts.mapInfo = makeMapInfo(39, kSize, kSize, 1, 1, kSize - 1, kSize - 1);
    // Replaces the flat height map. levelOf is defined for corners 0 to 32, so the plateau covers
    // corners 20 to 32 on both axes.
    parts.heightMap = makeHeightMap(kSize + 1, kSize + 1, levelOf);
    parts.terrainXml =
        makeTerrainXml("114", kSize + 1, kSize + 1, makeRampElement(0, 19.0f, 22.0f, 19.0f, 25.0f));
    // The first layer marks a strip in column 3, rows 0 to 7, with 255. The second marks row 14,
    // columns 21 to 31, with 40. Cells outside the strips are 0.
    parts.extraFiles["CellAttribute_Pnp"] =
        makeCellAttribute(kSize, kSize, [](int x, int y) { return x == 3 && y < 8 ? 255 : 0; });
    parts.extraFiles["CellAttribute_Pnb"] =
        makeCellAttribute(kSize, kSize, [](int x, int y) { return y == 14 && x > 20 ? 40 : 0; });
    return parts;
}

// A part that is not set gets no entry, which is how a missing file is expressed.
MapFiles mapFilesOf(const TestMapParts& parts) {
    MapFiles files;
    if (parts.mapInfo) addFile(files, "MapInfo", *parts.mapInfo);
    if (parts.heightMap) addFile(files, "t3HeightMap", *parts.heightMap);
    if (parts.terrainXml) addFile(files, "t3Terrain.xml", bytesOf(*parts.terrainXml));
    if (parts.paintedPathing) addFile(files, "PaintedPathingLayer", *parts.paintedPathing);
    if (parts.objects) addFile(files, "Objects", bytesOf(*parts.objects));
    for (const auto& [locale, text] : parts.gameStrings) {
        addFile(files, gameStringsName(locale), bytesOf(text));
    }
    // Extra files go in last, so one that carries a standard name such as MapInfo replaces the
    // part filed before it.
    for (const auto& [name, bytes] : parts.extraFiles) addFile(files, name, bytes);
    return files;
}

std::shared_ptr<const Configuration> fuzzSettings() {
    // The static local runs the loader once, on the first call, even if several threads arrive
    // together. Reading the data directory for each input would be slow.
    static const std::shared_ptr<const Configuration> settings = [] {
        auto loaded = std::make_shared<Configuration>();
        loadFromDirectory(MAPVANE_SOURCE_DIR "/data", true, *loaded);
        // The pointer becomes const here, so callers share one configuration that they cannot
        // alter through it, and one input cannot affect the next that way.
        return std::shared_ptr<const Configuration>(std::move(loaded));
    }();
    return settings;
}
