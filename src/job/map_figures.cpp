/*
 * Copies an analysed map into plain records and measures the distances between its bases and start
 * locations. Bases and start locations are flattened first, with pointers between them replaced by
 * 1-based numbers or labels, so that the records can be read without following the map's objects.
 * Base pairs are then measured through one PathQueries object shared by both roles. The digest and
 * the start-to-start distances are added by a separate call on the same figures, so callers that
 * don't need them don't pay for them.
 */
#include "job/map_figures.h"

#include <memory>

#include "analysis/hall_distances.h"
#include "analysis/path_queries.h"
#include "analysis/summary_figures.h"
#include "job/map_file_digest.h"
#include "model/map_analysis.h"

namespace {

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

// Kinds outside the four cases are left uncounted, although kindName still gives them a name,
// "unknown".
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

// Turns a pointer into the base's 1-based place in map.bases, the same number baseFigures is
// given, so references between records match. A null pointer matches no entry and gives 0, which
// stands for none. The search is linear and compares identity, not position.
int baseNumber(const MapAnalysis& map, const Base* base) {
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        if (map.bases[i].get() == base) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Flattens one base. The caller supplies the number, which has to be the base's index plus one to
// agree with baseNumber. Optional parts are copied only when present; otherwise the record keeps
// its defaults, such as an empty owner or a zero town-hall position.
BaseFigures baseFigures(const Base& base, int number) {
    BaseFigures figures;
    figures.number = number;
    figures.x = base.location.x;
    figures.y = base.location.y;
    for (const Resource* resource : base.resourceList) {
        figures.resources.push_back(
            {kindName(resource->kind), resource->x, resource->y, resource->amount});
        // The same loop fills the list, the counts and the two sums, so the three describe the
        // same resources. Rich kinds are counted apart, but their amounts join the same gas or
        // mineral sum as the plain ones.
        countResource(resource->kind, figures.counts);
        (isGeyserKind(resource->kind) ? figures.gas : figures.minerals) += resource->amount;
    }
    if (base.owner) figures.owner = base.owner->label;
    if (base.pocketOf) figures.pocketOf = base.pocketOf->label;
    figures.role = baseRoleName(base.role);
    figures.hasTownHall = base.hasTownHall;
    if (base.hasTownHall) {
        figures.townHallX = base.townHall.x;
        figures.townHallY = base.townHall.y;
    }
    figures.blockedByCells = base.blockedByCells;
    // The centre means something only when at least one cell blocks the spot; otherwise the record
    // keeps 0, 0.
    if (base.blockedByCells > 0) {
        figures.blockedByX = base.blockedByCentre.x;
        figures.blockedByY = base.blockedByCentre.y;
    }
    return figures;
}

WallSearchFigures wallSearchFigures(const WallSearch& search) {
    // Indexed by the numeric value of the search's verdict, so the order here has to follow that
    // enum, and a new verdict needs its text added at the matching place.
    const char* verdicts[] = {"not searched", "found", "none", "stopped"};
    return {verdicts[static_cast<int>(search.verdict)], search.maxBuildings, search.candidateLines,
            search.lines, search.coverings};
}

// Flattens one start location. It needs the map only to turn the three base pointers into numbers.
// Each wall is copied as a flag plus its list of buildings, so readers should test the flag rather
// than infer the result from the list.
StartFigures startFigures(const MapAnalysis& map, const StartLocation& start) {
    StartFigures figures;
    figures.label = start.label;
    figures.clockNumber = start.clockNumber;
    figures.x = start.x;
    figures.y = start.y;
    figures.hasChoke = hasMainChoke(start);
    // Choke coordinates are copied only when there is a choke, so 0, 0 in the record is not a
    // position unless hasChoke is set.
    if (figures.hasChoke) {
        figures.chokeX = start.mainChoke.x;
        figures.chokeY = start.mainChoke.y;
    }
    figures.mainBase = baseNumber(map, start.mainBase);
    figures.naturalBase = baseNumber(map, start.naturalBase);
    figures.thirdBase = baseNumber(map, start.thirdBase);
    figures.spaceInMain = start.spaceInMain;
    figures.commandCentresInMain = commandCentresInMain(start);
    figures.mainRegion = start.mainRegion;
    figures.mainRamp = start.mainRamp;
    figures.hasRampWall = start.mainRampWall.found;
    figures.rampWallClosed = start.mainRampWall.closed;
    figures.rampWallReason = start.mainRampWall.reason;
    for (const WallBuilding& building : start.mainRampWall.buildings) {
        figures.rampWall.push_back({building.size, building.centre.x, building.centre.y});
    }
    figures.hasNaturalWall = start.naturalWall.found;
    for (const WallBuilding& building : start.naturalWall.buildings) {
        figures.naturalWall.push_back({building.size, building.centre.x, building.centre.y});
    }
    // The gap is copied whether or not a wall was found; hasNaturalWall tells whether it applies.
    figures.gapX = start.naturalWall.gap.x;
    figures.gapY = start.naturalWall.gap.y;
    figures.naturalWallSearch = wallSearchFigures(start.naturalWallSearch);
    figures.hasNaturalThreeWall = start.naturalThreeWall.found;
    for (const WallBuilding& building : start.naturalThreeWall.buildings) {
        figures.naturalThreeWall.push_back({building.size, building.centre.x, building.centre.y});
    }
    figures.naturalThreeWallSearch = wallSearchFigures(start.naturalThreeWallSearch);
    return figures;
}

DistanceFigures distanceFigures(const PairFigures& measured) {
    // Filled by position, so these six values must keep the order of the first six fields of
    // DistanceFigures. Each unit has its own path: the overlord's time comes from the air
    // distance, the probe's from the ground distance and the reaper's from the cliff distance.
    DistanceFigures figures{measured.air,
                            measured.ground,
                            measured.cliff,
                            overlordSeconds(measured.air),
                            probeSeconds(measured.ground),
                            reaperSeconds(measured.cliff)};
    // The Faster times are derived from the Normal ones just computed, so the two sets can't drift
    // apart.
    figures.overlordSecondsFaster = fasterSeconds(figures.overlordSeconds);
    figures.probeSecondsFaster = fasterSeconds(figures.probeSeconds);
    figures.reaperSecondsFaster = fasterSeconds(figures.reaperSeconds);
    return figures;
}

// Starting j at i + 1 gives each pair once and never pairs a start location with itself: three
// start locations give (0,1), (0,2) and (1,2).
void addStartPairs(const PathQueries& queries, std::vector<StartPairRow>& rows) {
    const MapAnalysis& map = queries.map();
    for (std::size_t i = 0; i < map.startLocations.size(); ++i) {
        for (std::size_t j = i + 1; j < map.startLocations.size(); ++j) {
            const StartLocation& first = *map.startLocations[i];
            const StartLocation& second = *map.startLocations[j];
            rows.push_back({first.label, second.label,
                            distanceFigures(measureBetween(queries, first, second))});
        }
    }
}

// Appends one row per pair, keeping the order of the given list. The role sets both the kind, by
// which closestPair later selects rows, and the wording of the title. Owners are optional, and a
// base without one leaves the name empty.
void addPairs(const PathQueries& queries, const std::vector<BasePair>& pairs, BaseRole role,
              std::vector<PairRow>& rows) {
    const MapAnalysis& map = queries.map();
    for (const BasePair& pair : pairs) {
        const PairFigures measured = measurePair(queries, *pair.first, *pair.second);
        PairRow row;
        row.kind = baseRoleName(role);
        row.title = pairTitle(*pair.first, *pair.second, role);
        row.firstBase = baseNumber(map, pair.first);
        row.secondBase = baseNumber(map, pair.second);
        if (pair.first->owner) row.firstOwner = pair.first->owner->label;
        if (pair.second->owner) row.secondOwner = pair.second->owner->label;
        row.distances = distanceFigures(measured);
        PairFigures halls;
        // The hall figures are converted only when the measurement reports success; otherwise
        // hallToHall keeps its zeros, which must not be read as a distance.
        row.hasHallToHall = measureHallToHall(queries, *pair.first, *pair.second, halls);
        if (row.hasHallToHall) row.hallToHall = distanceFigures(halls);
        rows.push_back(row);
    }
}

}  // namespace

MapFigures collectMapFigures(MapAnalysis& map, const BasePairs& pairs) {
    MapFigures figures;
    figures.mapName = map.mapName;
    figures.fileName = map.mapFileName;
    figures.playableWidth = map.playableWidth;
    figures.playableHeight = map.playableHeight;
    figures.totalMinerals = map.totalMinerals;
    figures.totalGas = map.totalGas;
    figures.averageOpenness = map.averageOpenness;
    figures.watchtowers = static_cast<int>(map.watchtowers.size());
    // Runs over the map's whole resource list, not over the bases, so resources that joined no
    // base are counted as well.
    for (const auto& resource : map.resources)
        countResource(resource->kind, figures.placedResources);
    figures.destructibleCells = static_cast<int>(map.destructibleCells.size());
    figures.openCells = map.passableCount;
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        figures.bases.push_back(baseFigures(*map.bases[i], static_cast<int>(i) + 1));
    }
    for (const auto& start : map.startLocations) {
        figures.startLocations.push_back(startFigures(map, *start));
    }
    const PathQueries queries(map);
    // Mains go before naturals because the rows are promised in that order, and both calls append
    // to the same list.
    addPairs(queries, pairs.mains, Main, figures.pairs);
    addPairs(queries, pairs.naturals, Natural, figures.pairs);
    // The upper bounds are the low vertex plus the playable size, and so lie one past the last
    // cell: a low x of 10 with a width of 100 gives x0 = 10 and x1 = 110.
    figures.frame = {map.width,
                     map.height,
                     static_cast<int>(map.playableLowVertex.x),
                     static_cast<int>(map.playableLowVertex.y),
                     static_cast<int>(map.playableLowVertex.x) + map.playableWidth,
                     static_cast<int>(map.playableLowVertex.y) + map.playableHeight};
    figures.regions = map.structure.regions;
    figures.chokes = map.structure.chokes;
    figures.ramps = map.structure.ramps;
    return figures;
}

// Completes figures already made by collectMapFigures for the same map. Start pairs are appended,
// so a second call on the same figures would list them twice.
void addDigestAndStartPairs(MapAnalysis& map, MapFigures& figures) {
    figures.sha256 = mapFileSha256(map.mapDirectory + map.mapFileName);
    addStartPairs(PathQueries(map), figures.startPairs);
}

// The result points into figures.pairs, so it is valid only while figures lives and that vector is
// left unchanged.
const PairRow* closestPair(const MapFigures& figures, const std::string& kind) {
    const PairRow* closest = nullptr;
    for (const PairRow& row : figures.pairs) {
        // The strict comparison keeps the earlier row on a tie: ground distances 120, 95, 95 give
        // the second row.
        if (row.kind == kind && (!closest || row.distances.ground < closest->distances.ground))
            closest = &row;
    }
    return closest;
}

const char* baseRoleName(BaseRole role) {
    switch (role) {
        case Main:
            return "main";
        case Natural:
            return "natural";
        case Third:
            return "third";
        default:
            return "none";
    }
}
