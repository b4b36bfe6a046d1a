// The map maker's check on small hand-built maps where each rule passes and where it
// fails: a symmetric field of two starts, resources, rocks and towers, broken one
// object or one patch of cells at a time; an enclosed pocket; the figures' rules on
// figures filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/map_checks.h"
#include "analysis/shortest_paths.h"
#include "hand_built_map.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 40 x 30 cells: everything at (px, py) has its image at (39 - px, 29 - py), half a
// turn about the playable area's centre.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The mapping is its own inverse: column 5 goes to 34 and 34 back to 5. Because the width is even,
// no column is its own image, so an object and its partner never share a cell.
int imageX(int px) { return kWidth - 1 - px; }
int imageY(int py) { return kHeight - 1 - py; }

// A rock is recorded one cell at a time, as the value that fromPlayableCell gives for the
// hand-built frame, not as a playable (px, py) pair. A footprint of 2 x 2 therefore takes four
// calls.
void addRockCell(MapAnalysis& map, int px, int py) {
    map.destructibleCells.push_back(fromPlayableCell(kHandBuiltFrame, px, py));
}

void addTower(MapAnalysis& map, int px, int py) {
    auto tower = std::make_unique<Watchtower>();
    // The cast assigns just the MapPoint part of the new tower; its other members keep what
    // make_unique gave them.
    static_cast<MapPoint&>(*tower) = cellCentre(px, py);
    map.watchtowers.push_back(std::move(tower));
}

// Each object at (px, py) and at its image, the second half placed by `image`.
struct SymmetricField {
    std::unique_ptr<MapAnalysis> map = makeOpenMap(kWidth, kHeight);
    SymmetricField() {
        // The order of the halves is relied on by the cases below. With the plain half first,
        // resources are field, geyser, image field, image geyser, so index 2 is the image field.
        // Likewise startLocations[1] and the last watchtower belong to the image half, and the
        // first four rock cells to the plain one.
        for (const bool image : {false, true}) {
            const auto x = [image](int px) { return image ? imageX(px) : px; };
            const auto y = [image](int py) { return image ? imageY(py) : py; };
            addStartLocation(*map, x(5), y(5));
            addResource(*map, x(8), y(5), MineralField, 1800.0f);
            addResource(*map, x(5), y(9), VespeneGeyser, 2250.0f);
            addTower(*map, x(20), y(5));
            // One rock covers columns 12 and 13 and rows 10 and 11. Its image is filled from the
            // far corner, columns 27 then 26 and rows 19 then 18, which covers the mirrored 2 x 2
            // block.
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 2; ++dy) addRockCell(*map, x(12 + dx), y(10 + dy));
            }
        }
    }
};

// The mineral field of the second half: the object the cases move.
Resource& imageField(MapAnalysis& map) { return *map.resources[2]; }

// Taking a MapPoint reference lets one helper move a resource or a start location. Only the
// position is overwritten, so a moved field keeps its amount and fails for its place alone.
void moveTo(MapPoint& point, int px, int py) { point = cellCentre(px, py); }

// With side 3 the blocked cells are columns 10 to 12 and rows 20 to 22, centred on (11, 21), where
// the case expects its finding. The image cells, columns 27 to 29 and rows 7 to 9, stay open,
// which is what breaks the symmetry.
void blockOnOneSide(MapAnalysis& map, int side) {
    for (int px = 10; px < 10 + side; ++px) {
        for (int py = 20; py < 20 + side; ++py) map.setAllLayersCell(px, py, 0);
    }
}

struct SymmetryCase {
    const char* name;
    // Applied to a freshly built SymmetricField, so a change may rely on the order in which the
    // constructor added its objects and need not undo anything.
    std::function<void(MapAnalysis&)> change;
    Verdict verdict;
    int nearX, nearY;  // a playable cell a finding lies within 2 cells of; -1: no finding
};

