/*
 * Checks a terrain document against the map and then hands its ramps to applyRamp one by one. The
 * checks run from the outside in, root element and version before height map size, and each
 * failure logs its own warning and ends the work before a ramp has touched the map.
 */
#include "loading/terrain_xml.h"

#include <cstdio>
#include <cstring>

#include "loading/map_files.h"
#include "loading/ramps.h"
#include "loading/xml_document.h"
#include "model/log.h"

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

// The returned element belongs to document, which must outlive it. The version is compared as
// text, so "0115" would be refused although it equals 115 as a number.
const TiXmlElement* findTerrain(const TiXmlDocument& document) {
    const TiXmlElement* terrain = document.FirstChildElement("terrain");
    if (!terrain) {
        logWarning("%s has no terrain element.\n", kName);
        return nullptr;
    }
    const char* version = terrain->Attribute("version");
    if (!version || !isKnownVersion(version)) {
        logWarning("%s is version %s, file version 112 to 115 expected.\n", kName,
                   version ? version : "(none)");
        return nullptr;
    }
    return terrain;
}

const TiXmlElement* findHeightMap(const TiXmlElement& terrain, const MapAnalysis& map) {
    const TiXmlElement* heightMap = terrain.FirstChildElement("heightMap");
    if (!heightMap) {
        logWarning("%s has no heightMap element.\n", kName);
        return nullptr;
    }
    const char* dim = heightMap->Attribute("dim");
    if (!dim) {
        logWarning("%s does not specify dimensions for the heightMap.\n", kName);
        return nullptr;
    }
    unsigned x = 0;
    unsigned y = 0;
    // Values that cannot be read stay 0, so a dim of "257" is reported as 257x0 in the mismatch
    // warning.
    const bool bothRead = std::sscanf(dim, "%u %u", &x, &y) == 2;
    if (!bothRead || x != static_cast<unsigned>(map.vertexCountX) ||
        y != static_cast<unsigned>(map.vertexCountY)) {
        logWarning("Terrain dimensions %dx%d in %s do not match %dx%d from MapInfo.\n",
                   static_cast<int>(x), static_cast<int>(y), kName, map.vertexCountX,
                   map.vertexCountY);
        return nullptr;
    }
    return heightMap;
}

}  // namespace

// A ramp that applyRamp skips or leaves half walked is only logged there; the result is still 0.
int applyTerrainXml(const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    TiXmlDocument document;
    if (!parseXmlBytes(data, kName, document)) return -1;
    const TiXmlElement* terrain = findTerrain(document);
    if (!terrain) return -1;
    const TiXmlElement* heightMap = findHeightMap(*terrain, map);
    if (!heightMap) return -1;
    const TiXmlElement* rampList = heightMap->FirstChildElement("rampList");
    if (!rampList) {
        // The editor leaves the list out of maps that have no ramps.
        logInfo("  %s has no rampList, continuing without ramps...\n", kName);
        return 0;
    }
    // Ramps are applied in document order whatever their element name, and where two of them touch
    // the same cell the later one acts on what the earlier one left.
    for (const TiXmlElement* ramp = rampList->FirstChildElement(); ramp;
         ramp = ramp->NextSiblingElement()) {
        applyRamp(map, *ramp);
    }
    return 0;
}

// A file that cannot be read gives -1 before any parsing, the same result as a refused document.
int readTerrainXml(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    return applyTerrainXml(data, map);
}
