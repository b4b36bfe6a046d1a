#include "loading/cell_attributes.h"

#include "loading/map_files.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// The codes seen on current maps and what the game's own pathing and placement grids
// show for their painted cells:
// - Pnp: every painted cell unpathable, soft edges included (thousands of cells,
//   no exception), so it closes the cell on every layer;
// - Pnb: pathable but not placeable, so it closes the building layers;
// - Pde (EastwatchLE): all 12 painted cells the grids say anything about are walkable
//   and placeable in the game, soft edges and full strokes alike; left alone;
// - Cda (five of the ten maps): 60 painted cells walkable in the game, the rest closed
//   by Pnp, cliffs or block-pathing fills already; no effect of its own; left alone;
// - Pcl: closed in the game wherever the grids say anything (KairosJunctionLE: its 14
//   painted cells that no unit covers, every one unpathable and unplaceable); on
//   EastwatchLE its 34 cells lie under collapsible rock towers, where the grids say
//   nothing; so it closes the cell on every layer, as Pnp does;
// - Pgr (20 cells on one map): no clear effect.
// Unknown codes are left alone as well.
//
// The neighbouring "t3CellFlags" (a 32-byte header "LFCT", then a byte per cell) is not
// read: on PersephoneAIE its bit 0 traces the outlines of the cliff levels and ramps,
// painted or not; most cells it marks are walkable in the game's own grid, and it
// explains none of the cells where our layers and the game's grids still differ.
struct CodeEffect {
    const char* code;
    PaintEffect effect;
};
constexpr CodeEffect kCodeEffects[] = {
    {"Pnp", PaintEffect::ClosesEveryLayer},
    {"Pcl", PaintEffect::ClosesEveryLayer},
    {"Pnb", PaintEffect::ClosesBuilding},
};

std::uint32_t readU32(const std::vector<std::uint8_t>& data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

bool fitsTheMap(const std::string& name, const std::vector<std::uint8_t>& data,
                const MapAnalysis& map) {
    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    if (data.size() != kCellAttributeHeaderSize + cells) {
        logWarning("%s is %zu bytes, expected %zu for a %d x %d map; skipped.\n", name.c_str(),
                   data.size(), kCellAttributeHeaderSize + cells, map.width, map.height);
        return false;
    }
    if (readU32(data) != cells * 8) {
        logWarning("%s has an unknown header %02x %02x %02x %02x; skipped.\n", name.c_str(),
                   data[0], data[1], data[2], data[3]);
        return false;
    }
    return true;
}

void paintCell(MapAnalysis& map, int px, int py, PaintEffect effect) {
    if (effect == PaintEffect::ClosesEveryLayer) {
        map.setAllLayersCell(px, py, 0);
    } else if (effect == PaintEffect::ClosesBuilding) {
        map.setLayerCell(px, py, Buildable, 0);
        map.setLayerCell(px, py, TownHallBuildable, 0);
    }
}

// An unpainted cell nearly shut in by unpathable paint is unpathable too: where the paint
// on its four edge neighbours sums to two thirds of full paint on all four or more, the
// game's grids close it (all 7 such cells of the ten shared maps that nothing else
// closes, on AbyssalReefLE, DefendersLandingLE and HonorgroundsLE, sums 722 to 997);
// below that they stay open (the highest open one sums 652: two sides full, a third
// soft, the fourth bare).
constexpr int kShutInPaint = 4 * 255 * 2 / 3;

int paintAt(const std::vector<std::uint8_t>& data, const MapAnalysis& map, int x, int y) {
    if (x < 0 || y < 0 || x >= map.width || y >= map.height) return 0;
    return data[kCellAttributeHeaderSize + static_cast<std::size_t>(y) * map.width +
                static_cast<std::size_t>(x)];
}

bool shutInByPaint(const std::vector<std::uint8_t>& data, const MapAnalysis& map, int x, int y) {
    return paintAt(data, map, x - 1, y) + paintAt(data, map, x + 1, y) +
               paintAt(data, map, x, y - 1) + paintAt(data, map, x, y + 1) >=
           kShutInPaint;
}

}  // namespace

PaintEffect paintEffectOf(const std::string& code) {
    for (const CodeEffect& known : kCodeEffects) {
        if (code == known.code) return known.effect;
    }
    return PaintEffect::LeftAlone;
}

int applyCellAttribute(const std::string& name, PaintEffect effect,
                       const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    if (!fitsTheMap(name, data, map)) return -1;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const int x = px + map.frame.left;
            const int y = py + map.frame.bottom;
            if (paintAt(data, map, x, y) != 0 ||
                (effect == PaintEffect::ClosesEveryLayer && shutInByPaint(data, map, x, y))) {
                paintCell(map, px, py, effect);
            }
        }
    }
    return 0;
}

std::vector<std::string> cellAttributeFileNames() {
    std::vector<std::string> names;
    for (const CodeEffect& known : kCodeEffects) {
        names.push_back(std::string(kCellAttributePrefix) + known.code);
    }
    return names;
}

void readCellAttributes(MapAnalysis& map, const MapFiles& files) {
    // Looked up by name rather than listed: archives saved without a list of their
    // files still give up a file asked for by name.
    for (const CodeEffect& known : kCodeEffects) {
        const std::string name = std::string(kCellAttributePrefix) + known.code;
        std::vector<std::uint8_t> data;
        if (readMapFile(files, name, data) != 0) continue;
        applyCellAttribute(name, known.effect, data, map);
    }
}

}  // namespace mapvane_internal