// Moves of one and three cells fall on either side of the position tolerance. Where an object is
// changed or removed, the expected cell may be the untouched partner's: the altered amount is
// looked for at (8, 5), not at the image. In the last case the second start moves from column 34
// to 30, so the half turn sends the field in column 8 to 27, four cells from the one standing in
// 31.
const std::vector<SymmetryCase> kSymmetryCases = {
    {"symmetric", [](MapAnalysis&) {}, Verdict::Pass, -1, -1},
    {"a field one cell off its image, as map makers shift a footprint",
     [](MapAnalysis& map) { moveTo(imageField(map), imageX(8) + 1, imageY(5)); }, Verdict::Pass, -1,
     -1},
    {"a field moved three cells",
     [](MapAnalysis& map) { moveTo(imageField(map), imageX(8), imageY(5) - 3); }, Verdict::Fail,
     imageX(8), imageY(5) - 3},
    {"a field of another amount at the image",
     [](MapAnalysis& map) { imageField(map).amount = 900.0f; }, Verdict::Fail, 8, 5},
    {"a rock missing on one side", [](MapAnalysis& map) { map.destructibleCells.resize(4); },
     Verdict::Fail, 12, 10},
    {"a watchtower without a partner", [](MapAnalysis& map) { map.watchtowers.pop_back(); },
     Verdict::Fail, 20, 5},
    {"a patch of 3 x 3 blocked cells on one side", [](MapAnalysis& map) { blockOnOneSide(map, 3); },
     Verdict::Warn, 11, 21},
    {"two blocked cells on one side, below the threshold",
     [](MapAnalysis& map) { map.setAllLayersCell(10, 20, 0), map.setAllLayersCell(11, 20, 0); },
     Verdict::Pass, -1, -1},
    // Half a turn about their midpoint swaps any two start locations: the objects,
    // placed about the old centre, fail.
    {"a start location off its image",
     [](MapAnalysis& map) { moveTo(*map.startLocations[1], imageX(5) - 4, imageY(5)); },
     Verdict::Fail, 8, 5},
};

// The larger of the two axis distances counts, so "within 2 cells" is a square, not a circle: a
// finding 2 off in x and 2 off in y is at distance 2. The cell goes through cellCentre first, so
// both points are in the map's coordinates and not in playable cells.
float distanceToCell(const CheckFinding& finding, int px, int py) {
    const MapPoint cell = cellCentre(px, py);
    return std::max(std::fabs(finding.x - cell.x), std::fabs(finding.y - cell.y));
}

TEST(SymmetryCheck, JudgesTheObjectsByTheStartLocationsSymmetryAndWarnsOfCellsAlone) {
    for (const SymmetryCase& test : kSymmetryCases) {
        SCOPED_TRACE(test.name);
        // Built anew for each case, since the change alters the map in place.
        SymmetricField field;
        test.change(*field.map);
        const MapCheck check = checkSymmetry(*field.map, checkThresholdsOf(*field.map));
        EXPECT_EQ(check.id, "symmetry");
        EXPECT_EQ(check.verdict, test.verdict) << check.figure;
        // A negative nearX demands that there are no findings at all, not merely none near a cell.
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        if (test.nearX < 0) {
            EXPECT_TRUE(check.findings.empty()) << check.findings.front().what;
            continue;
        }
        // An assertion is needed here because the failure message further down reads front(). When
        // it fails it ends the whole test, so the remaining cases do not run.
        ASSERT_FALSE(check.findings.empty());
        bool near = false;
        for (const CheckFinding& finding : check.findings)
            near = near || distanceToCell(finding, test.nearX, test.nearY) <= 2.0f;
        EXPECT_TRUE(near) << check.findings.front().what << " at " << check.findings.front().x
                          << ", " << check.findings.front().y;
    }
}

TEST(SymmetryCheck, FindsEveryTransformThatMapsTheStartsAndKeepsThoseTheObjectsFollow) {
    SymmetricField field;
    // Two starts on a diagonal of a centred frame: the half turn and the mirror in the
    // other diagonal swap them; only the half turn carries the rest of the field.
    std::vector<std::string> names;
    for (const Symmetry& symmetry : startSymmetries(*field.map, 1.0f))
        names.push_back(symmetryName(symmetry.kind));
    EXPECT_EQ(names.front(), "180°");
    const std::vector<Symmetry> kept = objectSymmetries(*field.map, 1.0f);
    // The size is asserted before front() is read. More than one entry would mean that a transform
    // the field does not follow had been kept.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().kind, SymmetryKind::Rotate180);
    // The centre lies on the edge between cells, not on a cell: columns 5 and 34 have their
    // centres at 5.5 and 34.5, which average 20, half the width. The frame's left and bottom
    // offsets are added because the centre is given in map coordinates.
    EXPECT_FLOAT_EQ(kept.front().centreX, kHandBuiltLeft + kWidth / 2.0f);
    EXPECT_FLOAT_EQ(kept.front().centreY, kHandBuiltBottom + kHeight / 2.0f);
}

