/*
 * Takes the ramps of a map from its terrain document. The document is parsed, then walked down
 * from terrain to heightMap to rampList, and each element of that list goes to applyRamp. A lookup
 * that fails logs its own warning and returns a null node, so applyTerrainXml only has to test the
 * node and return -1. The vertex counts in the map must be set beforehand, because the height
 * map's size is compared with them.
 */
#include "loading/terrain_xml.h"

#include <cstdio>
#include <cstring>

#include "loading/map_files.h"
#include "loading/ramps.h"
#include "loading/xml_document.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kName = kTerrainXmlFileName;

// 112: the 2010 maps; 113: 2011-2015; 114: 2016-2020; 115: the editor since about
// 2021. The elements read here are the same in all four.
bool isKnownVersion(const char* version) {
    for (const char* known : {"112", "113", "114", "115"}) {
        if (std::strcmp(version, known) == 0) return true;
    }
    return false;
}

pugi::xml_node findTerrain(const pugi::xml_document& document) {
    const pugi::xml_node terrain = firstChildElement(document, "terrain");
    if (!terrain) {
        logWarning("%s has no terrain element.\n", kName);
        return {};
    }
    const char* version = attributeText(terrain, "version");
    if (!version || !isKnownVersion(version)) {
        // A missing version is null here, and printing null through %s is undefined, hence the
        // substitute text.
        logWarning("%s is version %s, file version 112 to 115 expected.\n", kName,
                   version ? version : "(none)");
        return {};
    }
    return terrain;
}

pugi::xml_node findHeightMap(const pugi::xml_node& terrain, const MapAnalysis& map) {
    const pugi::xml_node heightMap = firstChildElement(terrain, "heightMap");
    if (!heightMap) {
        logWarning("%s has no heightMap element.\n", kName);
        return {};
    }
    const char* dim = attributeText(heightMap, "dim");
    if (!dim) {
        logWarning("%s does not specify dimensions for the heightMap.\n", kName);
        return {};
    }
    unsigned x = 0;
    unsigned y = 0;
    // Both numbers must be read: "176" alone gives 1 and is refused, and y then shows as 0 in the
    // warning because it keeps its initial value.
    const bool bothRead = std::sscanf(dim, "%u %u", &x, &y) == 2;
    if (!bothRead || x != static_cast<unsigned>(map.vertexCountX) ||
        y != static_cast<unsigned>(map.vertexCountY)) {
        logWarning("Terrain dimensions %dx%d in %s do not match %dx%d from MapInfo.\n",
                   static_cast<int>(x), static_cast<int>(y), kName, map.vertexCountX,
                   map.vertexCountY);
        return {};
    }
    return heightMap;
}

}  // namespace

int applyTerrainXml(const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    // Owns the tree. The nodes below are only handles into it, so it has to live until the ramp
    // loop ends.
    pugi::xml_document document;
    if (!parseXmlBytes(data, kName, document)) return -1;
    const pugi::xml_node terrain = findTerrain(document);
    if (!terrain) return -1;
    const pugi::xml_node heightMap = findHeightMap(terrain, map);
    if (!heightMap) return -1;
    // Every return of -1 lies above this line, so a refused document leaves the map unchanged.
    const pugi::xml_node rampList = firstChildElement(heightMap, "rampList");
    if (!rampList) {
        // The editor leaves the list out of maps that have no ramps.
        logInfo("  %s has no rampList, continuing without ramps...\n", kName);
        return 0;
    }
    // No name is passed, so child elements of any name are applied, in document order; text
    // between them is skipped.
    for (pugi::xml_node ramp = firstChildElement(rampList); ramp; ramp = nextSiblingElement(ramp)) {
        applyRamp(map, ramp);
    }
    return 0;
}

int readTerrainXml(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    return applyTerrainXml(data, map);
}

}  // namespace mapvane_internal
