// The game's own grids of the maps in ../shared/ground-truth and
// ../shared/ground-truth-2019, as the tests that measure against them read them:
// whole-map cells, rows from the bottom unless said otherwise.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A grey picture as read from a PGM file: rows top first, as the layer pictures.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> values;
    // The value of whole-map cell (x, y), rows counted from the bottom.
    int at(int x, int y) const {
        return values[static_cast<std::size_t>((height - 1 - y) * width + x)];
    }
};

// Plain-text PGM ("P2"), comments allowed.
bool readPgm(const std::filesystem::path& path, Grid& grid);

struct Unit {
    std::string name;
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

std::vector<Unit> readUnits(const std::filesystem::path& path);
bool isTownHall(const Unit& unit);

// The rectangle compared, whole-map cells, right and top exclusive.
struct Rectangle {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// One folder's inputs.
struct Truth {
    std::string name;
    int width = 0, height = 0;
    Rectangle playable;
    Grid pathing, placement, heights;
    std::vector<char> excluded;  // per cell: within one cell of a unit or four of a town hall
};

bool readTruth(const std::filesystem::path& folder, Truth& truth);

// The grids' folders beside the maps: ground-truth (archives in maps/) and
// ground-truth-2019 (archives in maps-2019/, or among the maps of other eras).
std::vector<std::filesystem::path> truthFolders();

namespace mapvane_internal {
struct MapAnalysis;
}

// Reads a grids' folder into `truth` and loads its map archive quietly, analysed
// too when asked: the map, or null with a test failure saying what was missing.
std::unique_ptr<mapvane_internal::MapAnalysis> loadTruthMap(const std::filesystem::path& folder,
                                                            Truth& truth, bool analyse = false);

// The archive of a grids' folder: the first of the map folders that holds it.
std::filesystem::path archiveOf(const std::filesystem::path& folder);
