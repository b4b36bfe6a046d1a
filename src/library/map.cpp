/*
 * Gives access to an analysed map: its records, its grids, and walks between two positions. Calls
 * reach the state through live, which refuses a moved-from Map. The records come back as
 * references into that state, so they last no longer than it does, while grids and paths are the
 * caller's own. A walk turns both positions into nodes of a layer and passes them to the queries;
 * where there is none, distance gives infinity and path an empty list.
 */
#include <mapvane/map.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "job/map_grids.h"
#include "library/map_state.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace mapvane {

namespace {

// The map's state; a moved-from Map has none, and says so rather than crash.
Map::State& live(const std::unique_ptr<Map::State>& state) {
    if (!state) throw std::logic_error("mapvane::Map used after it was moved from");
    return *state;
}

const MapAnalysis& mapOf(const std::unique_ptr<Map::State>& state) {
    return *live(state).analysed.map;
}

// The point of a position's cell in the map's own frame.
MapPoint cellPoint(const MapAnalysis& map, Point position) {
    // Asks whether the position is inside and negates that, so that a NaN, which fails every
    // comparison, is refused too. The upper edges are outside: on a map 176 wide, 175.9 lies in
    // cell 175 and 176.0 throws.
    if (!(position.x >= 0.0f && position.x < static_cast<float>(map.width) && position.y >= 0.0f &&
          position.y < static_cast<float>(map.height))) {
        throw std::out_of_range("position off the map");
    }
    MapPoint point;
    point.x = position.x;
    point.y = position.y;
    // The cast cuts towards zero, which equals rounding down only because negative positions were
    // refused above: 12.7 gives cell 12.
    point.cellX = static_cast<int>(position.x);
    point.cellY = static_cast<int>(position.y);
    // May be negative, as the map reaches beyond its playable part: with the playable area
    // starting at cell 20, cell 12 becomes -8.
    point.playableCellX = point.cellX - map.playableLowCell.cellX;
    point.playableCellY = point.cellY - map.playableLowCell.cellY;
    return point;
}

// Cell 12 has its centre at 12.5. A path is made of such centres, so its ends can differ from the
// positions asked for by up to half a cell each way.
Point centreOf(const MapPoint& cell) {
    return Point{static_cast<float>(cell.cellX) + 0.5f, static_cast<float>(cell.cellY) + 0.5f};
}

constexpr float kNoWalk = std::numeric_limits<float>::infinity();

}  // namespace

Map::Map(std::unique_ptr<State> made) : state(std::move(made)) {}
// The moves and the destructor are defined here because they may have to delete a State, and
// unique_ptr needs the complete type for that, which map_state.h brings in.
Map::Map(Map&&) noexcept = default;
Map& Map::operator=(Map&&) noexcept = default;
Map::~Map() = default;

const std::string& Map::name() const { return mapOf(state).mapName; }
const std::string& Map::fileName() const { return mapOf(state).mapFileName; }
int Map::width() const { return mapOf(state).width; }
int Map::height() const { return mapOf(state).height; }

// The upper corner is exclusive: a low cell of 20 and a width of 136 give 20 and 156, and 155 is
// the last playable column.
PlayableArea Map::playable() const {
    const MapAnalysis& map = mapOf(state);
    const int x0 = map.playableLowCell.cellX;
    const int y0 = map.playableLowCell.cellY;
    return PlayableArea{x0, y0, x0 + map.playableWidth, y0 + map.playableHeight};
}

std::vector<std::uint8_t> Map::layer(Layer which) const {
    const int index = static_cast<int>(which);
    // An enum class value can be cast from any int, so the range is checked before the number is
    // used as a layer.
    if (index < 0 || index >= kLayerCount) throw std::out_of_range("no such layer");
    return wholeMapLayer(mapOf(state), index);
}

std::vector<std::uint8_t> Map::cliffLevels() const { return wholeMapCliffLevels(mapOf(state)); }

const std::string& Map::sha256() const { return mapOf(state).figures.sha256; }
const Summary& Map::summary() const { return mapOf(state).figures.summary; }
const std::vector<Base>& Map::bases() const { return mapOf(state).figures.bases; }
const std::vector<StartLocation>& Map::startLocations() const {
    return mapOf(state).figures.startLocations;
}
const std::vector<Pair>& Map::pairs() const { return mapOf(state).figures.pairs; }
const std::vector<StartLocationPair>& Map::startLocationPairs() const {
    return mapOf(state).figures.startLocationPairs;
}
const std::vector<Region>& Map::regions() const { return mapOf(state).figures.regions; }
const std::vector<Choke>& Map::chokes() const { return mapOf(state).figures.chokes; }
const std::vector<Ramp>& Map::ramps() const { return mapOf(state).figures.ramps; }
std::vector<std::int32_t> Map::regionGrid() const {
    return wholeMapNumbers(mapOf(state), mapOf(state).structure.regionOfCell);
}
std::vector<std::int32_t> Map::rampGrid() const {
    return wholeMapNumbers(mapOf(state), mapOf(state).structure.rampOfCell);
}

namespace {

// The nodes of two positions' cells on the layer; either null where that cell is
// blocked (or the layer is none of the seven).
std::pair<PathNode*, PathNode*> endNodes(const MapAnalysis& map, Point from, Point to,
                                         Layer layer) {
    // A position off the map throws in cellPoint before any node is looked up, so a null node
    // never stands for that.
    const int index = static_cast<int>(layer);
    return {nodeAt(map, cellPoint(map, from), index), nodeAt(map, cellPoint(map, to), index)};
}

}  // namespace

float Map::distance(Point from, Point to, Layer layer) {
    const State& held = live(state);
    const auto [first, last] = endNodes(*held.analysed.map, from, to, layer);
    if (first == nullptr || last == nullptr) return kNoWalk;
    const float walk = held.queries->distance(*first, *last, static_cast<int>(layer));
    // Turns the queries' own mark for an unreached goal into the public one, so callers need to
    // test for infinity only.
    return walk >= unreachedDistance ? kNoWalk : walk;
}

std::vector<Point> Map::path(Point from, Point to, Layer layer) {
    const State& held = live(state);
    const auto [first, last] = endNodes(*held.analysed.map, from, to, layer);
    if (first == nullptr || last == nullptr) return {};
    // Must come after the null test: two blocked cells would also compare equal here, and their
    // null node would be read. A walk within one cell is that cell's centre alone.
    if (first == last) return {centreOf(first->location)};
    std::vector<MapPoint> before;  // from the cell before `last` back to `first`
    if (held.queries->walk(first, last, static_cast<int>(layer), before) >= unreachedDistance) {
        return {};
    }
    std::vector<Point> cells;
    cells.reserve(before.size() + 1);
    // The walk comes back to front and without its goal: for cells A, B, C `before` holds B, A.
    // Reading it backwards and then adding `last` gives A, B, C, which is why one extra place was
    // reserved.
    for (auto step = before.rbegin(); step != before.rend(); ++step)
        cells.push_back(centreOf(*step));
    cells.push_back(centreOf(last->location));
    return cells;
}

}  // namespace mapvane
