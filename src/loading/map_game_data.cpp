/*
 * Builds the ordered list of data packages that apply to one map. Package names are scanned out of
 * the raw header bytes, widened to everything they build on plus one multiplayer package, and then
 * matched against the table, which sets the order. The map's own XML files are turned into records
 * of a separate package that goes last in the list. The list holds plain pointers, into the table
 * and into the result itself, so both must stay in place while it is used.
 */
#include "loading/map_game_data.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "loading/xml_document.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// MapFiles is looked up by exact string, so the files must have been gathered under these very
// names, backslashes and case included.
constexpr char kGameDataFolder[] = "Base.SC2Data\\GameData\\";
constexpr const char* kGameDataFiles[] = {"FootprintData.xml", "ActorData.xml", "UnitData.xml",
                                          "BehaviorData.xml"};

constexpr char kVoid[] = "mods/void.sc2mod";

// Lists direct bases only; addWithDependencies finds the indirect ones by recursion.
struct Dependency {
    const char* package;
    std::initializer_list<const char*> buildsOn;
};

// Names are compared byte for byte with the output of namedPackages, so they must be lower case
// with "/".
const Dependency kDependencies[] = {
    {"mods/liberty.sc2mod", {"mods/core.sc2mod"}},
    {"mods/libertymulti.sc2mod", {"mods/liberty.sc2mod"}},
    {"campaigns/liberty.sc2campaign", {"mods/liberty.sc2mod"}},
    {"mods/swarm.sc2mod", {"mods/liberty.sc2mod"}},
    {"mods/swarmmulti.sc2mod", {"mods/swarm.sc2mod"}},
    {"campaigns/swarm.sc2campaign", {"mods/swarm.sc2mod", "campaigns/liberty.sc2campaign"}},
    {kVoid, {"mods/swarm.sc2mod"}},
    {"mods/voidmulti.sc2mod", {kVoid}},
    {"campaigns/void.sc2campaign", {kVoid, "campaigns/swarm.sc2campaign"}},
};

// The multiplayer package a melee game adds for each race package, newest first.
const std::pair<const char*, const char*> kMeleePackages[] = {
    {kVoid, "mods/voidmulti.sc2mod"},
    {"mods/swarm.sc2mod", "mods/swarmmulti.sc2mod"},
    {"mods/liberty.sc2mod", "mods/libertymulti.sc2mod"},
};

void addWithDependencies(const std::string& package, std::set<std::string>& packages) {
    // A package already in the set was expanded before, so shared bases are walked once:
    // campaigns/swarm.sc2campaign reaches mods/liberty.sc2mod by two paths and ends as five
    // packages in all.
    if (!packages.insert(package).second) return;
    for (const Dependency& dependency : kDependencies) {
        if (package != dependency.package) continue;
        for (const char* base : dependency.buildsOn) addWithDependencies(base, packages);
    }
}

void addMeleePackage(std::set<std::string>& packages) {
    for (const auto& [race, melee] : kMeleePackages) {
        // The first hit must win: a set with Void also holds Swarm and Liberty through the
        // dependencies, and an oldest-first search would pick libertymulti for it.
        if (packages.count(race)) {
            addWithDependencies(melee, packages);
            return;
        }
    }
}

bool isNameByte(std::uint8_t byte) { return byte > 0x20 && byte < 0x7f && byte != ','; }

// Takes over the name, the attributes and, by recursion, the child elements in document order;
// text between tags is not kept.
DataElement elementOf(const pugi::xml_node& xml) {
    DataElement element;
    element.name = xml.name();
    for (const pugi::xml_attribute& attribute : xml.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (pugi::xml_node child = firstChildElement(xml); child; child = nextSiblingElement(child)) {
        element.children.push_back(elementOf(child));
    }
    return element;
}

}  // namespace

