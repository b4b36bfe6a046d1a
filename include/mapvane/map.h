// An analysed map: its names and sizes, its layers and cliff levels as grids, its
// figures, and shortest paths between any two positions on any layer.
//
// Grids cover the whole map, one byte per cell (or vertex), row by row from the
// bottom row: the byte of cell (x, y) is at y * width + x. Cells outside the
// playable area are blocked on every layer.
//
// Path queries keep the searches of the last 64 sources asked from, least recently
// used dropped first: each holds 8 bytes per open cell of its layer (about 90 KB on a
// ladder map's Ground), at most 32 MiB together, however many sources are asked. A
// source asked for again after it was dropped is searched again, with the same
// answers. Queries on one map from several threads take turns (a thread forked while
// another is inside a query of the map must not query that map); two maps share
// nothing: threads may query different maps at once. A query costs one search (a
// millisecond or two on a ladder map) when its source is not kept, a lookup when it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapvane/export.h"
#include "mapvane/records.h"

namespace mapvane {

struct Settings;

class MAPVANE_API Map {
  public:
    // A Map moved from holds nothing: every call on it but assignment and the
    // destructor throws std::logic_error.
    Map(Map&&) noexcept;
    Map& operator=(Map&&) noexcept;
    ~Map();

    const std::string& name() const;      // localized name; the file's name when none
    const std::string& fileName() const;  // with its extension
    int width() const;                    // cells, at most 256
    int height() const;
    PlayableArea playable() const;
    // The map file's SHA-256, 64 lower-case hex digits, to tell versions of a map
    // apart; empty for a folder map, which is no one file.
    const std::string& sha256() const;

    // width() * height() bytes: 1 where the layer is open, 0 where it is blocked.
    std::vector<std::uint8_t> layer(Layer layer) const;
    // (width() + 1) * (height() + 1) bytes, one per terrain vertex, row y at
    // y * (width() + 1): cliff level 0-4 (4 on maps of the newest editor); 0 outside
    // the playable area's vertices.
    std::vector<std::uint8_t> cliffLevels() const;

    const Summary& summary() const;
    const std::vector<Base>& bases() const;
    const std::vector<StartLocation>& startLocations() const;
    const std::vector<Pair>& pairs() const;  // every main pair, then every natural pair
    // Every two start locations, in list order: (1, 2), (1, 3), ..., (2, 3), ...
    const std::vector<StartLocationPair>& startLocationPairs() const;

    // The structure (records.h): regions, chokes and ramps, each in number order.
    const std::vector<Region>& regions() const;
    const std::vector<Choke>& chokes() const;
    const std::vector<Ramp>& ramps() const;
    // width() * height() region numbers (Region::number), one per cell: every cell
    // open on GroundNoDestructibles or GroundThroughResources has one, so every cell
    // open on Ground does; 0 on every other cell.
    std::vector<std::int32_t> regionGrid() const;
    // width() * height() ramp numbers, one per cell; 0 off every ramp.
    std::vector<std::int32_t> rampGrid() const;

    // The shortest walk between the cells of two positions on the layer, in cells (the
    // sum of the steps' lengths: 1 straight, the root of 2 diagonal, the root of 5 for a
    // knight's move): 0 within one cell; infinity when either cell is blocked on the
    // layer or no walk joins them. Throws std::out_of_range for a position off the map.
    float distance(Point from, Point to, Layer layer = Layer::Ground);
    // The cells of that walk as their centres, from `from` to `to`, both ends included;
    // empty when there is none, that one cell when both lie in it.
    std::vector<Point> path(Point from, Point to, Layer layer = Layer::Ground);

    struct State;

  private:
    explicit Map(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
    friend MAPVANE_API Map analyse(const std::string& path, const Settings& settings);
};

}  // namespace mapvane
