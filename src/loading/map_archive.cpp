#include "loading/map_archive.h"

#include <string>

#include "loading/cell_attributes.h"
#include "loading/footprint_stamping.h"
#include "loading/height_map.h"
#include "loading/map_info.h"
#include "loading/map_name.h"
#include "loading/painted_pathing.h"
#include "loading/placed_objects.h"
#include "loading/terrain_layers.h"
#include "loading/terrain_xml.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace {

int readOpenFile(HANDLE file, const char* name, std::vector<std::uint8_t>& data) {
    const DWORD size = SFileGetFileSize(file, nullptr);
    if (size == SFILE_INVALID_SIZE || size == 0 || size > kMaxArchiveFileSize) {
        logWarning("%s is empty or invalid.\n", name);
        return -1;
    }
    std::vector<std::uint8_t> buffer(size);
    DWORD bytesRead = 0;
    if (!SFileReadFile(file, buffer.data(), size, &bytesRead, nullptr)) {
        logWarning("Could not read %s from archive.\n", name);
        return -1;
    }
    if (bytesRead < size) {
        logWarning("Could not read %s from archive. [NOT EXPECTING TO SEE THIS WARNING!]\n", name);
        return -1;
    }
    data.swap(buffer);
    return 0;
}

void nameTheMap(MapAnalysis& map, HANDLE archive) {
    if (readMapName(map, archive) != 0) {
        logWarning(
            "Could not find a locale to extract map name, using archive filename instead.\n");
        map.mapName = map.mapBaseName;
    }
    makeFileSafeName(map);
    logInfo("  map name found for preferred locale: [%s]\n", map.mapName.c_str());
    logInfo("  map name as part of filenames:       [%s]\n", map.fileSafeName.c_str());
}

// The steps after the geometry: each one reports its own failure and the load goes on.
void readOptionalParts(MapAnalysis& map, HANDLE archive) {
    if (readTerrainXml(map, archive) != 0) logInfo("  No Terrain.xml file, continuing...\n");
    if (readPaintedPathing(map, archive) != 0) {
        logInfo("  No PaintedPathingLayer file, continuing...\n");
    }
    readCellAttributes(map, archive);
    if (readPlacedObjects(map, archive) != 0) {
        logInfo("  No Objects file, (StartLocs, resources, etc.), continuing...\n");
        return;
    }
    stampFootprints(map);
    if (map.startLocations.empty()) {
        logWarning("No start locations have been placed, some outputs may have odd values.\n");
    }
}

}  // namespace

int readArchiveFile(HANDLE archive, const char* name, std::vector<std::uint8_t>& data) {
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, name, 0, &file)) return -1;
    const int status = readOpenFile(file, name, data);
    SFileCloseFile(file);
    return status;
}

int MapAnalysis::load() {
    const std::string path = mapDirectory + mapFileName;
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) {
        logWarning("Could not open map MPQ archive file %s\n", mapFileName.c_str());
        return -1;
    }
    nameTheMap(*this, archive);
    if (readMapInfo(*this, archive) != 0) {
        logInfo("  No MapInfo file.\n");
        SFileCloseArchive(archive);
        return -1;
    }
    if (readHeightMap(*this, archive) != 0) {
        logInfo("  No t3HeightMap file.\n");
        SFileCloseArchive(archive);
        return -1;
    }
    buildCliffLayers(*this);
    readOptionalParts(*this, archive);
    SFileCloseArchive(archive);
    return 0;
}