// A ring of blocked cells around a 7-cell pocket; `minedGap` leaves one cell of the
// ring open but to resources, as a mineral wall does.
std::unique_ptr<MapAnalysis> pocketMap(bool pocket, bool minedGap) {
    auto map = makeOpenMap(kWidth, kHeight);
    addStartLocation(*map, 5, 5);
    addStartLocation(*map, imageX(5), imageY(5));
    // The block is 9 x 3 cells, columns 19 to 27 and rows 14 to 16. Leaving out columns 20 to 26
    // of row 15 keeps 7 cells open and blocks the 20 around them, corners included, so no diagonal
    // step leads in.
    if (pocket) {
        for (int px = 19; px <= 27; ++px) {
            for (int py = 14; py <= 16; ++py) {
                const bool inside = py == 15 && px >= 20 && px <= 26;
                if (!inside) map->setAllLayersCell(px, py, 0);
            }
        }
        if (minedGap) {
            map->setAllLayersCell(19, 15, 0);
            // The gap is the west end of the ring, next to the pocket's first cell (20, 15).
            // Opening this one layer keeps the pocket shut to ordinary walking while a path exists
            // once resources are ignored.
            map->setLayerCell(19, 15, GroundThroughResources, 1);
        }
    }
    // Graphs are built after the last cell is set, so that they take in the ring and the gap.
    buildGraphs(*map);
    return map;
}

TEST(UnreachableCheck, NamesAPocketWithItsSizeAndWhetherMiningOpensIt) {
    // The map is a temporary destroyed at the end of this statement, while the check is read
    // afterwards. A MapCheck must therefore own what it reports and not point into the map.
    const MapCheck open = checkUnreachable(*pocketMap(false, false));
    EXPECT_EQ(open.verdict, Verdict::Pass);
    EXPECT_TRUE(open.findings.empty());

    const MapCheck enclosed = checkUnreachable(*pocketMap(true, false));
    EXPECT_EQ(enclosed.verdict, Verdict::Warn);
    ASSERT_EQ(enclosed.findings.size(), 1u);
    EXPECT_EQ(enclosed.findings[0].what, "7-cell pocket enclosed: no walk leads in");
    // The pocket spans columns 20 to 26 of row 15, so its middle cell is (23, 15); the finding has
    // to stand there and not at an end of the pocket.
    EXPECT_LE(distanceToCell(enclosed.findings[0], 23, 15), 0.5f);

    const MapCheck mined = checkUnreachable(*pocketMap(true, true));
    ASSERT_EQ(mined.findings.size(), 1u);
    EXPECT_EQ(mined.findings[0].what, "7-cell pocket that opens once its minerals are mined");
}

TEST(MapSizeCheck, WarnsOfALongSideAndFailsOnTooManyLevels) {
    // The sides 150 and 170 fall on either side of the default limit for a long side. The height
    // stays at 40, so the width alone decides the verdict.
    EXPECT_EQ(checkMapSize(*makeOpenMap(150, 40), CheckThresholds{}).verdict, Verdict::Pass);
    EXPECT_EQ(checkMapSize(*makeOpenMap(170, 40), CheckThresholds{}).verdict, Verdict::Warn);
    auto terraced = makeOpenMap(60, 20);
    // Cliff levels belong to cell corners, not cells: 60 x 20 cells have 61 x 21 corners, hence
    // the inclusive bounds and the row stride of 61. The division gives levels 0 to 5 over ten
    // columns each and 6 on the last column of corners alone; the expected figure is still 6
    // levels.
    for (int vy = 0; vy <= 20; ++vy) {
        for (int vx = 0; vx <= 60; ++vx)
            terraced->cliffLevels[static_cast<std::size_t>(vx + vy * 61)] =
                static_cast<std::uint8_t>(vx / 10);
    }
    const MapCheck levels = checkMapSize(*terraced, CheckThresholds{});
    EXPECT_EQ(levels.verdict, Verdict::Fail) << levels.figure;
    EXPECT_NE(levels.figure.find("6 height levels"), std::string::npos) << levels.figure;
}

