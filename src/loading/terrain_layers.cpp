#include "loading/terrain_layers.h"

#include <array>

namespace mapvane_internal {

namespace {

// A block's four cells and outer corners, always in the order TR, BR, BL, TL.
constexpr int kCorners = 4;
// Cell offsets from the block's bottom-left cell.
constexpr std::array<std::array<int, 2>, kCorners> kCellOffset{{{1, 1}, {1, 0}, {0, 0}, {0, 1}}};
// Outer corner vertex offsets from the block's bottom-left vertex.
constexpr std::array<std::array<int, 2>, kCorners> kCornerOffset{{{2, 2}, {2, 0}, {0, 0}, {0, 2}}};
// The corner cell diagonally opposite each corner's cell.
constexpr std::array<int, kCorners> kOpposite{2, 3, 0, 1};

struct Block {
    int cellX = 0;  // whole-map bottom-left cell
    int cellY = 0;
    int centreLevel = 0;
    std::array<int, kCorners> cornerLevel{};
};

bool insidePlayableVertices(const MapAnalysis& map, int vx, int vy) {
    const int px = vx - map.frame.left;
    const int py = vy - map.frame.bottom;
    return px >= 0 && px < map.playableVertexCountX && py >= 0 && py < map.playableVertexCountY;
}

int levelAt(const MapAnalysis& map, int vx, int vy) {
    const int px = vx - map.frame.left;
    const int py = vy - map.frame.bottom;
    return map.cliffLevels[static_cast<std::size_t>(px + py * map.playableVertexCountX)];
}

int cellX(const Block& block, int corner) { return block.cellX + kCellOffset[corner][0]; }
int cellY(const Block& block, int corner) { return block.cellY + kCellOffset[corner][1]; }

void setAllLayers(MapAnalysis& map, const Block& block, int corner, std::uint8_t value) {
    map.setAllLayersCell(cellX(block, corner) - map.frame.left,
                         cellY(block, corner) - map.frame.bottom, value);
}

void blockMovement(MapAnalysis& map, const Block& block, int corner) {
    map.blockMovement(fromCell(map.frame, cellX(block, corner), cellY(block, corner)));
}

void blockCliffWalking(MapAnalysis& map, const Block& block, int corner) {
    const int px = cellX(block, corner) - map.frame.left;
    const int py = cellY(block, corner) - map.frame.bottom;
    map.setLayerCell(px, py, CWalkNoDestructibles, 0);
    map.setLayerCell(px, py, CWalk, 0);
}

// Applies action to the three cells of a block other than the one opposite the corner.
template <typename Action>
void forCellsBesideOpposite(int corner, Action action) {
    for (int cell = 0; cell < kCorners; ++cell) {
        if (cell != kOpposite[corner]) action(cell);
    }
}

void clearLevelZero(MapAnalysis& map, const Block& block) {
    for (int corner = 0; corner < kCorners; ++corner) {
        if (block.cornerLevel[corner] == 0) setAllLayers(map, block, corner, 0);
    }
    if (block.centreLevel == 0) {
        for (int cell = 0; cell < kCorners; ++cell) setAllLayers(map, block, cell, 0);
    }
}

// A centre above three corners and level with the fourth is the tip of a plateau's
// convex corner: the game's own pathing grids close the fourth corner's cell as well
// (all 22 such cells of the ten shared maps' grids that nothing else decides).
void blockConvexCorner(MapAnalysis& map, const Block& block) {
    int lower = 0;
    int level = -1;
    for (int corner = 0; corner < kCorners; ++corner) {
        if (block.cornerLevel[corner] < block.centreLevel) ++lower;
        if (block.cornerLevel[corner] == block.centreLevel) level = corner;
    }
    if (lower == kCorners - 1 && level >= 0) blockMovement(map, block, level);
}

void blockSteps(MapAnalysis& map, const Block& block) {
    const int e = block.centreLevel;
    if (e != 0) {
        for (int corner = 0; corner < kCorners; ++corner) {
            if (block.cornerLevel[corner] < e) blockMovement(map, block, corner);
        }
        blockConvexCorner(map, block);
    }
    for (int corner = 0; corner < kCorners; ++corner) {
        if (block.cornerLevel[corner] > e) {
            forCellsBesideOpposite(corner, [&](int cell) { blockMovement(map, block, cell); });
        }
    }
    for (int corner = 0; corner < kCorners; ++corner) {
        if (block.cornerLevel[corner] < e - 1) blockCliffWalking(map, block, corner);
    }
    for (int corner = 0; corner < kCorners; ++corner) {
        if (block.cornerLevel[corner] > e + 1) {
            forCellsBesideOpposite(corner, [&](int cell) { blockCliffWalking(map, block, cell); });
        }
    }
}

void judgeBlock(MapAnalysis& map, int bx, int by) {
    Block block;
    block.cellX = 2 * bx;
    block.cellY = 2 * by;
    for (int cell = 0; cell < kCorners; ++cell) setAllLayers(map, block, cell, 1);
    const int centreX = block.cellX + 1;
    const int centreY = block.cellY + 1;
    if (!insidePlayableVertices(map, centreX, centreY)) return;
    block.centreLevel = levelAt(map, centreX, centreY);
    for (int corner = 0; corner < kCorners; ++corner) {
        const int vx = block.cellX + kCornerOffset[corner][0];
        const int vy = block.cellY + kCornerOffset[corner][1];
        block.cornerLevel[corner] =
            insidePlayableVertices(map, vx, vy) ? levelAt(map, vx, vy) : block.centreLevel;
    }
    clearLevelZero(map, block);
    blockSteps(map, block);
}

}  // namespace

void buildCliffLayers(MapAnalysis& map) {
    map.passableCount.fill(0);
    map.pathing.assign(
        static_cast<std::size_t>(map.playableWidth * map.playableHeight * kLayerCount), 0);
    for (int by = 0; by < map.height / 2; ++by) {
        for (int bx = 0; bx < map.width / 2; ++bx) judgeBlock(map, bx, by);
    }
}

}  // namespace mapvane_internal
