/*
 * Reads the game's grids and units from a folder and pairs them with the matching map archive.
 * loadTruthMap drives the rest: readTruth fills a Truth from info.json, the three pictures and the
 * unit list, then archiveOf finds the archive by the folder's name. Pictures keep their rows top
 * first, whereas the excluded marks count rows from the bottom, so the two need different indices
 * for the same cell.
 */
#include "game_grids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model/map_analysis.h"
#include "support/quiet_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

// False for a missing file, another format or too few values, when the grid may already be partly
// filled. Surplus values are ignored, and the maximum is read only to step past it, so values stay
// unscaled.
bool readPgm(const fs::path& path, Grid& grid) {
    std::ifstream in(path);
    std::stringstream tokens;
    // Without a '#', find gives npos and the whole line is kept. The added space keeps numbers on
    // neighbouring lines apart.
    for (std::string line; std::getline(in, line);) tokens << line.substr(0, line.find('#')) << ' ';
    std::string magic;
    int maximum = 0;
    tokens >> magic >> grid.width >> grid.height >> maximum;
    if (magic != "P2" || grid.width <= 0 || grid.height <= 0) return false;
    grid.values.resize(static_cast<std::size_t>(grid.width * grid.height));
    for (int& value : grid.values) tokens >> value;
    return static_cast<bool>(tokens);
}

// A missing file gives an empty list, and a row whose first four fields do not parse is skipped;
// further columns are ignored.
std::vector<Unit> readUnits(const fs::path& path) {
    std::ifstream in(path);
    std::vector<Unit> units;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Unit unit;
        if (fields >> unit.name >> unit.x >> unit.y >> unit.radius) units.push_back(unit);
    }
    return units;
}

bool isTownHall(const Unit& unit) {
    return unit.name == "CommandCenter" || unit.name == "Hatchery" || unit.name == "Nexus";
}

namespace {

void excludeAround(Truth& truth, const Unit& unit) {
    // Distances run from the unit to cell centres, edge included: a town hall at x 30.5 covers
    // columns 26 to 34, and a unit of radius 1 at x 10 covers 7 to 12.
    const float half = isTownHall(unit) ? 4.5f : unit.radius + 1.5f;
    for (int y = 0; y < truth.height; ++y) {
        for (int x = 0; x < truth.width; ++x) {
            if (std::abs(x + 0.5f - unit.x) <= half && std::abs(y + 0.5f - unit.y) <= half) {
                truth.excluded[static_cast<std::size_t>(y * truth.width + x)] = 1;
            }
        }
    }
}

}  // namespace

bool readTruth(const fs::path& folder, Truth& truth) {
    truth.name = folder.filename().string();
    std::ifstream infoFile(folder / "info.json");
    const nlohmann::json info = nlohmann::json::parse(infoFile, nullptr, false);
    // Parsing with exceptions off turns a missing or malformed file into a discarded value. The
    // keys are checked first because operator[] on a const object must not be given an absent one.
    if (info.is_discarded() || !info.contains("map_size") || !info.contains("playable")) {
        return false;
    }
    truth.width = info["map_size"][0];
    truth.height = info["map_size"][1];
    truth.playable = {info["playable"][0], info["playable"][1], info["playable"][2],
                      info["playable"][3]};
    if (!readPgm(folder / "pathing.pgm", truth.pathing) ||
        !readPgm(folder / "placement.pgm", truth.placement) ||
        !readPgm(folder / "height.pgm", truth.heights)) {
        return false;
    }
    // Sized and cleared before excludeAround writes into it, which also drops marks from an
    // earlier use of the same Truth.
    truth.excluded.assign(static_cast<std::size_t>(truth.width * truth.height), 0);
    for (const Unit& unit : readUnits(folder / "units.csv")) excludeAround(truth, unit);
    return true;
}

std::vector<fs::path> truthFolders() {
    const fs::path shared = fs::path(mapsDirectory()) / "..";
    std::vector<fs::path> folders;
    for (const char* name : {"ground-truth", "ground-truth-2019"}) {
        std::error_code error;
        // With the error code, a missing folder yields an empty range instead of an exception.
        for (const fs::directory_entry& entry : fs::directory_iterator(shared / name, error)) {
            if (entry.is_directory() && fs::exists(entry.path() / "info.json")) {
                folders.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting by name alone merges both sets into one repeatable
    // sequence.
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return folders;
}

fs::path archiveOf(const fs::path& folder) {
    const std::string fileName = folder.filename().string() + ".SC2Map";
    const fs::path shared = fs::path(mapsDirectory()) / "..";
    // The order is the precedence when several folders hold the same file name.
    for (const fs::path& maps :
         {fs::path(mapsDirectory()), shared / "maps-2019", fs::path(eraMapsDirectory())}) {
        if (fs::exists(maps / fileName)) return maps / fileName;
    }
    return {};
}

std::unique_ptr<MapAnalysis> loadTruthMap(const fs::path& folder, Truth& truth, bool analyse) {
    if (!readTruth(folder, truth)) {
        ADD_FAILURE() << "unreadable grids in " << folder;
        return nullptr;
    }
    const fs::path archive = archiveOf(folder);
    if (archive.empty()) {
        ADD_FAILURE() << "no map archive for " << folder;
        return nullptr;
    }
    auto map = std::make_unique<MapAnalysis>(archive.parent_path().string() + "/", truth.name,
                                             archive.filename().string(), repositorySettings());
    // Both loaders report success as 0. The failures recorded here are not fatal, so a caller can
    // go on to its next folder after a null.
    if ((analyse ? loadAndAnalyseQuietly(*map) : loadQuietly(*map)) != 0) {
        ADD_FAILURE() << "the map of " << folder << " does not load";
        return nullptr;
    }
    return map;
}