// The position is left at its default, since the cases built with this helper differ in kinds,
// counts and amounts and not in where the resources stand.
mapvane::Resource resource(const char* kind, float amount) { return {kind, {}, amount}; }

struct BaseCase {
    const char* name;
    int minerals, richMinerals, geysers;
    float oddAmount;  // one mineral field holds this instead; 0: none
    Verdict verdict;
};

// Each warning row departs from the first row in one respect. The mixed row still has eight fields
// and two geysers, so its count is a standard one and the mix alone must draw the warning.
const std::vector<BaseCase> kBaseCases = {
    {"8 fields and 2 geysers", 8, 0, 2, 0.0f, Verdict::Pass},
    {"6 rich fields and 2 geysers", 0, 6, 2, 0.0f, Verdict::Pass},
    {"a field of 2010's default amount", 8, 0, 2, 1500.0f, Verdict::Pass},
    {"7 fields", 7, 0, 2, 0.0f, Verdict::Warn},
    {"one geyser", 8, 0, 1, 0.0f, Verdict::Warn},
    {"rich and plain fields mixed", 4, 4, 2, 0.0f, Verdict::Warn},
    {"a field of an amount no package gives", 8, 0, 2, 1234.0f, Verdict::Warn},
};

TEST(ResourcesCheck, PassesTheStandardSetsAtTheDefaultAmountsOnly) {
    for (const BaseCase& test : kBaseCases) {
        SCOPED_TRACE(test.name);
        auto map = makeOpenMap(kWidth, kHeight);
        mapvane::Base base;
        base.number = 1;
        for (int i = 0; i < test.minerals; ++i) base.resources.push_back(resource("mineral", 1800));
        for (int i = 0; i < test.richMinerals; ++i)
            base.resources.push_back(resource("richMineral", 900));
        for (int i = 0; i < test.geysers; ++i) base.resources.push_back(resource("geyser", 2250));
        // Minerals are added first, so the front resource is a plain mineral field in both rows
        // that set an odd amount. The other seven fields keep 1800, which shows that a single odd
        // field is enough to warn.
        if (test.oddAmount > 0.0f) base.resources.front().amount = test.oddAmount;
        map->figures.bases.push_back(base);
        EXPECT_EQ(checkResources(*map).verdict, test.verdict);
    }
}

TEST(BasesCheck, WarnsOfACountTheStartsDoNotDivideAndOfTooFewPerPlayer) {
    struct Case {
        int bases;
        Verdict verdict;
    };
    // With two starts, 14 bases make 7 per player and pass. A count of 15 does not divide by two;
    // 10 divides evenly but leaves only 5 each; 0 is a failure and not a warning.
    for (const Case test : {Case{14, Verdict::Pass}, Case{15, Verdict::Warn},
                            Case{10, Verdict::Warn}, Case{0, Verdict::Fail}}) {
        SCOPED_TRACE(test.bases);
        auto map = makeOpenMap(kWidth, kHeight);
        // Only the number of start locations matters here, so they stay default-constructed.
        map->figures.startLocations.resize(2);
        for (int i = 0; i < test.bases; ++i) {
            mapvane::Base base;
            base.number = i + 1;
            // Every base gets the same hall position: the verdicts expected here follow from the
            // counts, not from the layout.
            base.townHall = mapvane::Point{10.0f, 10.0f};
            map->figures.bases.push_back(base);
        }
        EXPECT_EQ(checkBases(*map, CheckThresholds{}).verdict, test.verdict);
    }
}

