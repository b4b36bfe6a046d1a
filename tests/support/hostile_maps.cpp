/*
 * Keeps one table of map cases, each pairing the outcome a run must show with the function that
 * writes its file. Archive cases patch header fields in a copy of a real map; content cases put
 * extreme XML or oversized files into small generated maps. The two listing functions hand out
 * only the outcomes, and writeHostileMaps builds the table anew and finds each writer by the
 * case's name, so a name must be unique across both lists. The footprint case also ties its
 * expected message to the text of hostileFootprints(), whose line number is counted from the
 * shipped file.
 */
#include "support/hostile_maps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kSize = 32;
constexpr int kLargeSize = 128;
constexpr std::size_t kNesting = 50000;
constexpr char kHostileUnit[] = "HostileFootprintUnit";

// Archives of LeyLinesAIE (a format-3 header of 68 bytes, classic tables and HET/BET).
constexpr std::size_t kHetPositionField = 60;

// A file that cannot be opened gives empty bytes, which writeChangedRealMap catches by its size
// check.
Bytes readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the lowest size bytes of value, least significant first, as the archive header holds its
// numbers: 44 in 4 bytes becomes 2C 00 00 00. The bytes are overwritten in place, so offset + size
// must lie within the archive.
void put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint64_t get(const Bytes& bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes[offset + i]} << (8 * i);
    return value;
}

// The header is read as version 2 (44 bytes); its high block table is placed at 1.
void highBlockTableBeforeBlockTable(Bytes& archive) {
    // The version field counts from zero, so the 1 written at offset 12 means version 2. The
    // header size at offset 4 has to agree with it. Position 1 for the high block table lies
    // inside the header itself.
    put(archive, 4, 44, 4);
    put(archive, 12, 1, 2);
    put(archive, 32, 1, 8);
}

void hetVersionChanged(Bytes& archive) {
    const std::uint64_t het = get(archive, kHetPositionField, 8);
    // The byte after the table's four-byte signature. XOR with a non-zero mask changes it whatever
    // its value was.
    archive[het + 4] ^= 0x55;
}

// At 16 bytes an entry, a table of this size would take about 2.7 GB.
void hugeHashTable(Bytes& archive) { put(archive, 24, 167837760, 4); }

// Opens element depth times, then closes it as often, so the text is well formed and only its
// depth is unusual. Each level takes two names and five bracket and slash characters: "heightMap"
// gives 23 bytes a level, 1,150,000 bytes at 50,000 levels.
std::string nested(const std::string& element, std::size_t depth) {
    std::string text;
    text.reserve(depth * (2 * element.size() + 5));
    for (std::size_t i = 0; i < depth; ++i) text += "<" + element + ">";
    for (std::size_t i = 0; i < depth; ++i) text += "</" + element + ">";
    return text;
}

// The two start locations stay the same in each case, so that only elements differs. They use ids
// 1 and 2; added objects need other ids, as the expected messages name an object by its id.
std::string objectsWith(const std::string& elements) {
    return "<PlacedObjects Version=\"27\">\n"
           "<ObjectPoint Id=\"1\" Position=\"6,6,0\" Name=\"A\" Type=\"StartLoc\"/>\n"
           "<ObjectPoint Id=\"2\" Position=\"26,26,0\" Name=\"B\" Type=\"StartLoc\"/>\n" +
           elements + "</PlacedObjects>\n";
}

// The position is an ordinary one inside the map, so the amount alone is at fault. Id 4 is the one
// the expected warning quotes.
std::string mineralWithAmount(const std::string& amount) {
    return "<ObjectUnit Id=\"4\" Position=\"10,4.5,0\" UnitType=\"MineralField\" Resources=\"" +
           amount + "\"/>\n";
}

std::string mineralAt(const std::string& position) {
    return "<ObjectUnit Id=\"5\" Position=\"" + position + "\" UnitType=\"MineralField\"/>\n";
}

TestMapParts flatMapWith(const std::string& objects) {
    return makeFlatMapParts(kSize, kSize, 1, objects, "Hostile");
}

// The outcome handed to the tests, together with the function that writes the file to a given path
// and returns false on failure.
struct Made {
    HostileMap map;
    std::function<bool(const std::string& path)> write;
};

std::function<bool(const std::string&)> writeParts(const TestMapParts& parts) {
    // Captures a copy of the parts, since the caller's are often a temporary gone before the file
    // is written.
    return [parts](const std::string& path) { return writeTestMap(path, parts); };
}

