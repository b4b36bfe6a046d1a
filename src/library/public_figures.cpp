/*
 * Turns the figures collected from an analysed map into the public mapvane records and stores them
 * in the map's state. fillPublicFigures drives it: it gathers one MapFigures object, completes it,
 * then sends each row through the converter for its kind. The converters share no state and return
 * new records by value. Where a flag or count says that a part is absent, the record keeps its
 * default for that part.
 */
#include "job/map_figures.h"
#include "library/map_state.h"

namespace {

mapvane::Point point(float x, float y) { return mapvane::Point{x, y}; }

mapvane::Base baseRecord(const BaseFigures& base) {
    mapvane::Base record;
    record.number = base.number;
    record.position = point(base.x, base.y);
    record.minerals = base.minerals;
    record.gas = base.gas;
    record.owner = base.owner;
    record.role = base.role;
    for (const ResourceFigures& resource : base.resources) {
        record.resources.push_back({resource.kind, point(resource.x, resource.y), resource.amount});
    }
    if (base.hasTownHall) record.townHall = point(base.townHallX, base.townHallY);
    // The cell count doubles as the flag: with 0 cells no Blocker is built, with 3 one is built at
    // the given point and carries the 3.
    if (base.blockedByCells > 0) {
        record.blockedBy =
            mapvane::Blocker{point(base.blockedByX, base.blockedByY), base.blockedByCells};
    }
    record.pocketOf = base.pocketOf;
    return record;
}

std::vector<mapvane::WallBuilding> buildingRecords(const std::vector<WallBuildingFigures>& wall) {
    std::vector<mapvane::WallBuilding> buildings;
    for (const WallBuildingFigures& building : wall) {
        buildings.push_back({building.size, point(building.x, building.y)});
    }
    return buildings;
}

// The two walls are independent: either, both or neither may be filled in. The reason for the main
// ramp is copied in each case, also when there is no ramp wall.
mapvane::Walls wallsRecord(const StartFigures& start) {
    mapvane::Walls walls;
    if (start.hasRampWall) walls.mainRamp = {buildingRecords(start.rampWall), start.rampWallClosed};
    if (start.hasNaturalWall) {
        walls.natural = {buildingRecords(start.naturalWall), point(start.gapX, start.gapY)};
    }
    walls.mainRampReason = start.rampWallReason;
    return walls;
}

mapvane::StartLocation startRecord(const StartFigures& start) {
    mapvane::StartLocation record;
    record.label = start.label;
    record.clockNumber = start.clockNumber;
    record.position = point(start.x, start.y);
    if (start.hasChoke) record.mainChoke = point(start.chokeX, start.chokeY);
    record.mainBase = start.mainBase;
    record.naturalBase = start.naturalBase;
    record.thirdBase = start.thirdBase;
    record.spaceInMain = start.spaceInMain;
    record.commandCentresInMain = start.commandCentresInMain;
    record.mainRegion = start.mainRegion;
    record.mainRamp = start.mainRamp;
    record.walls = wallsRecord(start);
    return record;
}

// The values are matched by position, so their order must follow that of mapvane::Distances;
// swapping two would put one figure under another's name.
mapvane::Distances distancesRecord(const DistanceFigures& figures) {
    return mapvane::Distances{figures.air,
                              figures.ground,
                              figures.cliff,
                              figures.overlordSeconds,
                              figures.probeSeconds,
                              figures.reaperSeconds,
                              figures.overlordSecondsFaster,
                              figures.probeSecondsFaster,
                              figures.reaperSecondsFaster};
}

// The pair's own distances are spread over the record's fields, while the hall-to-hall ones go in
// as a nested Distances, set only when the row has them. A new distance figure therefore needs a
// line here and one in distancesRecord.
mapvane::Pair pairRecord(const PairRow& pair) {
    mapvane::Pair record;
    record.kind = pair.kind;
    record.title = pair.title;
    record.firstBase = pair.firstBase;
    record.secondBase = pair.secondBase;
    record.air = pair.distances.air;
    record.ground = pair.distances.ground;
    record.cliff = pair.distances.cliff;
    record.overlordSeconds = pair.distances.overlordSeconds;
    record.probeSeconds = pair.distances.probeSeconds;
    record.reaperSeconds = pair.distances.reaperSeconds;
    record.overlordSecondsFaster = pair.distances.overlordSecondsFaster;
    record.probeSecondsFaster = pair.distances.probeSecondsFaster;
    record.reaperSecondsFaster = pair.distances.reaperSecondsFaster;
    if (pair.hasHallToHall) record.hallToHall = distancesRecord(pair.hallToHall);
    return record;
}

mapvane::StartLocationPair startPairRecord(const StartPairRow& pair) {
    return mapvane::StartLocationPair{pair.first, pair.second, distancesRecord(pair.hallToHall)};
}

mapvane::Point point(const PlanePoint& at) { return point(at.x, at.y); }

// The bare name Region is the internal type here and mapvane::Region the public one; the same goes
// for Choke and Ramp below.
mapvane::Region regionRecord(const Region& region) {
    return mapvane::Region{region.number, region.cells, point(region.centre), region.bases};
}

mapvane::Choke chokeRecord(const Choke& choke) {
    return mapvane::Choke{choke.number,
                          point(choke.centre),
                          {point(choke.ends[0]), point(choke.ends[1])},
                          choke.width,
                          choke.regions,
                          choke.ramp,
                          choke.closedByDestructibles};
}

// The ramp's cell list is reduced to its length, so 12 cells become the number 12. The cast is
// needed because braces do not accept a size_t narrowed to int.
mapvane::Ramp rampRecord(const Ramp& ramp) {
    return mapvane::Ramp{ramp.number,     static_cast<int>(ramp.cells.size()),
                         point(ramp.top), point(ramp.bottom),
                         ramp.topLevel,   ramp.bottomLevel,
                         ramp.width,      ramp.regionAbove,
                         ramp.regionBelow};
}

}  // namespace

void fillPublicFigures(mapvane::Map::State& state) {
    // state.analysed.map must be set before this runs, as it is dereferenced at once.
    MapFigures figures = collectMapFigures(*state.analysed.map, state.analysed.pairs);
    addDigestAndStartPairs(*state.analysed.map, figures);
    state.summary = mapvane::Summary{
        figures.playableWidth, figures.playableHeight, static_cast<int>(figures.bases.size()),
        figures.totalMinerals, figures.totalGas,       figures.averageOpenness,
        figures.watchtowers};
    // Rows are appended, while the summary and digest are assigned, so the lists in state have to
    // be empty on entry; a second run would double them.
    for (const BaseFigures& base : figures.bases) state.bases.push_back(baseRecord(base));
    for (const StartFigures& start : figures.startLocations) {
        state.startLocations.push_back(startRecord(start));
    }
    for (const PairRow& pair : figures.pairs) state.pairs.push_back(pairRecord(pair));
    for (const StartPairRow& pair : figures.startPairs) {
        state.startLocationPairs.push_back(startPairRecord(pair));
    }
    for (const Region& region : figures.regions) state.regions.push_back(regionRecord(region));
    for (const Choke& choke : figures.chokes) state.chokes.push_back(chokeRecord(choke));
    for (const Ramp& ramp : figures.ramps) state.ramps.push_back(rampRecord(ramp));
    state.sha256 = figures.sha256;
}
