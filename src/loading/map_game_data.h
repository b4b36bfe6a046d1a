// The game data a map is played with: the packages its DocumentHeader names, with
// the packages each builds on, taken from the shipped table (game_data_table.h), then
// the map's own data files inside the archive, which may define or patch records.
//
// Dependencies, as the game's own packages declare them: Liberty builds on Core;
// LibertyMulti and the Liberty campaign on Liberty; Swarm on Liberty; SwarmMulti on
// Swarm; the Swarm campaign on Swarm and the Liberty campaign; Void on Swarm;
// VoidMulti on Void; the Void campaign on Void and the Swarm campaign. A melee game
// adds the multiplayer package of the newest race package the map names (VoidMulti
// for a map of Void): that is where the current game's resource amounts live (1,800
// per mineral field where Liberty says 1,500). A map that names no package the table
// knows is taken as a map of Void.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loading/game_data.h"
#include "loading/game_data_table.h"
#include "loading/map_files.h"

namespace mapvane_internal {

constexpr char kDocumentHeaderFileName[] = "DocumentHeader";

// The map's own data files read, under Base.SC2Data\GameData\ of the archive.
std::vector<std::string> mapGameDataFileNames();

// The packages "file:Mods/Void.SC2Mod" ... named in a DocumentHeader's bytes, as
// lower-case, "/"-separated names ("mods/void.sc2mod"), in the order named.
std::vector<std::string> namedPackages(const std::vector<std::uint8_t>& documentHeader);

// The table's packages a map naming `named` is played with, in load order; names the
// table lacks are appended to `unknown`.
std::vector<const DataPackage*> packagesInLoadOrder(const GameDataTable& table,
                                                    const std::vector<std::string>& named,
                                                    std::vector<std::string>& unknown);

// The records of one data file's XML bytes appended to package; false (with a
// warning) when the file does not parse.
bool addDataFileRecords(const std::vector<std::uint8_t>& bytes, const char* name,
                        DataPackage& package);

struct MapGameData {
    std::shared_ptr<const GameDataTable> table;  // null when none could be read
    DataPackage own;                             // the map's own records
    GameData data;                               // the table's packages, then own
    std::vector<std::string> unknownPackages;    // named, but not in the table
};

// The game data of the map whose files these are, from the table at tablePath
// (none when the path is empty). Never fails: what is missing is left out.
std::unique_ptr<MapGameData> readMapGameData(const MapFiles& files, const std::string& tablePath);

}  // namespace mapvane_internal