// Parts of many megabytes are made only when the case is written.
std::function<bool(const std::string&)> writePartsMadeBy(
    const std::function<TestMapParts()>& make) {
    return [make](const std::string& path) { return writeTestMap(path, make()); };
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

// count objects made by elementAt(x, y) on a square grid spacing apart, row by row
// from (16, 16) over at most 96 cells of a large flat map.
TestMapParts largeMapWithGrid(int count, float spacing,
                              const std::function<std::string(float x, float y)>& elementAt) {
    // With spacing 0.15 a row holds 640 objects, so 100,000 of them fill 157 rows; with spacing 2
    // a row holds 48, and object 50 lands in column 2 of row 1, at (20, 18). Starting at 16 and
    // spanning 96 keeps the columns between 16 and 112 on the 128-cell map.
    const int perRow = static_cast<int>(96.0f / spacing);
    std::string elements;
    for (int i = 0; i < count; ++i) {
        elements += elementAt(16.0f + spacing * static_cast<float>(i % perRow),
                              16.0f + spacing * static_cast<float>(i / perRow));
    }
    return makeFlatMapParts(kLargeSize, kLargeSize, 1,
                            "<PlacedObjects Version=\"27\">\n" + elements + "</PlacedObjects>\n",
                            "Hostile");
}

// A folder map of a few kilobytes on disk whose every file to read is a sparse file
// of the largest size a map file may have.
bool writeFolderOfHugeFiles(const std::string& path) {
    // These 8 names and the strings files of 13 locales make 21 files.
    std::vector<std::string> names = {
        "MapInfo",           "t3HeightMap",       "t3Terrain.xml",     "PaintedPathingLayer",
        "CellAttribute_Pnp", "CellAttribute_Pnb", "CellAttribute_Pde", "Objects"};
    for (const char* locale : {"enUS", "enGB", "deDE", "frFR", "ruRU", "itIT", "esMX", "esES",
                               "plPL", "ptBR", "koKR", "zhCN", "zhTW"}) {
        names.push_back(gameStringsName(locale));
    }
    TestMapParts parts;
    // The files are created empty through extraFiles, then grown in place below; building them in
    // memory at full size would take over 5 GiB.
    for (const std::string& name : names) parts.extraFiles[name] = Bytes{};
    if (!writeTestMapFolder(path, parts)) return false;
    std::error_code failed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, failed)) {
        if (entry.is_regular_file()) std::filesystem::resize_file(entry.path(), 256u << 20, failed);
    }
    return !failed;
}

std::function<bool(const std::string&)> writeChangedRealMap(
    const std::function<void(Bytes&)>& change) {
    return [change](const std::string& path) {
        Bytes archive = readWhole(realMapPath("LeyLinesAIE"));
        // Turns away a missing map, read as empty, and guarantees that the fixed header fields,
        // which end at byte 68, are there to be changed.
        if (archive.size() < 512) return false;
        change(archive);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        return static_cast<bool>(out);
    };
}

HostileMap archiveCase(const std::string& name) {
    // The expected line quotes the bare file name without a folder. Each archive case must fail to
    // load, hence exit status 1, and needs the shared real map.
    return {name, 1, "Warning: Could not open map MPQ archive file " + name + ".SC2Map", true};
}

std::vector<Made> archiveCases() {
    return {
        {archiveCase("HighBlockTable"), writeChangedRealMap(highBlockTableBeforeBlockTable)},
        {archiveCase("HetVersionByte"), writeChangedRealMap(hetVersionChanged)},
        {archiveCase("HugeHashTable"), writeChangedRealMap(hugeHashTable)},
    };
}

