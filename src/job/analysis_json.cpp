/*
 * Turns the figures of one analysed map into an ordered JSON document and writes it out as text.
 * Small writers each make the JSON value for one kind of figure, and documentOf joins them,
 * running the lists through listJson. analysisJsonText adds the check list on request and renders
 * the text, which the two writeAnalysisJson overloads send to a file or to standard output. The
 * writers share no state. Keys appear in the order the code adds them, because ordered_json keeps
 * insertion order, so moving a line in a writer moves its key in the document.
 */
#include "job/analysis_json.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace mapvane_internal {

using json = nlohmann::ordered_json;  // keys in the documented order

namespace {

// A float as the shortest decimal that reads back as the same float (63.7, not
// 63.70000076293945): JSON numbers are read as doubles, so the float's own digits
// are the honest ones.
json number(float value) {
    // The shortest form of a float fits easily: -1.1754944e-38 takes 14 characters. So to_chars
    // cannot run out of room, and its error code is not looked at.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the string is cut at written.ptr before strtod reads it.
    // An infinite or NaN value passes through here and comes out as null when the document is
    // dumped, as JSON has no such numbers.
    return json(std::strtod(std::string(text, written.ptr).c_str(), nullptr));
}

// A base number of 0 means none: null in the document.
json baseReference(int number) { return number == 0 ? json(nullptr) : json(number); }
// Region and ramp numbers likewise: 0 is none.
json structureReference(int number) { return baseReference(number); }
// Null, not "", stands for a missing text, so a reader tests for it the same way as for a missing
// base number.
json optionalText(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

// A braced list whose entries are all pairs starting with a string becomes a JSON object; the
// other writers here rely on the same rule.
json resourceJson(const mapvane::Resource& resource) {
    return {{"kind", resource.kind},
            {"x", number(resource.position.x)},
            {"y", number(resource.position.y)},
            {"amount", number(resource.amount)}};
}

json pointJson(const mapvane::Point& point) {
    return {{"x", number(point.x)}, {"y", number(point.y)}};
}

// The role is written as it stands, while an empty owner or pocketOf becomes null. The three keys
// added after the first block go last, in the order of their assignments.
json baseJson(const mapvane::Base& base) {
    json resources = json::array();
    for (const mapvane::Resource& resource : base.resources)
        resources.push_back(resourceJson(resource));
    json document = {{"number", base.number},
                     {"x", number(base.position.x)},
                     {"y", number(base.position.y)},
                     {"minerals", number(base.minerals)},
                     {"gas", number(base.gas)},
                     {"owner", optionalText(base.owner)},
                     {"role", base.role},
                     {"resources", resources}};
    // The key is written even without a town-hall spot, with null as its value, so that bases have
    // the same keys whatever they hold.
    document["townHall"] = base.townHall ? pointJson(*base.townHall) : json(nullptr);
    // Stays null unless something blocks the base; otherwise the point's object, with x and y,
    // gets cells as its third key.
    json blockedBy = nullptr;
    if (base.blockedBy) {
        blockedBy = pointJson(base.blockedBy->position);
        blockedBy["cells"] = base.blockedBy->cells;
    }
    document["blockedBy"] = blockedBy;
    document["pocketOf"] = optionalText(base.pocketOf);
    return document;
}

// Start pairs, base pairs and their hall-to-hall part share this writer, so a key added or renamed
// here changes in those places together.
json distancesJson(const mapvane::Distances& figures) {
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

json startPairJson(const mapvane::StartLocationPair& pair) {
    return {{"first", pair.first},
            {"second", pair.second},
            {"hallToHall", distancesJson(pair.hallToHall)}};
}

// Starting from json::array() makes an empty wall come out as [] and not as null.
json buildingsJson(const std::vector<mapvane::WallBuilding>& wall) {
    json buildings = json::array();
    for (const mapvane::WallBuilding& building : wall) {
        // The outer braces make one object from the three pairs, and push_back appends it to the
        // array as a single element.
        buildings.push_back({{"size", building.size},
                             {"x", number(building.centre.x)},
                             {"y", number(building.centre.y)}});
    }
    return buildings;
}

// Written whether or not a wall was found, so that a null wall can be read together with the
// verdict and the amount of searching behind it.
json wallSearchJson(const mapvane::WallSearch& search) {
    return {{"verdict", search.verdict},
            {"maxBuildings", search.maxBuildings},
            {"candidateLines", search.candidateLines},
            {"lines", search.lines},
            {"coverings", search.coverings}};
}

// A wall that was not found stays null under its key. The natural's two walls have their search
// beside them, and the main ramp has a reason instead, null when there is none.
json wallsJson(const mapvane::Walls& walls) {
    json mainRamp = nullptr;
    if (walls.mainRamp) {
        mainRamp = {{"buildings", buildingsJson(walls.mainRamp->buildings)},
                    {"closed", walls.mainRamp->closed}};
    }
    json natural = nullptr;
    if (walls.natural) {
        natural = {{"buildings", buildingsJson(walls.natural->buildings)},
                   {"gap", pointJson(walls.natural->gap)}};
    }
    json three = nullptr;
    // The doubled braces are needed: the inner pair is one key with its value, the outer pair the
    // object around it.
    if (walls.naturalThree) three = {{"buildings", buildingsJson(walls.naturalThree->buildings)}};
    return {{"mainRamp", mainRamp},
            {"natural", natural},
            {"naturalSearch", wallSearchJson(walls.naturalSearch)},
            {"naturalThree", three},
            {"naturalThreeSearch", wallSearchJson(walls.naturalThreeSearch)},
            {"mainRampReason", optionalText(walls.mainRampReason)}};
}

// Bases, region and ramp are given by number, with null for 0, so a reader looks them up in the
// document's own lists instead of finding them repeated here.
json startJson(const mapvane::StartLocation& start) {
    return {{"label", start.label},
            {"clockNumber", start.clockNumber},
            {"x", number(start.position.x)},
            {"y", number(start.position.y)},
            {"mainChoke", start.mainChoke ? pointJson(*start.mainChoke) : json(nullptr)},
            {"mainBase", baseReference(start.mainBase)},
            {"naturalBase", baseReference(start.naturalBase)},
            {"thirdBase", baseReference(start.thirdBase)},
            {"spaceInMain", start.spaceInMain},
            {"commandCentresInMain", start.commandCentresInMain},
            {"mainRegion", structureReference(start.mainRegion)},
            {"mainRamp", structureReference(start.mainRamp)},
            {"walls", wallsJson(start.walls)}};
}

json regionJson(const mapvane::Region& region) {
    return {{"number", region.number},
            {"cells", region.cells},
            {"x", number(region.centre.x)},
            {"y", number(region.centre.y)},
            {"bases", region.bases}};
}

// The ends are bare [x, y] arrays, unlike the x and y objects used for other points. Of the ramp
// only its presence is told: a choke with ramp 4 gets true, one with ramp 0 gets false.
json chokeJson(const mapvane::Choke& choke) {
    json ends = json::array();
    for (const mapvane::Point& end : choke.ends)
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

// The region above comes first, the one below second. A region numbered 0 leaves null in its
// place, so the array keeps two entries and the position still tells which side is meant.
json rampJson(const mapvane::Ramp& ramp) {
    return {{"number", ramp.number},
            {"cells", ramp.cells},
            {"top", pointJson(ramp.top)},
            {"bottom", pointJson(ramp.bottom)},
            {"topLevel", ramp.topLevel},
            {"bottomLevel", ramp.bottomLevel},
            {"width", number(ramp.width)},
            {"regions", json::array({structureReference(ramp.regionAbove),
                                     structureReference(ramp.regionBelow)})}};
}

// Applies the writer to the items in their order. An empty vector gives [], so a reader can loop
// over the list without testing for null.
template <typename Item, typename Writer>
json listJson(const std::vector<Item>& items, Writer write) {
    json list = json::array();
    for (const Item& item : items) list.push_back(write(item));
    return list;
}

// The pair's distances sit beside its bases, not in an object of their own.
json pairJson(const mapvane::Pair& pair) {
    json document = {{"kind", pair.kind},
                     {"title", pair.title},
                     {"firstBase", pair.firstBase},
                     {"secondBase", pair.secondBase}};
    // update would overwrite a key that is already there, so the names in distancesJson must stay
    // different from the four above.
    document.update(distancesJson(pair.distances));  // new keys go last, in order
    document["hallToHall"] = pair.hallToHall ? distancesJson(*pair.hallToHall) : json(nullptr);
    return document;
}

// Schema and version stand first, so a reader can tell what it has before looking further. The
// number of bases is taken from the list itself and so cannot differ from the length of "bases".
json documentOf(const MapFigures& figures) {
    const mapvane::PlayableArea& playable = figures.playable;
    const mapvane::Summary& summary = figures.summary;
    return {
        {"schema", kAnalysisJsonSchema},
        {"version", kAnalysisJsonVersion},
        {"map",
         {{"name", figures.mapName},
          {"file", figures.fileName},
          {"width", figures.width},
          {"height", figures.height},
          {"playable",
           {{"x0", playable.x0}, {"y0", playable.y0}, {"x1", playable.x1}, {"y1", playable.y1}}},
          {"sha256", optionalText(figures.sha256)}}},
        {"summary",
         {{"playableWidth", summary.playableWidth},
          {"playableHeight", summary.playableHeight},
          {"basesIdentified", figures.bases.size()},
          {"totalMinerals", number(summary.totalMinerals)},
          {"totalGas", number(summary.totalGas)},
          {"averageOpenness", number(summary.averageOpenness)},
          {"watchtowers", summary.watchtowers}}},
        {"bases", listJson(figures.bases, baseJson)},
        {"startLocations", listJson(figures.startLocations, startJson)},
        {"pairs", listJson(figures.pairs, pairJson)},
        {"startLocationPairs", listJson(figures.startLocationPairs, startPairJson)},
        {"regions", listJson(figures.regions, regionJson)},
        {"chokes", listJson(figures.chokes, chokeJson)},
        {"ramps", listJson(figures.ramps, rampJson)}};
}

json findingJson(const CheckFinding& finding) {
    return {{"x", number(finding.x)}, {"y", number(finding.y)}, {"what", finding.what}};
}

json checkJson(const MapCheck& check) {
    return {{"id", check.id},
            {"verdict", verdictName(check.verdict)},
            {"figure", check.figure},
            {"threshold", check.threshold},
            {"findings", listJson(check.findings, findingJson)}};
}

}  // namespace

// The replace handler matters: with the library's default, strict, dump would throw on a map name
// that is not valid UTF-8.
std::string analysisJsonText(const MapFigures& figures, JsonChecks checks) {
    json document = documentOf(figures);
    // Added after documentOf has filled the document, so the key goes last. With Leave the key is
    // missing altogether, not null.
    if (checks == JsonChecks::Include) document["checks"] = listJson(figures.checks, checkJson);
    // ASCII only: every other character as a \u escape, so that a name's control and
    // reordering characters stay in the document without acting on a terminal it is
    // shown on.
    return document.dump(2, ' ', true, json::error_handler_t::replace) + "\n";
}

// The whole text exists in memory before the target is touched. error is set on failure and left
// as it was on success.
bool writeAnalysisJson(const MapFigures& figures, const FileTarget& target, std::string& error,
                       JsonChecks checks) {
    std::string reason;
    if (replaceFile(target, analysisJsonText(figures, checks), reason)) return true;
    error = "could not write " + target.name + ": " + reason;
    return false;
}

bool writeAnalysisJson(const MapFigures& figures, const std::string& path, std::string& error,
                       JsonChecks checks) {
    // fileAtPath turns the path into a target, which selects the overload above and not this one
    // again.
    if (path != "-") return writeAnalysisJson(figures, fileAtPath(path), error, checks);
    const std::string text = analysisJsonText(figures, checks);
    // Both steps count: fwrite may merely fill the stream's buffer, and a full disk or closed pipe
    // then shows up in fflush. A short write already decides the result, and the flush is skipped.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) error = "could not write to standard output";
    return written;
}

}  // namespace mapvane_internal
