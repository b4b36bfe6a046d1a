/*
 * Builds footprints from the game data's merged records and places them on map cells. The id
 * functions tell which footprint a doodad or unit type names, and placeLayerOf turns that id into
 * blocked cells and an outline. footprintCellOnMap and outlineCellsOnMap then turn these by
 * quarter turns, which nearestQuarterTurns derives from degrees, and move them to the object's
 * position. Cells count from the footprint's lower left corner, whereas outline points are
 * relative to the object's position. resourceContents is separate and reads a resource amount
 * through a unit's behaviours.
 */
#include "loading/object_footprints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mapvane_internal {

namespace {

constexpr char kPlace[] = "Layers/Place";

// No footprint of the game spans more than a few dozen cells; larger Areas are
// refused, as a hostile map's own data could write any.
constexpr int kMaxFootprintSide = 128;

// Edges in cells, right and top exclusive: -1,-1,1,1 is 2 cells wide and 2 high.
struct Area {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// On false the area may be partly filled, so the caller must not use it. Empty or reversed areas
// are refused along with the oversized ones; a side of exactly 128 passes.
bool readArea(const MergedRecord& record, Area& area) {
    const std::string* text = fieldOf(record, std::string(kPlace) + "/Area");
    if (!text) return false;
    if (std::sscanf(text->c_str(), "%d,%d,%d,%d", &area.left, &area.bottom, &area.right,
                    &area.top) != 4) {
        return false;
    }
    const int width = area.right - area.left;
    const int height = area.top - area.bottom;
    return width > 0 && height > 0 && width <= kMaxFootprintSide && height <= kMaxFootprintSide;
}

// Looks at a path such as "Layers/Place/Sets/0/Positive/NoBuild/value". A missing field, or text
// other than exactly "1", means not set.
bool flagSet(const MergedRecord& record, const std::string& set, const char* sign,
             const char* flag) {
    const std::string* value = fieldOf(record, set + "/" + sign + "/" + flag + "/value");
    return value && *value == "1";
}

std::uint8_t flagsOfSet(const MergedRecord& record, const std::string& set) {
    std::uint8_t flags = 0;
    // This one sign gives two flags, so blocked ground refuses buildings even where the set has no
    // NoBuild.
    if (flagSet(record, set, "Positive", "GroundNoSpawn")) flags |= BlocksGround | NoBuilding;
    if (flagSet(record, set, "Positive", "NoBuild")) flags |= NoBuilding;
    if (flagSet(record, set, "Positive", "NearResources")) flags |= NoTownHall;
    if (flagSet(record, set, "Positive", "BlockVision")) flags |= BlocksSight;
    return flags;
}

// The flags of each character of the layer's Sets; a later Set of the same
// character wins.
std::uint8_t flagsOfCharacter(const MergedRecord& record, char character) {
    const std::string sets = std::string(kPlace) + "/Sets";
    std::uint8_t flags = 0;
    // The scan does not stop at a match, which is what lets a later Set win. Its flags replace the
    // earlier ones instead of joining them, so a later Set without flags clears the character.
    for (std::size_t index = 0; index < countOf(record, sets); ++index) {
        if (isRemoved(record, sets, index)) continue;
        const std::string set = sets + "/" + std::to_string(index);
        const std::string* named = fieldOf(record, set + "/Character");
        if (named && named->size() == 1 && (*named)[0] == character) {
            flags = flagsOfSet(record, set);
        }
    }
    return flags;
}

// Rows are stored from the top down while y counts upward: with height 3 the first row gets y 2
// and the third y 0. Surplus rows and characters are ignored, so each cell lies within width and
// height.
void readRows(const MergedRecord& record, ObjectFootprint& footprint) {
    const std::string rows = std::string(kPlace) + "/Rows";
    // Each character's flags are looked up once, as the lookup walks all Sets. This array starts
    // unfilled; an entry may be read only when known says so.
    std::uint8_t flagsByCharacter[256];
    bool known[256] = {};
    int row = 0;
    for (std::size_t index = 0; index < countOf(record, rows) && row < footprint.height; ++index) {
        if (isRemoved(record, rows, index)) continue;
        const std::string* text = fieldOf(record, rows + "/" + std::to_string(index) + "/value");
        // A removed row or one without text does not advance row, so the next usable row takes its
        // place.
        if (!text) continue;
        const int y = footprint.height - 1 - row++;
        for (int x = 0; x < footprint.width && x < static_cast<int>(text->size()); ++x) {
            // A plain char can be negative for bytes above 127 and would then index before the
            // arrays.
            const auto character = static_cast<unsigned char>((*text)[static_cast<std::size_t>(x)]);
            if (character == '.') continue;
            if (!known[character]) {
                flagsByCharacter[character] =
                    flagsOfCharacter(record, static_cast<char>(character));
                known[character] = true;
            }
            // Cells without flags are left out; changesCells relies on this when it only asks
            // whether the list is empty.
            if (flagsByCharacter[character]) {
                footprint.cells.push_back({x, y, flagsByCharacter[character]});
            }
        }
    }
}

// Keeps apart a type the data does not define (Unknown) and a defined one that names no footprint.
// id is written only when a footprint is returned.
TypeData footprintIdOf(const MergedRecord& record, std::string& id) {
    if (!record.defined) return TypeData::Unknown;
    const std::string* named = lastValueOf(record, "Footprint");
    if (!named || named->empty()) return TypeData::NoFootprint;
    id = *named;
    return TypeData::Footprint;
}

// A cast alone rounds toward zero, which would shift cells left of or below the origin: -0.5 must
// give -1, not 0. The value has to be finite and fit an int.
int floorToInt(float value) { return static_cast<int>(std::floor(value)); }

// Where a footprint's corner lands: the Area's left edge goes to the cell edge at or
// below x - width / 2 + kSnapBias. Units stand where every bias from 0 to 1 agrees
// (on a vertex or a cell centre, by their width); doodads stand anywhere, and on the
// game's own grids of the 16 maps with them a bias of 0.75 leaves the fewest cells in
// disagreement (428 over both grids, against 505 for 0.5 and 863 for 0), for odd and
// even widths alike: a 1 x 1 footprint closes the cell holding (x + 0.25, y + 0.25).
constexpr float kSnapBias = 0.75f;

// "x,y;x,y;..." as points; a malformed one ends the list.
std::vector<OutlinePoint> readPoints(const std::string& text) {
    std::vector<OutlinePoint> points;
    const char* at = text.c_str();
    while (*at) {
        OutlinePoint point;
        int used = 0;
        // %n is not counted in the result, so 2 means both numbers were read. The bound on the
        // coordinates also bounds the square that outlineCellsOnMap scans: a reach of 128 gives a
        // span of 129, or 259 cells a side.
        if (std::sscanf(at, "%f,%f%n", &point.x, &point.y, &used) != 2 || !std::isfinite(point.x) ||
            !std::isfinite(point.y) || std::fabs(point.x) > kMaxFootprintSide ||
            std::fabs(point.y) > kMaxFootprintSide) {
            break;
        }
        points.push_back(point);
        at += used;
        if (*at == ';') ++at;
    }
    return points;
}

// The outline of the last Shape that has corners: Borders name edges "from,to,kind".
void readOutline(const MergedRecord& record, ObjectFootprint& footprint) {
    // The decrement sits in the test so that the unsigned index stops after 0 without wrapping: a
    // count of 2 visits 1, then 0.
    for (std::size_t index = countOf(record, "Shape"); index-- > 0;) {
        const std::string shape = "Shape/" + std::to_string(index);
        const std::string* offsets = lastValueOf(record, shape + "/Offsets");
        const std::string* borders = lastValueOf(record, shape + "/Borders");
        // Only a Shape lacking one of the two fields is passed over. The first one with both ends
        // the search, even if none of its edges is usable.
        if (!offsets || !borders) continue;
        const std::vector<OutlinePoint> corners = readPoints(*offsets);
        const char* at = borders->c_str();
        int from = 0;
        int to = 0;
        int used = 0;
        while (std::sscanf(at, "%d,%d%n", &from, &to, &used) == 2) {
            // The corner numbers come from the data, so they are checked before indexing; a bad
            // pair loses only its own edge.
            if (from >= 0 && to >= 0 && static_cast<std::size_t>(from) < corners.size() &&
                static_cast<std::size_t>(to) < corners.size()) {
                footprint.outline.emplace_back(corners[static_cast<std::size_t>(from)],
                                               corners[static_cast<std::size_t>(to)]);
            }
            // Skips the rest of the entry, such as its kind: in "0,1,2;1,2,2" the scan stops after
            // "0,1" and has to resume at "1,2,2".
            at += used;
            while (*at && *at != ';') ++at;
            if (*at == ';') ++at;
        }
        return;
    }
}

// Each turn is counterclockwise about the object's position: (1, 0) becomes (0, 1). The count is
// expected to be 0 or more, as nearestQuarterTurns gives it.
OutlinePoint turned(const OutlinePoint& point, int quarterTurns) {
    OutlinePoint result = point;
    for (int turn = 0; turn < quarterTurns; ++turn) result = {-result.y, result.x};
    return result;
}

// Inside the polygon of the edges, or within a hair of one of them.
bool insideOrOn(const std::vector<std::pair<OutlinePoint, OutlinePoint>>& edges, float px,
                float py) {
    constexpr float kOnEdge = 1e-3f;
    bool inside = false;
    for (const auto& [a, b] : edges) {
        // cross divided by length is the point's distance from the edge's line. Multiplying the
        // tolerance by length instead avoids dividing by zero for an edge whose ends coincide; the
        // box tests then keep the match to the edge itself, not its whole line.
        const float cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (std::fabs(cross) <= kOnEdge * length && px >= std::min(a.x, b.x) - kOnEdge &&
            px <= std::max(a.x, b.x) + kOnEdge && py >= std::min(a.y, b.y) - kOnEdge &&
            py <= std::max(a.y, b.y) + kOnEdge) {
            return true;
        }
        // Counts the edges crossed to the right of the point; an odd number means inside, whatever
        // the order of the edges. Comparing both ends with the same strict sign counts a shared
        // corner once and skips level edges, so b.y - a.y is not zero in the division.
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool placeLayerOf(const GameData& data, const std::string& footprintId,
                  ObjectFootprint& footprint) {
    const MergedRecord& record = mergedRecord(data, "CFootprint", footprintId);
    // Reset before the checks, so a false return leaves an empty footprint, not the caller's
    // previous one.
    footprint = ObjectFootprint{};
    Area area;
    if (!record.defined || !readArea(record, area)) return false;
    footprint.width = area.right - area.left;
    footprint.height = area.top - area.bottom;
    // readRows clips to width and height, so both must be set by now.
    readRows(record, footprint);
    readOutline(record, footprint);
    return true;
}

TypeData doodadFootprintId(const GameData& data, const std::string& type, std::string& id) {
    return footprintIdOf(mergedRecord(data, "CActorDoodad", type), id);
}

TypeData unitFootprintId(const GameData& data, const std::string& type, std::string& id) {
    return footprintIdOf(mergedRecord(data, "CUnit", type), id);
}

// An outline alone does not count; only cells with flags do.
bool changesCells(const ObjectFootprint& footprint) { return !footprint.cells.empty(); }

// The first behaviour with a usable amount decides; amount is left as it was when none has one.
bool resourceContents(const GameData& data, const std::string& unitType, float& amount) {
    const MergedRecord& unit = mergedRecord(data, "CUnit", unitType);
    const std::string behaviours = "BehaviorArray";
    for (std::size_t index = 0; index < countOf(unit, behaviours); ++index) {
        if (isRemoved(unit, behaviours, index)) continue;
        const std::string* link = fieldOf(unit, behaviours + "/" + std::to_string(index) + "/Link");
        if (!link) continue;
        const MergedRecord& behaviour = mergedRecord(data, "CBehaviorResource", *link);
        const std::string* contents = lastValueOf(behaviour, "Contents");
        if (!contents) continue;
        char* end = nullptr;
        const float value = std::strtof(contents->c_str(), &end);
        // An unmoved end means the text does not start with a number. Zero is accepted as an
        // amount, a negative one is not.
        if (end == contents->c_str() || !std::isfinite(value) || value < 0.0f) continue;
        amount = value;
        return true;
    }
    return false;
}

void footprintCellOnMap(const ObjectFootprint& footprint, const FootprintCell& cell, float x,
                        float y, int quarterTurns, int& mapX, int& mapY) {
    // The remainder keeps the sign in C++, so 4 is added: -1 becomes 3, one turn clockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const bool across = turns % 2 == 1;
    // An odd number of turns swaps the sides, and the corner below must be found from the swapped
    // ones.
    const int width = across ? footprint.height : footprint.width;
    const int height = across ? footprint.width : footprint.height;
    int cx = cell.x;
    int cy = cell.y;
    if (turns == 1) {
        // In a footprint 3 wide and 2 high, the lower right cell (2, 0) goes to (1, 2), the upper
        // right cell of the turned 2 by 3 shape.
        cx = footprint.height - 1 - cell.y;
        cy = cell.x;
    } else if (turns == 2) {
        cx = footprint.width - 1 - cell.x;
        cy = footprint.height - 1 - cell.y;
    } else if (turns == 3) {
        cx = cell.y;
        cy = footprint.width - 1 - cell.x;
    }
    // Width 2 at x 10 gives floor(9.75) = 9, so columns 9 and 10; width 3 at x 10.5 also starts at
    // 9 and covers 9 to 11.
    const int left = floorToInt(x - static_cast<float>(width) / 2.0f + kSnapBias);
    const int bottom = floorToInt(y - static_cast<float>(height) / 2.0f + kSnapBias);
    mapX = left + cx;
    mapY = bottom + cy;
}

int nearestQuarterTurns(float degrees) {
    // Converting a NaN or an infinity to int is undefined, so such a rotation counts as unturned.
    if (!std::isfinite(degrees)) return 0;
    // Whole turns off first: the quarter turns of a rotation many turns round (a
    // hostile file's) would not fit an int.
    const float withinATurn = std::fmod(degrees, 360.0f);
    // Rounds to the nearest quarter: 350 degrees gives 4, which wraps to 0, and -90 gives -1,
    // which the next line makes 3.
    const int turns = static_cast<int>(std::floor(withinATurn / 90.0f + 0.5f)) % 4;
    return turns < 0 ? turns + 4 : turns;
}

std::vector<std::pair<int, int>> outlineCellsOnMap(const ObjectFootprint& footprint, float x,
                                                   float y, int quarterTurns) {
    std::vector<std::pair<OutlinePoint, OutlinePoint>> edges;
    float reach = 0.0f;
    for (const auto& [a, b] : footprint.outline) {
        edges.emplace_back(turned(a, quarterTurns), turned(b, quarterTurns));
        // The unturned points serve here because quarter turns only swap and negate coordinates,
        // leaving the largest absolute value the same.
        reach = std::max({reach, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    }
    std::vector<std::pair<int, int>> cells;
    if (edges.empty()) return cells;
    // The extra cell makes up for rounding the position down to a whole cell. A reach of 1.5 gives
    // a span of 3, so 7 by 7 cells are tested.
    const int span = static_cast<int>(std::ceil(reach)) + 1;
    const int centreX = floorToInt(x);
    const int centreY = floorToInt(y);
    for (int cy = centreY - span; cy <= centreY + span; ++cy) {
        for (int cx = centreX - span; cx <= centreX + span; ++cx) {
            // A cell belongs to the outline when its centre, taken relative to the object, is
            // inside or on an edge: column 10 with x 10.25 is tested at 0.25.
            if (insideOrOn(edges, static_cast<float>(cx) + 0.5f - x,
                           static_cast<float>(cy) + 0.5f - y)) {
                cells.emplace_back(cx, cy);
            }
        }
    }
    return cells;
}

}  // namespace mapvane_internal
