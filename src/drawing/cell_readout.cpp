/*
 * Builds the read-out's text for one cell. cellReadoutLines turns the cell into one index, which
 * the openness, region, layer and start distance look-ups share; the cliff level has a grid of its
 * own, with one more vertex a row. The openness, region and heat parts bring their own leading
 * spaces and are empty when there is nothing to show, so they can simply be appended.
 */
#include "drawing/cell_readout.h"

#include <cstdio>

#include "analysis/shortest_paths.h"
#include "analysis/summary_figures.h"
#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

constexpr std::size_t kStartsPerLine = 2;

// One decimal, or none.
std::string decimal(float value, bool whole) {
    // The largest float has 39 digits before the point, so 64 characters hold any value.
    char text[64];
    if (whole) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    }
    return text;
}

std::string positionText(const MapAnalysis& map, const MapCell& cell) {
    char text[96];
    // The cell is counted from the playable area's corner, so its map position is the low cell
    // plus the offset: 8.5 and column 30 give 38.5.
    std::snprintf(text, sizeof text, "Cell (%.1f, %.1f)",
                  static_cast<double>(map.playableLowCell.x + static_cast<float>(cell.column)),
                  static_cast<double>(map.playableLowCell.y + static_cast<float>(cell.row)));
    return text;
}

// The level of the cell's lower-left vertex, as the height marks colour it.
int cliffLevelOf(const MapAnalysis& map, const MapCell& cell) {
    // A row of cells has one more vertex than cells, hence the stride of playableWidth + 1. At
    // width 10, column 3 of row 2 is vertex 3 + 2 * 11 = 25. A vertex outside the grid reads as
    // level 0.
    const std::size_t vertex =
        static_cast<std::size_t>(cell.column) +
        static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(map.playableWidth + 1);
    return vertex < map.cliffLevels.size() ? map.cliffLevels[vertex] : 0;
}

std::string opennessPart(const MapAnalysis& map, std::size_t index) {
    if (map.openness.empty()) return "";
    // The values of a cell's layers lie side by side, kLayerCount to a cell. Only an empty grid is
    // caught above, so the index must be that of a playable cell.
    const float value = map.openness[index * kLayerCount + GroundNoDestructibles];
    if (value < 0.0f) return "   openness -";
    return "   openness " + decimal(value, false);
}

// The cell's region of the map's structure; nothing before the structure pass or
// where the cell lies in none.
std::string regionPart(const MapAnalysis& map, std::size_t index) {
    const std::vector<int>& regions = map.structure.regionOfCell;
    if (index >= regions.size() || regions[index] == 0) return "";
    return "   region " + std::to_string(regions[index]);
}

std::string heatPart(const ViewState& view, const MapAnalysis& map, const MapCell& cell) {
    const float value = shownHeatValue(view, map, cell);
    // Negative stands for no value, so the part is left out; a value of 0 is still shown.
    if (value < 0.0f) return "";
    const char* name = view.heatMode == BlinkHeat ? "Blink" : "Siege";
    return std::string("   ") + name + " " + decimal(value, true);
}

std::string joined(const std::vector<const char*>& names) {
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// The shorter of the two lists: the open layers, or those that are not.
std::string openLayersLine(const MapAnalysis& map, std::size_t index) {
    std::vector<const char*> open;
    std::vector<const char*> closed;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // The layer number picks both the cell's value and its name, so kLayerNames must keep the
        // order in which the layers are stored.
        const bool isOpen = map.pathing[index * kLayerCount + static_cast<std::size_t>(layer)] != 0;
        (isOpen ? open : closed).push_back(kLayerNames[layer]);
    }
    if (closed.empty()) return "Open on every layer";
    if (open.empty()) return "Blocked on every layer";
    // Reached only when both lists have names. On a tie the open layers are listed.
    if (closed.size() < open.size()) return "Open on every layer but " + joined(closed);
    return "Open on " + joined(open) + " only";
}

std::string startPart(const StartDistanceGrid& start, std::size_t index) {
    const float distance =
        index < start.distances.size() ? start.distances[index] : unreachedDistance;
    // Written as a negated "less than" so that a NaN also counts as no path. A cell beyond the
    // grid was given unreachedDistance above and ends here too.
    if (!(distance < unreachedDistance)) return "From " + start.label + ": no ground path";
    char text[128];
    // snprintf cuts the text at 127 characters, so a very long label shortens the line and does
    // not overrun the buffer.
    std::snprintf(text, sizeof text, "From %s: %.1f (Probe: %.1fs)", start.label.c_str(),
                  static_cast<double>(distance), static_cast<double>(probeSeconds(distance)));
    return text;
}

}  // namespace

float shownHeatValue(const ViewState& view, const MapAnalysis& map, const MapCell& cell) {
    const std::size_t index = map.cellIndex(cell.column, cell.row);
    const std::vector<float>* shown = shownJumpMap(view, map);
    // The pointer is tested first because it is null when no heat map is shown. The size test
    // covers a grid that does not reach this cell.
    return shown && index < shown->size() ? (*shown)[index] : -1.0f;
}

std::vector<std::string> cellReadoutLines(const MapAnalysis& map,
                                          const std::vector<StartDistanceGrid>& starts,
                                          const ViewState& view, const MapCell& cell) {
    const std::size_t index = map.cellIndex(cell.column, cell.row);
    std::vector<std::string> lines;
    lines.push_back(positionText(map, cell) + "   cliff level " +
                    std::to_string(cliffLevelOf(map, cell)) + opennessPart(map, index) +
                    regionPart(map, index) + heatPart(view, map, cell));
    lines.push_back(openLayersLine(map, index));
    // The outer loop steps by whole lines and the inner one fills up the rest of each: five starts
    // give lines of 2, 2 and 1. Without starts only the two lines above are returned.
    for (std::size_t k = 0; k < starts.size(); k += kStartsPerLine) {
        std::string line = startPart(starts[k], index);
        for (std::size_t n = k + 1; n < starts.size() && n < k + kStartsPerLine; ++n) {
            line += "    " + startPart(starts[n], index);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace mapvane_internal
