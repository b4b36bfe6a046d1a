#include "job/analysis_json.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;  // keys in the documented order

namespace {

// A float as the shortest decimal that reads back as the same float (63.7, not
// 63.70000076293945): JSON numbers are read as doubles, so the float's own digits
// are the honest ones.
json number(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return json(std::strtod(std::string(text, written.ptr).c_str(), nullptr));
}

// A base number of 0 means none: null in the document.
json baseReference(int number) { return number == 0 ? json(nullptr) : json(number); }
// Region and ramp numbers likewise: 0 is none.
json structureReference(int number) { return baseReference(number); }
json optionalText(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

json resourceJson(const ResourceFigures& resource) {
    return {{"kind", resource.kind},
            {"x", number(resource.x)},
            {"y", number(resource.y)},
            {"amount", number(resource.amount)}};
}

json pointJson(float x, float y) { return {{"x", number(x)}, {"y", number(y)}}; }

json baseJson(const BaseFigures& base) {
    json resources = json::array();
    for (const ResourceFigures& resource : base.resources)
        resources.push_back(resourceJson(resource));
    json document = {{"number", base.number},   {"x", number(base.x)},
                     {"y", number(base.y)},     {"minerals", number(base.minerals)},
                     {"gas", number(base.gas)}, {"owner", optionalText(base.owner)},
                     {"role", base.role},       {"resources", resources}};
    document["townHall"] =
        base.hasTownHall ? pointJson(base.townHallX, base.townHallY) : json(nullptr);
    json blockedBy = nullptr;
    if (base.blockedByCells > 0) {
        blockedBy = pointJson(base.blockedByX, base.blockedByY);
        blockedBy["cells"] = base.blockedByCells;
    }
    document["blockedBy"] = blockedBy;
    document["pocketOf"] = optionalText(base.pocketOf);
    return document;
}

json distancesJson(const DistanceFigures& figures) {
    return {{"air", number(figures.air)},
            {"ground", number(figures.ground)},
            {"cliff", number(figures.cliff)},
            {"overlordSeconds", number(figures.overlordSeconds)},
            {"probeSeconds", number(figures.probeSeconds)},
            {"reaperSeconds", number(figures.reaperSeconds)},
            {"overlordSecondsFaster", number(figures.overlordSecondsFaster)},
            {"probeSecondsFaster", number(figures.probeSecondsFaster)},
            {"reaperSecondsFaster", number(figures.reaperSecondsFaster)}};
}

json startPairJson(const StartPairRow& pair) {
    return {{"first", pair.first},
            {"second", pair.second},
            {"hallToHall", distancesJson(pair.hallToHall)}};
}

json buildingsJson(const std::vector<WallBuildingFigures>& wall) {
    json buildings = json::array();
    for (const WallBuildingFigures& building : wall) {
        buildings.push_back(
            {{"size", building.size}, {"x", number(building.x)}, {"y", number(building.y)}});
    }
    return buildings;
}

json wallSearchJson(const WallSearchFigures& search) {
    return {{"verdict", search.verdict},
            {"maxBuildings", search.maxBuildings},
            {"candidateLines", search.candidateLines},
            {"lines", search.lines},
            {"coverings", search.coverings}};
}

json wallsJson(const StartFigures& start) {
    json mainRamp = nullptr;
    if (start.hasRampWall)
        mainRamp = {{"buildings", buildingsJson(start.rampWall)}, {"closed", start.rampWallClosed}};
    json natural = nullptr;
    if (start.hasNaturalWall) {
        natural = {{"buildings", buildingsJson(start.naturalWall)},
                   {"gap", pointJson(start.gapX, start.gapY)}};
    }
    json three = nullptr;
    if (start.hasNaturalThreeWall) three = {{"buildings", buildingsJson(start.naturalThreeWall)}};
    return {{"mainRamp", mainRamp},
            {"natural", natural},
            {"naturalSearch", wallSearchJson(start.naturalWallSearch)},
            {"naturalThree", three},
            {"naturalThreeSearch", wallSearchJson(start.naturalThreeWallSearch)},
            {"mainRampReason", optionalText(start.rampWallReason)}};
}

json startJson(const StartFigures& start) {
    json choke = nullptr;
    if (start.hasChoke) choke = {{"x", number(start.chokeX)}, {"y", number(start.chokeY)}};
    return {{"label", start.label},
            {"clockNumber", start.clockNumber},
            {"x", number(start.x)},
            {"y", number(start.y)},
            {"mainChoke", choke},
            {"mainBase", baseReference(start.mainBase)},
            {"naturalBase", baseReference(start.naturalBase)},
            {"thirdBase", baseReference(start.thirdBase)},
            {"spaceInMain", start.spaceInMain},
            {"commandCentresInMain", start.commandCentresInMain},
            {"mainRegion", structureReference(start.mainRegion)},
            {"mainRamp", structureReference(start.mainRamp)},
            {"walls", wallsJson(start)}};
}

json pointJson(const PlanePoint& point) { return {{"x", number(point.x)}, {"y", number(point.y)}}; }

json regionJson(const Region& region) {
    return {{"number", region.number},
            {"cells", region.cells},
            {"x", number(region.centre.x)},
            {"y", number(region.centre.y)},
            {"bases", region.bases}};
}

json chokeJson(const Choke& choke) {
    json ends = json::array();
    for (const PlanePoint& end : choke.ends)
        ends.push_back(json::array({number(end.x), number(end.y)}));
    return {{"number", choke.number},
            {"x", number(choke.centre.x)},
            {"y", number(choke.centre.y)},
            {"ends", ends},
            {"width", number(choke.width)},
            {"regions", json::array({choke.regions[0], choke.regions[1]})},
            {"ramp", choke.ramp != 0},
            {"closedByDestructibles", choke.closedByDestructibles}};
}

json rampJson(const Ramp& ramp) {
    return {{"number", ramp.number},
            {"cells", ramp.cells.size()},
            {"top", pointJson(ramp.top)},
            {"bottom", pointJson(ramp.bottom)},
            {"topLevel", ramp.topLevel},
            {"bottomLevel", ramp.bottomLevel},
            {"width", number(ramp.width)},
            {"regions", json::array({structureReference(ramp.regionAbove),
                                     structureReference(ramp.regionBelow)})}};
}

template <typename Item, typename Writer>
json listJson(const std::vector<Item>& items, Writer write) {
    json list = json::array();
    for (const Item& item : items) list.push_back(write(item));
    return list;
}

// The pair's distances sit beside its bases, not in an object of their own.
json pairJson(const PairRow& pair) {
    json document = {{"kind", pair.kind},
                     {"title", pair.title},
                     {"firstBase", pair.firstBase},
                     {"secondBase", pair.secondBase}};
    document.update(distancesJson(pair.distances));  // new keys go last, in order
    document["hallToHall"] = pair.hasHallToHall ? distancesJson(pair.hallToHall) : json(nullptr);
    return document;
}

json documentOf(const MapFigures& figures) {
    json bases = json::array();
    for (const BaseFigures& base : figures.bases) bases.push_back(baseJson(base));
    json starts = json::array();
    for (const StartFigures& start : figures.startLocations) starts.push_back(startJson(start));
    json pairs = json::array();
    for (const PairRow& pair : figures.pairs) pairs.push_back(pairJson(pair));
    json startPairs = json::array();
    for (const StartPairRow& pair : figures.startPairs) startPairs.push_back(startPairJson(pair));
    return {{"schema", kAnalysisJsonSchema},
            {"version", kAnalysisJsonVersion},
            {"map",
             {{"name", figures.mapName},
              {"file", figures.fileName},
              {"width", figures.frame.width},
              {"height", figures.frame.height},
              {"playable",
               {{"x0", figures.frame.x0},
                {"y0", figures.frame.y0},
                {"x1", figures.frame.x1},
                {"y1", figures.frame.y1}}},
              {"sha256", optionalText(figures.sha256)}}},
            {"summary",
             {{"playableWidth", figures.playableWidth},
              {"playableHeight", figures.playableHeight},
              {"basesIdentified", figures.bases.size()},
              {"totalMinerals", number(figures.totalMinerals)},
              {"totalGas", number(figures.totalGas)},
              {"averageOpenness", number(figures.averageOpenness)},
              {"watchtowers", figures.watchtowers}}},
            {"bases", bases},
            {"startLocations", starts},
            {"pairs", pairs},
            {"startLocationPairs", startPairs},
            {"regions", listJson(figures.regions, regionJson)},
            {"chokes", listJson(figures.chokes, chokeJson)},
            {"ramps", listJson(figures.ramps, rampJson)}};
}

}  // namespace

std::string analysisJsonText(const MapFigures& figures) {
    return documentOf(figures).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool writeAnalysisJson(const MapFigures& figures, const std::string& path, std::string& error) {
    const std::string text = analysisJsonText(figures);
    if (path == "-") {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                             std::fflush(stdout) == 0;
        if (!written) error = "could not write to standard output";
        return written;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) error = "could not write " + path;
    return static_cast<bool>(file);
}
