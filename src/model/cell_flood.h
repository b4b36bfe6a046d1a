// Floods over a grid of cells: how cells are numbered, the steps to a cell's
// neighbours, and one flood whose scratch is kept between floods.
//
// A grid numbers its cells x + y * width, rows from the bottom; over the playable
// area (playableGrid) that is MapAnalysis::cellIndex, the number every per-cell
// array of the map uses. A window about a place is a grid of its own.
//
// The flood marks a cell when it reaches it, so a cell is queued at most once and
// takes the parent it was first reached from. Breadth first, cells are taken in the
// order reached; in stack order, the last reached is taken first. Either way the
// steps are tried in the order given, so a flood is deterministic: callers that
// number, collect or keep a way from the cells rely on that order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/map_analysis.h"

namespace mapvane_internal {

struct CellGrid {
    int width = 0, height = 0;  // cells

    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    int cell(int x, int y) const { return x + y * width; }
    int x(int cell) const { return cell % width; }
    int y(int cell) const { return cell / width; }
    std::size_t cellCount() const { return static_cast<std::size_t>(width) * height; }
};

inline CellGrid playableGrid(const MapAnalysis& map) {
    return {map.playableWidth, map.playableHeight};
}

// Whether playable cell `cell` is open on the layer; unguarded, for floods that step
// only onto cells of the grid.
inline bool cellOpen(const MapAnalysis& map, int cell, int layer) {
    return map.pathing[layerSlot(static_cast<std::size_t>(cell), layer)] != 0;
}

struct CellStep {
    int dx, dy;
};
// East, south, west, north.
constexpr std::array<CellStep, 4> kFourSteps{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
// The eight around a cell row by row, from the lower left.
constexpr std::array<CellStep, 8> kEightStepsByRow{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
// The eight around a cell counterclockwise, from the east.
constexpr std::array<CellStep, 8> kEightStepsAround{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// Scratch of floods over one grid, reused: a flood costs the cells it reaches, not
// the grid (a generation counter stands for clearing the marks).
// A cell's mark and parent side by side: a step reads and writes one place.
struct FloodMark {
    std::uint32_t generation = 0;  // of the flood that reached the cell
    int parent = -1;               // the cell it came from, a seed itself
};

struct CellFlood {
    std::vector<FloodMark> marks;  // per cell
    std::vector<int> pending;      // breadth first: every cell reached, in order
    std::uint32_t generation = 0;
    int found = -1;  // the cell the last flood stopped at; -1 when it ran out

    // Only for a cell of the grid, after beginFlood.
    bool reached(int cell) const {
        return marks[static_cast<std::size_t>(cell)].generation == generation;
    }
    // Only for a cell the last flood reached.
    int parentOf(int cell) const { return marks[static_cast<std::size_t>(cell)].parent; }
};

// Starts a flood over a grid of `cellCount` cells: none reached.
inline void beginFlood(CellFlood& flood, std::size_t cellCount) {
    if (flood.marks.size() != cellCount || flood.generation == UINT32_MAX) {
        flood.marks.assign(cellCount, FloodMark{});
        flood.generation = 0;
    }
    ++flood.generation;
    flood.pending.clear();
    flood.found = -1;
}

// Reaches a seed, its own parent; a cell reached already stays as it is.
inline void seedFlood(CellFlood& flood, int cell) {
    if (flood.reached(cell)) return;
    flood.marks[static_cast<std::size_t>(cell)] = {flood.generation, cell};
    flood.pending.push_back(cell);
}

// Starts another part of the flood from a new seed: the cells reached so far stay
// reached, so the part skips them.
inline void continueFlood(CellFlood& flood, int seed) {
    flood.pending.clear();
    flood.found = -1;
    seedFlood(flood, seed);
}

// For floods that step diagonally whatever the side cells.
struct AnyDiagonal {
    bool operator()(int, int) const { return true; }
};

enum class FloodOrder { BreadthFirst, StackOrder };

// Spreads the flood from its seeds over the cells `passable(cell)` accepts. A
// diagonal step needs `diagonalOpen(first, second)` of its two side cells, first the
// one beside the step's end on its row. `take(cell)` sees every cell as the flood
// takes it, seeds too; true stops the flood there (found). Returns found.
template <FloodOrder Order, std::size_t Steps, typename Passable, typename DiagonalOpen,
          typename Take>
int spreadFlood(CellFlood& flood, const CellGrid& grid, const std::array<CellStep, Steps>& steps,
                Passable&& passable, DiagonalOpen&& diagonalOpen, Take&& take) {
    FloodMark* const marks = flood.marks.data();
    const std::uint32_t generation = flood.generation;
    std::vector<int>& pending = flood.pending;
    std::size_t head = 0;  // breadth first: the next cell to take
    while (Order == FloodOrder::BreadthFirst ? head < pending.size() : !pending.empty()) {
        int at;
        if constexpr (Order == FloodOrder::BreadthFirst) {
            at = pending[head++];
        } else {
            at = pending.back();
            pending.pop_back();
        }
        if (take(at)) {
            flood.found = at;
            return at;
        }
        const int x = grid.x(at), y = grid.y(at);
        // Away from the grid's edge no step leaves it: the usual case, tested once.
        const bool inner = x > 0 && y > 0 && x < grid.width - 1 && y < grid.height - 1;
        for (const CellStep& step : steps) {
            const int nx = x + step.dx, ny = y + step.dy;
            if (!inner && !grid.inside(nx, ny)) continue;
            const int next = at + step.dx + step.dy * grid.width;
            if (marks[next].generation == generation || !passable(next)) continue;
            if (step.dx != 0 && step.dy != 0 &&
                !diagonalOpen(at + step.dx, at + step.dy * grid.width))
                continue;
            marks[next] = {generation, at};
            pending.push_back(next);
        }
    }
    return -1;
}

}  // namespace mapvane_internal