// The natural-wall rule per start location: the three-building wall and the
// one-cell wall, given per start.
TEST(NaturalWallCheck, FailsWhenOnlySomeNaturalsCloseAndWarnsWhenNoneDoes) {
    struct Case {
        const char* name;
        // One entry per start location, so the length of the list also sets how many starts the
        // map has.
        std::vector<bool> three;
        Verdict verdict;
    };
    const std::vector<Case> cases = {{"every natural closes", {true, true}, Verdict::Pass},
                                     {"one of two closes", {true, false}, Verdict::Fail},
                                     {"none closes", {false, false}, Verdict::Warn}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto map = makeOpenMap(kWidth, kHeight);
        for (const bool three : test.three) {
            mapvane::StartLocation start;
            start.label = "start";
            // A start whose natural cannot be closed leaves naturalThree unset; a default
            // ClosingWall is enough to mark the wall as found. The one-cell wall is set for every
            // start, so the verdict turns on the three-building wall.
            if (three) start.walls.naturalThree = mapvane::ClosingWall{};
            start.walls.natural = mapvane::NaturalWall{};
            map->figures.startLocations.push_back(start);
        }
        EXPECT_EQ(checkNaturalWall(*map).verdict, test.verdict);
    }
}

TEST(SpawnPairsCheck, WarnsOfAShortRushAndFailsWhenTheMainsAreNotLinked) {
    struct Case {
        const char* name;
        float ground, seconds;
        Verdict verdict;
    };
    // The missing walk is expressed by the unreachedDistance marker in the ground distance; its 0
    // seconds must not be taken for a very short rush.
    const std::vector<Case> cases = {{"a long pair", 180.0f, 45.0f, Verdict::Pass},
                                     {"a short pair", 120.0f, 30.0f, Verdict::Warn},
                                     {"no walk", unreachedDistance, 0.0f, Verdict::Fail}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The symmetric field is needed, not an open map, because every case expects the finding
        // to call the pair fair by symmetry.
        SymmetricField field;
        MapAnalysis& map = *field.map;
        const char* labels[] = {"8 o'clock", "2 o'clock"};
        for (int i = 0; i < 2; ++i) {
            // The same label goes on the map's start location, on the figures' start location and
            // into the pair. The pair names its two ends by label and holds no index, so the three
            // must agree.
            map.startLocations[static_cast<std::size_t>(i)]->label = labels[i];
            mapvane::StartLocation start;
            start.label = labels[i];
            start.position = {map.startLocations[static_cast<std::size_t>(i)]->x,
                              map.startLocations[static_cast<std::size_t>(i)]->y};
            map.figures.startLocations.push_back(start);
        }
        mapvane::StartLocationPair pair;
        pair.first = labels[0];
        pair.second = labels[1];
        pair.hallToHall.ground = test.ground;
        pair.hallToHall.probeSecondsFaster = test.seconds;
        map.figures.startLocationPairs.push_back(pair);
        const MapCheck check = checkSpawnPairs(map, checkThresholdsOf(map));
        EXPECT_EQ(check.verdict, test.verdict) << check.figure;
        // A finding is expected for the pair even when the verdict is Pass, so findings here
        // describe the pair and do not by themselves mean a fault.
        ASSERT_EQ(check.findings.size(), 1u);
        EXPECT_NE(check.findings[0].what.find("fair by symmetry"), std::string::npos)
            << check.findings[0].what;
    }
}

}  // namespace

namespace {

// 60 x 30 cells: region 1 west of x = 20 (a natural, its hall at (10, 15)), region 2
// east of it, region 3 the owner's main; cliff levels raised where `high` says.
std::unique_ptr<MapAnalysis> siegeField(const std::function<bool(int px)>& high,
                                        const std::function<int(int px)>& region) {
    auto map = makeOpenMap(60, kHeight);
    // The region table needs one entry per playable cell, 60 x 30 = 1800, before cellIndex may be
    // used to write into it.
    map->structure.regionOfCell.assign(static_cast<std::size_t>(60 * kHeight), 0);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < 60; ++px)
            map->structure.regionOfCell[map->cellIndex(px, py)] = region(px);
    }
    // Here `high` receives a corner column from 0 to 60, whereas `region` above receives a cell
    // column from 0 to 59. The stride is 61, one more than the width.
    for (int vy = 0; vy <= kHeight; ++vy) {
        for (int vx = 0; vx <= 60; ++vx)
            map->cliffLevels[static_cast<std::size_t>(vx + vy * 61)] = high(vx) ? 2 : 1;
    }
    mapvane::Base natural;
    natural.number = 1;
    natural.townHall = mapvane::Point{cellCentre(10, 15).x, cellCentre(10, 15).y};
    map->figures.bases.push_back(natural);
    mapvane::StartLocation start;
    start.label = "start";
    // Refers to the base by its number, 1, and not by its index in the list, which is 0.
    start.naturalBase = 1;
    start.mainRegion = 3;
    map->figures.startLocations.push_back(start);
    return map;
}

