/*
 * Turns the analysed map into public records and measures the ways between its bases and start
 * locations. measureFigures builds one local MapFigures step by step and hands it to the map at
 * the end. The model's links between objects are pointers; the base and start records carry list
 * numbers or labels instead, so the base list's order is what ties the records together. Each walk
 * is measured through the one PathSearch passed in. The passes that set roles, ramps and walls
 * must have run before, since their results are only copied here.
 */
#include "analysis/measured_figures.h"

#include "analysis/measuring.h"
#include "analysis/start_distances.h"
#include "analysis/summary_figures.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

using mapvane::Point;

// Only x and y go into the public point; the playable cell that a MapPoint also carries is
// dropped.
Point point(float x, float y) { return Point{x, y}; }
Point point(const MapPoint& at) { return point(at.x, at.y); }
Point point(const PlanePoint& at) { return point(at.x, at.y); }

// A kind outside these four still gets a record, named "unknown", whereas countResource leaves it
// out of its counts.
const char* kindName(int kind) {
    switch (kind) {
        case MineralField:
            return "mineral";
        case RichMineralField:
            return "richMineral";
        case VespeneGeyser:
            return "geyser";
        case RichVespeneGeyser:
            return "richGeyser";
        default:
            return "unknown";
    }
}

// A role as the records name it: "main", "natural", "third", or "none".
const char* roleName(BaseRole role) {
    // These words serve both as a base's role and as a pair's kind, so changing one changes both
    // records.
    switch (role) {
        case Main:
            return kMainKind;
        case Natural:
            return kNaturalKind;
        case Third:
            return "third";
        default:
            return "none";
    }
}