std::vector<Made> contentCases() {
    std::vector<Made> cases;
    // Starts from a complete flat map and replaces one part, so that the message can only come
    // from the terrain XML.
    TestMapParts deepTerrain = flatMapWith(objectsWith(""));
    deepTerrain.terrainXml =
        "<terrain version=\"114\">" + nested("heightMap", kNesting) + "</terrain>";
    cases.push_back({{"NestedTerrain", 0, "ERROR: Could not parse t3Terrain.xml as XML."},
                     writeParts(deepTerrain)});
    cases.push_back({{"NestedObjects", 0, "ERROR: Could not parse Objects as XML."},
                     writeParts(flatMapWith(objectsWith(nested("ObjectUnit", kNesting))))});
    // The first two are not finite numbers; 3e8 is finite but far outside the map. All three must
    // be reported as no position, with the load still succeeding.
    const std::pair<const char*, const char*> positions[] = {
        {"PositionInf", "inf,4.5,0"}, {"PositionNan", "10,nan,0"}, {"Position3e8", "3e8,4.5,0"}};
    for (const auto& [name, position] : positions) {
        cases.push_back({{name, 0, "ERROR: PlacedObject id=5 has no position."},
                         writeParts(flatMapWith(objectsWith(mineralAt(position))))});
    }
    const std::pair<const char*, const char*> amounts[] = {{"AmountInf", "inf"},
                                                           {"AmountNan", "nan"},
                                                           {"Amount1e30", "1e30"},
                                                           {"AmountHex", "0x10"},
                                                           {"AmountNegative", "-5"}};
    for (const auto& [name, amount] : amounts) {
        cases.push_back({{name, 0,
                          std::string("Warning: PlacedObject id=4 has an invalid resource "
                                      "amount '") +
                              amount + "', using the default."},
                         writeParts(flatMapWith(objectsWith(mineralWithAmount(amount))))});
    }
    cases.push_back(
        {{"FolderOfHugeFiles", 1, "Warning: Could not open map folder FolderOfHugeFiles.SC2Map"},
         writeFolderOfHugeFiles});
    // 64 MiB of tiny elements, an archive of 843 KB: 2.5 GB for the parser once.
    cases.push_back({{"WideObjects", 0,
                      "Warning: Objects holds 67109036 bytes of XML, more than the 33554432 of "
                      "any map; it is not read."},
                     writePartsMadeBy([] {
                         // Each element is 10 bytes, so 6,710,886 of them make 67,108,860; the 176
                         // bytes of objectsWith's own text bring this to the 67,109,036 in the
                         // message. Changing either text changes that number.
                         return flatMapWith(objectsWith(repeated("<a b=\"1\"/>", 6710886)));
                     })});
    // The million elements alone only reach the limit; the root, the two start locations and their
    // attributes take the count over it. At about 4 MB the text stays well below the byte limit,
    // so the count is what stops it.
    cases.push_back(
        {{"ManyObjects", 0,
          "Warning: Objects holds more than 1000000 XML elements and attributes, far "
          "more than any map; it is not read."},
         writePartsMadeBy([] { return flatMapWith(objectsWith(repeated("<a/>", 1000000))); })});
    // Within the bounds, each of these objects is skipped with one error: said once.
    cases.push_back(
        {{"ObjectsWithoutPosition", 0, "(The message above was repeated 99999 more times.)"},
         writePartsMadeBy(
             [] { return flatMapWith(objectsWith(repeated("<a b=\"1\"/>", 100000))); })});
    // Counts that made the analysis quadratic: 83-98 s and 25 s once.
    cases.push_back(
        {{"ManyMinerals", 0,
          "Warning: Objects places 100000 resources, more than the 2048 any map needs; only the "
          "first 2048 are used."},
         writePartsMadeBy([] {
             return largeMapWithGrid(
                 100000, 0.15f, [](float x, float y) { return unitElement("MineralField", x, y); });
         })});
    cases.push_back({{"ManyStartLocations", 0,
                      "Warning: Objects places 2000 start locations, more than the 16 of any "
                      "map; only the first 16 are used."},
                     writePartsMadeBy([] {
                         return largeMapWithGrid(2000, 2.0f, [](float x, float y) {
                             return startLocationElement(x, y);
                         });
                     })});
    // The unit type is defined only in the text of hostileFootprints(), so the run must find that
    // text as footprints.txt in its working directory for the warning to appear.
    const std::string unit = std::string("<ObjectUnit Id=\"6\" Position=\"16,16,0\" UnitType=\"") +
                             kHostileUnit + "\"/>\n";
    cases.push_back({{"FootprintOffset", 0,
                      "Warning: Footprint offset 666666662, 0 beyond 256 cells at "
                      "./footprints.txt:" +
                          std::to_string(hostileFootprintLine()) + ", ignoring."},
                     writeParts(flatMapWith(objectsWith(unit)))});
    return cases;
}

// A missing final newline is added, so that a block appended to the text starts on a line of its
// own and counting newlines counts every line.
std::string shippedFootprints() {
    std::ifstream in(sourceDirectory() + "/data/footprints.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string shipped = text.str();
    if (!shipped.empty() && shipped.back() != '\n') shipped += '\n';
    return shipped;
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

std::vector<HostileMap> hostileArchives() {
    std::vector<HostileMap> maps;
    for (const Made& made : archiveCases()) maps.push_back(made.map);
    return maps;
}

// Builds the whole case table just for the outcomes. The largest texts are not made here, since
// their writers make them only when called.
std::vector<HostileMap> hostileContents() {
    std::vector<HostileMap> maps;
    for (const Made& made : contentCases()) maps.push_back(made.map);
    return maps;
}

// Stops at the first case that fails or whose name is not in the table; files written before it
// stay in the directory.
bool writeHostileMaps(const std::vector<HostileMap>& maps, const std::string& directory) {
    std::vector<Made> all = archiveCases();
    for (Made& made : contentCases()) all.push_back(std::move(made));
    for (const HostileMap& map : maps) {
        bool written = false;
        for (const Made& made : all) {
            if (made.map.name == map.name) {
                written = made.write(directory + "/" + map.name + ".SC2Map");
            }
        }
        if (!written) return false;
    }
    return true;
}

std::string hostileFootprints() {
    return shippedFootprints() + "unit " + kHostileUnit + "\n{\n666666662 0\n1 0\n}\n";
}

int hostileFootprintLine() { return lineCount(shippedFootprints()) + 3; }