TEST(SiegeExposureCheck, WarnsOfHighGroundInRangeOfANaturalButNotOfItsOwnMain) {
    const auto split = [](int px) { return px < 20 ? 1 : 2; };
    const auto mainEast = [](int px) { return px < 20 ? 1 : 3; };
    struct Case {
        const char* name;
        std::function<bool(int)> high;
        std::function<int(int)> region;
        Verdict verdict;
    };
    // The second and fourth cases raise the same ground, from corner column 24 on. Only the region
    // east of column 20 differs: 2 in the one, 3 in the other, which is the start's mainRegion,
    // and that alone turns the warning into a pass.
    const std::vector<Case> cases = {
        {"flat", [](int) { return false; }, split, Verdict::Pass},
        {"high ground 12 cells east", [](int vx) { return vx >= 24; }, split, Verdict::Warn},
        {"high ground beyond range", [](int vx) { return vx >= 40; }, split, Verdict::Pass},
        {"the owner's main above it", [](int vx) { return vx >= 24; }, mainEast, Verdict::Pass},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto map = siegeField(test.high, test.region);
        const MapCheck check = checkSiegeExposure(*map, checkThresholdsOf(*map));
        EXPECT_EQ(check.verdict, test.verdict) << check.figure;
    }
}

// A main (region 1, west of x = 20) behind a cliff column at x = 20 that cliff-walkers
// cross where `crossings` opens it to them (rows py..py+2 each); region 2 east.
std::unique_ptr<MapAnalysis> cliffField(const std::vector<int>& crossings) {
    auto map = makeOpenMap(kWidth, kHeight);
    map->structure.regionOfCell.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            // The cliff column itself belongs to region 0, so the main and the region east of it
            // do not touch; a crossing has to pass through cells of neither.
            map->structure.regionOfCell[map->cellIndex(px, py)] = px < 20 ? 1 : px > 20 ? 2 : 0;
        }
        map->setAllLayersCell(20, py, 0);
    }
    // Runs after the whole column has been blocked, or the blocking would shut the crossings
    // again. Only the two cliff-walking layers are opened, so the column stays closed on the
    // others.
    for (const int first : crossings) {
        for (int py = first; py < first + 3; ++py) {
            map->setLayerCell(20, py, CWalkNoDestructibles, 1);
            map->setLayerCell(20, py, CWalk, 1);
        }
    }
    mapvane::StartLocation start;
    start.label = "start";
    start.mainRegion = 1;
    map->figures.startLocations.push_back(start);
    return map;
}

TEST(CliffEntryCheck, CountsTheCliffCrossingsIntoTheMain) {
    struct Case {
        std::vector<int> crossings;
        Verdict verdict;
        std::size_t findings;
    };
    // A single crossing passes but is still reported; the second one brings the warning. The
    // starts 5 and 20 give rows 5 to 7 and 20 to 22, far enough apart to count as two crossings
    // and not one.
    for (const Case& test : {Case{{}, Verdict::Pass, 0}, Case{{5}, Verdict::Pass, 1},
                             Case{{5, 20}, Verdict::Warn, 2}}) {
        SCOPED_TRACE(test.crossings.size());
        auto map = cliffField(test.crossings);
        const MapCheck check = checkCliffEntry(*map, checkThresholdsOf(*map));
        EXPECT_EQ(check.verdict, test.verdict) << check.figure;
        ASSERT_EQ(check.findings.size(), test.findings);
        if (test.findings > 0) {
            // Rows 5 to 7 have their middle at row 6. Both cases with findings open this crossing,
            // and it must come first in the list.
            EXPECT_LE(distanceToCell(check.findings[0], 20, 6), 0.5f);
        }
    }
}

}  // namespace