// Finds the base by address, not by content, and returns its place in map.bases counted from 1:
// the third entry gives 3. A null pointer matches no entry and gives 0, so a start location
// without a natural or third base needs no test of its own.
int baseNumber(const MapAnalysis& map, const Base* base) {
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        if (map.bases[i].get() == base) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The number comes from the caller and must be the one baseNumber would find, or the start and
// pair records would point at another base.
mapvane::Base baseRecord(const Base& base, int number) {
    mapvane::Base record;
    record.number = number;
    record.position = point(base.location);
    for (const Resource* resource : base.resourceList) {
        record.resources.push_back(
            {kindName(resource->kind), point(resource->x, resource->y), resource->amount});
        (isGeyserKind(resource->kind) ? record.gas : record.minerals) += resource->amount;
    }
    // Owner, pocket, town hall and blocker are each optional: where the model has none, the
    // record's field keeps its default.
    if (base.owner) record.owner = base.owner->label;
    if (base.pocketOf) record.pocketOf = base.pocketOf->label;
    record.role = roleName(base.role);
    if (base.townHall) record.townHall = point(*base.townHall);
    if (base.blockedBy) {
        record.blockedBy = mapvane::Blocker{point(base.blockedBy->centre), base.blockedBy->cells};
    }
    return record;
}

std::vector<mapvane::WallBuilding> buildingRecords(const Wall& wall) {
    std::vector<mapvane::WallBuilding> buildings;
    for (const WallBuilding& building : wall.buildings) {
        buildings.push_back({building.size, point(building.centre)});
    }
    return buildings;
}

mapvane::WallSearch wallSearchRecord(const WallSearch& search) {
    // Indexed by the verdict's numeric value, so the words must stand in the order of WallVerdict,
    // and a new verdict needs its word here or the lookup runs past the array.
    const char* verdicts[] = {"not searched", "found", "none", "stopped"};
    return {verdicts[static_cast<int>(search.verdict)], search.maxBuildings, search.candidateLines,
            search.lines, search.coverings};
}

mapvane::Walls wallsRecord(const StartLocation& start) {
    mapvane::Walls walls;
    if (const std::optional<Wall>& ramp = start.mainRampWall) {
        walls.mainRamp = mapvane::RampWall{buildingRecords(*ramp), ramp->closed};
    }
    // Copied whether or not there is a ramp wall, unlike the wall itself.
    walls.mainRampReason = start.mainRampWallReason;
    if (const std::optional<Wall>& natural = start.naturalWall) {
        // The public wall always has a gap point, so a wall without one gets a default Point.
        walls.natural = mapvane::NaturalWall{buildingRecords(*natural),
                                             natural->gap ? point(*natural->gap) : Point{}};
    }
    // Recorded even when no wall was found: the verdict then separates a search that ruled out
    // every line from one that stopped at its limits.
    walls.naturalSearch = wallSearchRecord(start.naturalWallSearch);
    if (start.naturalThreeWall) {
        walls.naturalThree = mapvane::ClosingWall{buildingRecords(*start.naturalThreeWall)};
    }
    walls.naturalThreeSearch = wallSearchRecord(start.naturalThreeWallSearch);
    return walls;
}

mapvane::StartLocation startRecord(const MapAnalysis& map, const StartLocation& start) {
    mapvane::StartLocation record;
    record.label = start.label;
    record.clockNumber = start.clockNumber;
    record.position = point(start.x, start.y);
    if (start.mainChoke) record.mainChoke = point(*start.mainChoke);
    // The three bases are written as numbers into the list of base records, 0 standing for none.
    record.mainBase = baseNumber(map, start.mainBase);
    record.naturalBase = baseNumber(map, start.naturalBase);
    record.thirdBase = baseNumber(map, start.thirdBase);
    record.spaceInMain = start.spaceInMain;
    record.commandCentresInMain = commandCentresInMain(start);
    record.mainRegion = start.mainRegion;
    record.mainRamp = start.mainRamp;
    record.walls = wallsRecord(start);
    return record;
}

// Appends to pairs and pairRoutes together, so that the routes of a pair are found at the pair's
// own index. Keep one push to each per pass of the loop.
void addPairs(const MapAnalysis& map, PathSearch& search, const std::vector<BasePair>& pairs,
              BaseRole role, MapFigures& figures) {
    for (const auto& [first, second] : pairs) {
        Measured measured = measure(search, basePairEnds(map, *first, *second));
        mapvane::Pair pair;
        pair.kind = roleName(role);
        pair.title = pairTitle(*first, *second, role);
        pair.firstBase = baseNumber(map, first);
        pair.secondBase = baseNumber(map, second);
        pair.distances = measured.distances;
        // The measure above runs between the bases' locations; this one runs between the town hall
        // spots and needs both. It goes through pointEnds, so a spot whose cell is closed on a
        // layer is unreached there instead of falling back to an entry node.
        if (first->townHall && second->townHall) {
            pair.hallToHall =
                measureDistances(search, pointEnds(map, *first->townHall, *second->townHall));
        }
        figures.pairs.push_back(pair);
        // Moving the routes out is fine here because the distances were copied into the pair
        // before.
        figures.pairRoutes.push_back(std::move(measured.routes));
    }
}

void addStartPairs(const MapAnalysis& map, PathSearch& search, MapFigures& figures) {
    for (std::size_t i = 0; i < map.startLocations.size(); ++i) {
        // Starting at i + 1 takes each pair once and none with itself: four start locations give 3
        // + 2 + 1 = 6 pairs, and a single one gives none.
        for (std::size_t j = i + 1; j < map.startLocations.size(); ++j) {
            const StartLocation& first = *map.startLocations[i];
            const StartLocation& second = *map.startLocations[j];
            figures.startLocationPairs.push_back(
                {first.label, second.label,
                 measureDistances(search, pointEnds(map, first, second))});
        }
    }
}

// The records are filled by position, so the values must follow the order of the public fields;
// two swapped numbers of the same type would still compile.
void addStructure(const MapStructure& structure, MapFigures& figures) {
    for (const Region& region : structure.regions) {
        figures.regions.push_back(
            {region.number, region.cells, point(region.centre), region.bases});
    }
    for (const Choke& choke : structure.chokes) {
        figures.chokes.push_back({choke.number,
                                  point(choke.centre),
                                  {point(choke.ends[0]), point(choke.ends[1])},
                                  choke.width,
                                  choke.regions,
                                  choke.ramp,
                                  choke.closedByDestructibles});
    }
    for (const Ramp& ramp : structure.ramps) {
        figures.ramps.push_back({ramp.number, static_cast<int>(ramp.cells.size()), point(ramp.top),
                                 point(ramp.bottom), ramp.topLevel, ramp.bottomLevel, ramp.width,
                                 ramp.regionAbove, ramp.regionBelow});
    }
}

// Counts placed pieces, not the amounts they hold.
void countResource(int kind, ResourceCounts& counts) {
    switch (kind) {
        case MineralField:
            ++counts.minerals;
            break;
        case RichMineralField:
            ++counts.richMinerals;
            break;
        case VespeneGeyser:
            ++counts.geysers;
            break;
        case RichVespeneGeyser:
            ++counts.richGeysers;
            break;
    }
}

void addLoadFigures(const MapAnalysis& map, MapFigures& figures) {
    figures.mapName = map.mapName;
    figures.fileName = map.mapFileName;
    figures.width = map.width;
    figures.height = map.height;
    // The bounds are whole cells, the far edges being the low vertex plus the size: a low vertex
    // at (8, 12) with a playable area of 120 by 100 gives 8, 12, 128, 112.
    const int x0 = static_cast<int>(map.playableLowVertex.x);
    const int y0 = static_cast<int>(map.playableLowVertex.y);
    figures.playable = {x0, y0, x0 + map.playableWidth, y0 + map.playableHeight};
    for (const auto& resource : map.resources)
        countResource(resource->kind, figures.placedResources);
    figures.destructibleCells = static_cast<int>(map.destructibleCells.size());
    figures.openCells = map.passableCount;
    figures.summary = mapvane::Summary{map.playableWidth,
                                       map.playableHeight,
                                       static_cast<int>(map.bases.size()),
                                       map.totalMinerals,
                                       map.totalGas,
                                       map.averageOpenness,
                                       static_cast<int>(map.watchtowers.size())};
}

}  // namespace

void measureFigures(MapAnalysis& map, PathSearch& search) {
    MapFigures figures;
    addLoadFigures(map, figures);
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        // Numbers start at 1, as in baseNumber, which leaves 0 free to mean no base.
        figures.bases.push_back(baseRecord(*map.bases[i], static_cast<int>(i) + 1));
    }
    for (const auto& start : map.startLocations) {
        figures.startLocations.push_back(startRecord(map, *start));
    }
    const BasePairs pairs = basePairsOf(map);
    // Mains go in before naturals, and this order is the order of the pairs in the figures.
    addPairs(map, search, pairs.mains, Main, figures);
    addPairs(map, search, pairs.naturals, Natural, figures);
    addStartPairs(map, search, figures);
    addStructure(map.structure, figures);
    figures.startGrids = startDistanceGrids(search);
    // Replaces the map's figures as a whole, so a value stored there earlier, such as the digest
    // this pass does not fill, would be lost.
    map.figures = std::move(figures);
}

}  // namespace mapvane_internal