std::vector<std::string> mapGameDataFileNames() {
    std::vector<std::string> names;
    for (const char* file : kGameDataFiles) names.push_back(std::string(kGameDataFolder) + file);
    return names;
}

std::vector<std::string> namedPackages(const std::vector<std::uint8_t>& documentHeader) {
    static const std::string marker = "file:";
    std::vector<std::string> names;
    const auto end = documentHeader.end();
    for (auto at = std::search(documentHeader.begin(), end, marker.begin(), marker.end());
         at != end; at = std::search(at, end, marker.begin(), marker.end())) {
        // The name runs to the first byte that isNameByte refuses, and the next search starts
        // there: "file:Mods\Void.SC2Mod" followed by a zero byte gives "mods/void.sc2mod".
        at += static_cast<std::ptrdiff_t>(marker.size());
        std::string name;
        for (; at != end && isNameByte(*at); ++at) {
            const char c = static_cast<char>(*at);
            name +=
                c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Drops a marker with no name behind it and repeats, keeping the place of the first
        // mention.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<const DataPackage*> packagesInLoadOrder(const GameDataTable& table,
                                                    const std::vector<std::string>& named,
                                                    std::vector<std::string>& unknown) {
    std::set<std::string> packages;
    for (const std::string& name : named) {
        if (findPackage(table, name)) {
            addWithDependencies(name, packages);
        } else {
            unknown.push_back(name);
        }
    }
    // Must come before addMeleePackage, which finds no race package in an empty set and would add
    // nothing.
    if (packages.empty()) addWithDependencies(kVoid, packages);
    addMeleePackage(packages);
    std::vector<const DataPackage*> ordered;
    // The set is sorted by name, which would put campaigns before mods/core.sc2mod, so the order
    // comes from the table. A base the table lacks drops out here without entering unknown.
    for (const DataPackage& package : table.packages) {
        if (packages.count(package.name)) ordered.push_back(&package);
    }
    return ordered;
}

bool addDataFileRecords(const std::vector<std::uint8_t>& bytes, const char* name,
                        DataPackage& package) {
    pugi::xml_document document;
    // Both failing returns come before the first addRecord, so package is unchanged on false.
    if (!parseXmlBytes(bytes, name, document)) return false;
    const pugi::xml_node catalog = firstChildElement(document, "Catalog");
    if (!catalog) {
        logWarning("%s holds no Catalog; its records are not read.\n", name);
        return false;
    }
    for (pugi::xml_node record = firstChildElement(catalog); record;
         record = nextSiblingElement(record)) {
        addRecord(package, std::make_unique<DataElement>(elementOf(record)));
    }
    return true;
}

std::unique_ptr<MapGameData> readMapGameData(const MapFiles& files, const std::string& tablePath) {
    auto game = std::make_unique<MapGameData>();
    game->own.name = "map";
    if (!tablePath.empty()) game->table = gameDataTableAt(tablePath);
    if (game->table) {
        std::vector<std::uint8_t> header;
        std::vector<std::string> named;
        // Without a readable header, named stays empty and packagesInLoadOrder falls back to Void.
        if (hasMapFile(files, kDocumentHeaderFileName) &&
            readMapFile(files, kDocumentHeaderFileName, header) == 0) {
            named = namedPackages(header);
        }
        game->data.packages = packagesInLoadOrder(*game->table, named, game->unknownPackages);
    }
    for (const std::string& name : mapGameDataFileNames()) {
        std::vector<std::uint8_t> bytes;
        if (!hasMapFile(files, name) || readMapFile(files, name, bytes) != 0) continue;
        // The result is ignored on purpose of the loop: one bad file costs its own records, and
        // the others still load.
        addDataFileRecords(bytes, name.c_str(), game->own);
    }
    // Points into *game, which stays put on the heap when the unique_ptr is handed on; a copied or
    // moved MapGameData would still point at the old own.
    game->data.packages.push_back(&game->own);
    return game;
}

}  // namespace mapvane_internal