namespace {

// One region holding a main; a wall along row 20 with a notch `width` cells wide and
// two deep opening south into the main.
std::unique_ptr<MapAnalysis> notchField(int width) {
    auto map = makeOpenMap(kWidth, kHeight);
    map->structure.regionOfCell.assign(static_cast<std::size_t>(kWidth * kHeight), 1);
    for (int px = 0; px < kWidth; ++px) {
        for (int py = 18; py < kHeight; ++py) {
            // Only rows 18 and 19 can be part of the notch, as the wall is solid from row 20 up.
            // With width 0 the column test cannot hold, which leaves a straight wall with its face
            // at row 18.
            const bool notch = px >= 20 && px < 20 + width && py < 20;
            if (!notch) map->setAllLayersCell(px, py, 0);
        }
    }
    mapvane::Base main;
    main.number = 1;
    main.townHall = mapvane::Point{cellCentre(10, 8).x, cellCentre(10, 8).y};
    map->figures.bases.push_back(main);
    mapvane::StartLocation start;
    start.mainBase = 1;
    map->figures.startLocations.push_back(start);
    return map;
}

// A cannon of 2 x 2 cells has a ring of 12 cells. In the 2-wide notch the wall covers the four
// above and two on each side, leaving four in row 17, just what two pylons of width 2 cover. In
// the 4-wide notch a cannon in a corner also has the two cells beside it open, six in all.
TEST(CannonPocketCheck, FailsWhereTwoPylonsCloseACannonsRing) {
    // A 2-wide notch: the cannon fills it, two pylons below close the ring's open row.
    const MapCheck notch = checkCannonPocket(*notchField(2));
    EXPECT_EQ(notch.verdict, Verdict::Fail) << notch.figure;
    ASSERT_EQ(notch.findings.size(), 1u);
    // The cannon's centre is the corner shared by its four cells, half a cell from the centre of
    // cell (20, 18) on each axis, so the allowance of 1.0 covers it.
    EXPECT_LE(distanceToCell(notch.findings[0], 20, 18), 1.0f);
    // A 4-wide notch leaves too much of the ring open for two pylons.
    EXPECT_EQ(checkCannonPocket(*notchField(4)).verdict, Verdict::Pass);
    // A straight wall: against it a ring has eight open cells.
    EXPECT_EQ(checkCannonPocket(*notchField(0)).verdict, Verdict::Pass);
}

}  // namespace

namespace {

TEST(MineralLineCheck, WarnsOfAFieldOrGeyserOffTheStandardDistances) {
    struct Case {
        const char* name;
        float fieldX, geyserX;  // east of the hall spot at (20, 15), cells
        Verdict verdict;
    };
    // Each warning row changes one distance from the standard row. The field is tried both too far
    // and too close, so the rule must bound its distance from both sides.
    const std::vector<Case> cases = {{"standard", 6.0f, 7.0f, Verdict::Pass},
                                     {"the line a cell out", 7.5f, 7.0f, Verdict::Warn},
                                     {"a field too close", 5.0f, 7.0f, Verdict::Warn},
                                     {"a far geyser", 6.0f, 9.0f, Verdict::Warn}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto map = makeOpenMap(kWidth, kHeight);
        mapvane::Base base;
        base.number = 1;
        // These are plain coordinates without the frame's offset. Hall and resources share them,
        // so the distances between them come out as the case gives them.
        base.townHall = mapvane::Point{20.5f, 15.5f};
        base.resources.push_back({"mineral", {20.5f + test.fieldX, 15.5f}, 1800.0f});
        // The geyser's distance is taken along y, towards smaller values, while the field's runs
        // along x. The two stand on different sides of the hall, each offset along a single axis.
        base.resources.push_back({"geyser", {20.5f, 15.5f - test.geyserX}, 2250.0f});
        map->figures.bases.push_back(base);
        EXPECT_EQ(checkMineralLines(*map, checkThresholdsOf(*map)).verdict, test.verdict);
    }
}

}  // namespace
