// data/game-data.txt: the game's own packages' records of footprints, doodad
// actors, units and resource behaviours, made by scripts/make-game-data-table.py.
// Lines: "# ..." comments; "version<TAB>TEXT" the game data's version; "package<TAB>
// NAME" starts a package ("mods/void.sc2mod"); every other line is one element, its
// depth in leading spaces (0: a record), its name, then "<TAB>name=value" per
// attribute. Reading the table indexes its records (class, id, lines) without
// parsing them; a merge parses the few a map needs. The table is read once per
// process and path, then shared read-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loading/game_data.h"

namespace mapvane_internal {

struct GameDataTable {
    std::string version;                // empty when the table names none
    std::unique_ptr<std::string> text;  // the packages' records point into it
    std::vector<DataPackage> packages;  // in the table's order, which is the load order
};

// The table's text indexed; a line that breaks the form (a depth more than one below
// the line before it, an element without a name, a line outside any package) is
// left out, counted in skipped.
GameDataTable parseGameDataTable(std::string text, int& skipped);

// The table at path, read and indexed on first use and kept for the process; null
// (with one warning per path) when it cannot be read.
std::shared_ptr<const GameDataTable> gameDataTableAt(const std::string& path);

// The package of the table by name, null when the table lacks it.
const DataPackage* findPackage(const GameDataTable& table, const std::string& name);

}  // namespace mapvane_internal
