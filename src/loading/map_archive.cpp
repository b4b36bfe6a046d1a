/*
 * Takes a map from its path to a filled MapAnalysis. loadMap() picks a reader by the kind of path,
 * has it gather a fixed list of internal files into memory, and hands them to loadFromMapFiles().
 * From there each step writes into the same MapAnalysis, and later steps build on what earlier
 * ones left there, so their order matters. The parsers are handed only what was gathered, so a
 * file that a new step needs must also be named in mapFileNamesToRead().
 */
#include "loading/map_archive.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "config/configuration.h"
#include "loading/archive_reader_process.h"
#include "loading/cell_attributes.h"
#include "loading/footprint_stamping.h"
#include "loading/height_map.h"
#include "loading/map_folder.h"
#include "loading/map_game_data.h"
#include "loading/map_info.h"
#include "loading/map_name.h"
#include "loading/mpq_header_check.h"
#include "loading/painted_pathing.h"
#include "loading/placed_objects.h"
#include "loading/ramp_tops.h"
#include "loading/terrain_layers.h"
#include "loading/terrain_xml.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// Failing to find a name is no failure of the load: the archive's base name takes its place. The
// file-safe name is made last, when mapName is settled from either source.
void nameTheMap(MapAnalysis& map, const MapFiles& files) {
    if (readMapName(map, files) != 0) {
        logWarning(
            "Could not find a locale to extract map name, using archive filename instead.\n");
        map.mapName = map.mapBaseName;
    }
    makeFileSafeName(map);
    logInfo("  map name found for preferred locale: [%s]\n", map.mapName.c_str());
    logInfo("  map name as part of filenames:       [%s]\n", map.fileSafeName.c_str());
}

void noteUnknownPackages(const MapGameData& game) {
    for (const std::string& name : game.unknownPackages) {
        logInfo(
            "  The map builds on %s, whose data is not known; its objects are stamped "
            "as far as the game's own packages and the map's data say.\n",
            name.c_str());
    }
}

// The steps after the geometry: each one reports its own failure and the load goes on.
void readOptionalParts(MapAnalysis& map, const MapFiles& files) {
    // Copied before the terrain XML is read, because blockRampTops() takes this earlier state
    // beside the map; a copy taken later could no longer show the cells as they were.
    const std::vector<std::uint8_t> buildableBeforeRamps = buildableCells(map);
    // A file that is there but refused has had its own warning.
    if (readTerrainXml(map, files) != 0) {
        logInfo(hasMapFile(files, kTerrainXmlFileName)
                    ? "  Terrain.xml not read, continuing without ramps...\n"
                    : "  No Terrain.xml file, continuing...\n");
    }
    // Runs even when the terrain XML was missing or refused.
    blockRampTops(map, buildableBeforeRamps);
    if (readPaintedPathing(map, files) != 0) {
        logInfo(hasMapFile(files, kPaintedPathingFileName)
                    ? "  PaintedPathingLayer not read, continuing without it...\n"
                    : "  No PaintedPathingLayer file, continuing...\n");
    }
    readCellAttributes(map, files);
    const std::unique_ptr<MapGameData> game = readMapGameData(files, map.settings->gameDataPath);
    noteUnknownPackages(*game);
    // Null when there is no table, and then both reading and stamping the objects go without game
    // data. Otherwise it points into *game, which has to stay alive until the stamping is done.
    const GameData* gameData = game->table ? &game->data : nullptr;
    PendingStamps pending;
    // Reading the objects only collects their stamps in pending; they are applied in one go below.
    // When reading fails the function leaves at once, so nothing collected so far is stamped and
    // the warning about start locations is not given.
    if (readPlacedObjects(map, files, pending, gameData) != 0) {
        logInfo(hasMapFile(files, kObjectsFileName)
                    ? "  Objects not read, continuing without start locations and resources...\n"
                    : "  No Objects file, (StartLocs, resources, etc.), continuing...\n");
        return;
    }
    stampFootprints(map, pending, gameData);
    if (map.startLocations.empty()) {
        logWarning("No start locations have been placed, some outputs may have odd values.\n");
    }
}

}  // namespace

// Only the strings files are checked for repeats, as several locales may lead to the same name.
// The preferred locales keep their place at the front.
std::vector<std::string> mapFileNamesToRead(const Configuration& settings) {
    std::vector<std::string> names;
    for (const std::string& locale : localePreferenceOrder(settings)) {
        const std::string name = stringsFileName(locale);
        // A code in both lists is tried twice with the same result; it is read once.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const char* name :
         {kMapInfoFileName, kHeightMapFileName, kTerrainXmlFileName, kPaintedPathingFileName}) {
        names.emplace_back(name);
    }
    for (const std::string& name : cellAttributeFileNames()) names.push_back(name);
    names.emplace_back(kObjectsFileName);
    names.emplace_back(kDocumentHeaderFileName);
    for (const std::string& name : mapGameDataFileNames()) names.push_back(name);
    return names;
}

// The name comes first, so it is set even when the load then fails.
int loadFromMapFiles(MapAnalysis& map, const MapFiles& files) {
    nameTheMap(map, files);
    if (readMapInfo(map, files) != 0) {
        logInfo("  No MapInfo file.\n");
        return -1;
    }
    // Needs MapInfo's vertex counts to check the header, and must come before buildCliffLayers(),
    // which works on the map once its cliff levels are filled.
    if (readHeightMap(map, files) != 0) {
        logInfo("  No t3HeightMap file.\n");
        return -1;
    }
    buildCliffLayers(map);
    readOptionalParts(map, files);
    return 0;
}

// Handed back as a plain function pointer, which loadMap() compares with readMapFolder to tell the
// two kinds apart.
MapFilesReader mapFilesReaderFor(const std::string& path) {
    return isMapFolder(path) ? readMapFolder : readArchiveIsolated;
}

int loadMap(MapAnalysis& map) {
    // Joined without a separator, so mapDirectory must end in one or be empty.
    const std::string path = map.mapDirectory + map.mapFileName;
    const MapFilesReader read = mapFilesReaderFor(path);
    // Only a regular file is looked at here: a pipe or a device is left to the reader
    // and its time limit, so that the job never blocks on one.
    std::error_code error;
    // With the error code this call does not throw: a path that is missing or cannot be examined
    // counts as not regular, skips the check and fails in the reader instead.
    if (read != readMapFolder && std::filesystem::is_regular_file(path, error)) {
        const MpqFileKind kind = examineMpqFile(path);
        // Kept apart from the refusal below, since a file that cannot be read tells nothing about
        // whether it is an archive.
        if (kind == MpqFileKind::Unreadable) {
            logWarning("Could not open map %s: %s\n", map.mapFileName.c_str(),
                       mpqFileProblem(kind).c_str());
            return -1;
        }
        // A damaged header is left to the reader, whose refusal is the archive's own.
        if (kind != MpqFileKind::Archive && kind != MpqFileKind::UnsoundHeader) {
            logWarning("Could not open map %s: not a map archive (%s)\n", map.mapFileName.c_str(),
                       mpqFileProblem(kind).c_str());
            return -1;
        }
    }
    MapFiles files;
    // map.settings must be set by the caller; it is dereferenced here and again when the game data
    // is read.
    if (!read(path, mapFileNamesToRead(*map.settings), files)) {
        if (read == readMapFolder) {
            logWarning("Could not open map folder %s\n", map.mapFileName.c_str());
        } else {
            logWarning("Could not open map MPQ archive file %s\n", map.mapFileName.c_str());
        }
        return -1;
    }
    return loadFromMapFiles(map, files);
}

}  // namespace mapvane_internal
