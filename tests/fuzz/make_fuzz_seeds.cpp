// make_fuzz_seeds DIRECTORY: writes the seed corpus of every fuzzer, one folder per
// fuzzer named after it, from the test-map builder's files and small settings texts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_maps.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One corpus file to write. The name in fuzzer becomes the folder, so it has to equal the fuzzer's
// own name, and several seeds may carry the same one.
struct Seed {
    std::string fuzzer;
    Bytes bytes;
};

// A second objects seed beside the base map's own list, kept short: one element each for a start
// location and a doodad, and two units, of which only the mineral field carries a resources
// attribute.
const char kModeOneObjects[] =
    "<PlacedObjects version=\"26\">\n"
    "<Point id=\"1\" position=\"6,6,0\" type=\"StartLoc\"/>\n"
    "<Unit id=\"2\" position=\"10,4.5,0\" unitType=\"HighYieldMineralField\" resources=\"1500\"/>\n"
    "<Unit id=\"3\" position=\"16,16,0\" unitType=\"Observatory\"/>\n"
    "<Doodad id=\"4\" position=\"22,8,0\" rotation=\"0\" "
    "type=\"PathingandSightBlocker1x1Doodad\"/>\n"
    "</PlacedObjects>\n";

// A map's own data: the footprint of the base map's RedstoneRockSpires patched, by row
// index and Set, with an outline; the doodad's actor redefined through a parent.
const char kFootprintData[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Catalog>\n"
    "<CFootprint id=\"FootprintDoodad2x2\"><Layers index=\"Place\" Area=\"-1,-1,2,1\">"
    "<Sets Character=\"o\"><Positive index=\"NoBuild\" value=\"1\"/></Sets>"
    "<Sets index=\"0\"><Positive index=\"GroundNoSpawn\" value=\"0\"/></Sets>"
    "<Rows index=\"1\" value=\"xox\"/></Layers>"
    "<Shape><Offsets value=\"-1,-1;-1,1;1,1;1,-1\"/><Borders value=\"3,0,2;0,1,2;1,2,2;2,3,2\"/>"
    "</Shape></CFootprint>\n"
    "<CFootprint id=\"Own\" parent=\"FootprintDoodad2x2\"/>\n"
    "</Catalog>\n";
// The footprint is named on OwnBase alone. RedstoneRockSpires holds nothing but a parent, so a
// reader gets to FootprintDoodad3x3 only by following that link.
const char kActorData[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Catalog>\n"
    "<CActorDoodad id=\"OwnBase\" default=\"1\"><Footprint value=\"FootprintDoodad3x3\"/>"
    "</CActorDoodad>\n"
    "<CActorDoodad id=\"RedstoneRockSpires\" parent=\"OwnBase\"/>\n"
    "</Catalog>\n";

// Takes what it can from the base map and builds the rest. The base map must have its MapInfo,
// height map, terrain and objects, which are dereferenced unchecked, and at() throws if the cell
// attribute file or the enUS strings are absent. The painted pathing is made here because the base
// map carries none: its rule gives 1 to triangles 0, 97, 194 and so on, and 0 to the others.
std::vector<Seed> mapFileSeeds() {
    const TestMapParts base = makeFuzzBaseMap();
    std::vector<Seed> seeds{
        {"fuzz_map_info", *base.mapInfo},
        {"fuzz_map_info", makeMapInfo(24, 32, 32, 0, 0, 32, 32, {"", "preview.tga"})},
        {"fuzz_height_map", *base.heightMap},
        {"fuzz_terrain_xml", bytesOf(*base.terrainXml)},
        {"fuzz_terrain_xml",
         bytesOf(makeTerrainXml("112", 33, 33,
                                makeRampElement(2, 8.0f, 19.0f, 12.0f, 19.0f) +
                                    makeRampElement(5, 19.0f, 8.0f, 19.0f, 12.0f)))},
        {"fuzz_painted_pathing",
         makePaintedPathing([](int triangle) { return triangle % 97 == 0 ? 1 : 0; })},
        {"fuzz_cell_attribute", base.extraFiles.at("CellAttribute_Pnp")},
        {"fuzz_objects", bytesOf(*base.objects)},
        {"fuzz_objects", bytesOf(kModeOneObjects)},
        {"fuzz_game_strings", bytesOf(base.gameStrings.at("enUS"))},
        {"fuzz_game_strings", bytesOf("Other/Key=1\nDocInfo/Name=Two Player Map\r\nX=2\n")},
        {"fuzz_footprint_data", bytesOf(kFootprintData)},
        {"fuzz_actor_data", bytesOf(kActorData)},
    };
    return seeds;
}

// The texts vary their spelling on purpose of coverage: names with and without an equals sign, a
// trailing comment, commas beside spaces, a negative cell, stray words and blanks at line ends.
// Tidying them would take those forms out of the corpus.
std::vector<Seed> settingsSeeds() {
    return {
        {"fuzz_constants", bytesOf("defaultMineralAmount 1500\ndefaultGeyserAmount = 2250.5\n"
                                   "chokeDetectionAgreement 0.7 # comment\n")},
        {"fuzz_colors", bytesOf("opennessLow 0xe86419\nmine = opennessLow\n"
                                "baseClass-natural 0.5, 0.25 1\n")},
        {"fuzz_locales", bytesOf("deDE\nenUS frFR\n")},
        {"fuzz_footprints", bytesOf("unit A\ndoodad B\n{\n0 0\n1,0\n} ,\n"
                                    "destruct C__rot90cw\ncollapsible D\n{\n-1 -1 extra\n}\n")},
        {"fuzz_output", bytesOf("path = out/maps/\nrenderTerrain\nrenderPathing = 1\n")},
        {"fuzz_to_analyze", bytesOf("maps/One.SC2Map\nr  maps/Two.s2ma \n")},
    };
}

// Reads the file unchanged, in binary mode. A path that cannot be opened gives empty bytes, not an
// error.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the fuzzer's folder when needed; an existing one is left as it is, and a failure to
// create it throws. A file that cannot be opened puts the stream in its failed state, which the
// result reports as false.
bool writeSeed(const std::filesystem::path& directory, const Seed& seed, int number) {
    const std::filesystem::path folder = directory / seed.fuzzer;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + std::to_string(number)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIRECTORY\n");
        return 2;
    }
    std::vector<Seed> seeds = mapFileSeeds();
    // The loop keeps the returned vector alive until it ends, so its elements can be moved from.
    for (Seed& seed : settingsSeeds()) seeds.push_back(std::move(seed));
    // The shipped footprints, the largest settings file there is.
    seeds.push_back({"fuzz_footprints", fileBytes(MAPVANE_SOURCE_DIR "/data/footprints.txt")});
    // The count runs on across fuzzers and does not restart in a new folder. The map files take 1
    // to 13 and the settings texts 14 to 19, so fuzz_footprints holds seed-17 and, from the
    // shipped file, seed-20. A second run with the same seeds overwrites the same names.
    int number = 0;
    for (const Seed& seed : seeds) {
        if (!writeSeed(argv[1], seed, ++number)) return 1;
    }
    return 0;
}
