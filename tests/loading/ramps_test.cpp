// Ramps: the edge texts, each walk's opened and blocked cells, and every refusal.
#include "loading/ramps.h"

#include <set>
#include <utility>

#include "loading/xml_document.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using CellSet = std::set<std::pair<int, int>>;

// A 32 x 32 map, playable everywhere, with every layer of every cell set to value.
std::unique_ptr<MapAnalysis> makeUniformMap(std::uint8_t value) {
    auto m = makeSizedMap(32, 32, 0, 0, 32, 32);
    // The layers are stored for the playable cells only, so the size is playable width times
    // height times kLayerCount; here the playable area is the whole 32 x 32 map.
    m->pathing.assign(32u * 32u * kLayerCount, value);
    return m;
}

// One parsed element; it stands for its root element, a null one when the text is no
// XML, which lives as long as it does.
struct RampXml {
    pugi::xml_document document;
    // The node only points into document, so the RampXml must outlive its use; a temporary passed
    // straight to applyRamp lives until that call returns.
    operator pugi::xml_node() const { return document.document_element(); }
};

RampXml rampElement(const std::string& xml) {
    RampXml parsed;
    // The result is not checked here, because a case may pass any text and a failed parse simply
    // leaves the document without a root.
    parsed.document.load_string(xml.c_str());
    return parsed;
}

RampXml ramp(int dir, float lx, float ly, float rx, float ry) {
    return rampElement(makeRampElement(dir, lx, ly, rx, ry));
}

// Coordinates count from the playable area's lower left corner, not the map's, which matters once
// the two differ.
CellSet cellsWhere(const MapAnalysis& m, int layer, bool open) {
    CellSet cells;
    for (int y = 0; y < m.playableHeight; ++y) {
        for (int x = 0; x < m.playableWidth; ++x) {
            if (m.isOpenCell(x, y, layer) == open) cells.insert({x, y});
        }
    }
    return cells;
}

// Both ends are included and the two x come first: rectangle(10, 13, 18, 21) is 4 x 4 cells.
CellSet rectangle(int x0, int x1, int y0, int y1) {
    CellSet cells;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) cells.insert({x, y});
    }
    return cells;
}

TEST(RampPoint, ReadsAndSnapsTheCentre) {
    struct Case {
        const char* text;
        float x, y;
    };
    // A coordinate close to a whole number snaps to it and others stay: 19.93 is 0.07 away and
    // becomes 20, while 3.12 is 0.12 away and is kept, as is 20.5. The first case also shows that
    // text before "c=" is passed over.
    const std::vector<Case> cases = {
        {"u(1, 0) r(0, 1) c=(1.000000e+01, 2.000000e+01) w=2 h=2", 10.0f, 20.0f},
        {"c=(2.005000e+01, 1.993000e+01) w=2", 20.0f, 20.0f},
        {"c=(20.5, 7.95) w=", 20.5f, 8.0f},
        {"c=(-0.05, 3.12) w", 0.0f, 3.12f},
    };
    for (const Case& c : cases) {
        MapPoint point;
        ASSERT_TRUE(parseRampPoint(MapFrame{}, c.text, point)) << c.text;
        EXPECT_FLOAT_EQ(point.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(point.y, c.y) << c.text;
    }
}

TEST(RampPoint, RefusesTextsWithoutAUsableCentre) {
    // Besides missing, non-finite and huge numbers, the list holds texts without the closing ")
    // w"; in the last one it stands before "c=" and so does not end the centre.
    for (const char* text :
         {"", "u(1, 0) w=2", "c=(10, 20", "c=(10) w=2", "c=(a, b) w=2", "c=(nan, 1) w=2",
          "c=(1e30, 1) w=2", "c=(1, -inf) w=2", ") w c=(10, 20"}) {
        MapPoint point;
        EXPECT_FALSE(parseRampPoint(MapFrame{}, text, point)) << text;
    }
}

TEST(RampWalk, AStraightRampOpensItsBandAndBlocksBeyondItsEnds) {
    // Opened cells show only on a closed map and blocked cells only on an open one, so the same
    // ramp is applied to both.
    const auto closed = makeUniformMap(0);
    applyRamp(*closed, ramp(1, 10.0f, 20.0f, 14.0f, 20.0f));
    // The band lies two cells to either side of the edge line y = 20, rows 18 to 21, and the end
    // column x = 14 is left out.
    EXPECT_EQ(cellsWhere(*closed, Ground, true), rectangle(10, 13, 18, 21));
    EXPECT_EQ(cellsWhere(*closed, Buildable, true), rectangle(10, 13, 21, 21));
    EXPECT_EQ(cellsWhere(*closed, TownHallBuildable, true), rectangle(10, 13, 21, 21));
    EXPECT_EQ(cellsWhere(*closed, CWalk, true), rectangle(10, 13, 18, 21));

    const auto open = makeUniformMap(1);
    applyRamp(*open, ramp(1, 10.0f, 20.0f, 14.0f, 20.0f));
    // Only the two middle rows are blocked, one cell beyond each end: x = 9 before the start and x
    // = 14 after the last opened column, 13.
    EXPECT_EQ(cellsWhere(*open, Ground, false), (CellSet{{9, 20}, {9, 19}, {14, 20}, {14, 19}}));
    EXPECT_TRUE(cellsWhere(*open, CWalk, false).empty());
    EXPECT_EQ(layersOf(*open, 9, 20), "0011000");
}

TEST(RampWalk, EveryStraightDirectionOpensFourRowsAcross) {
    struct Case {
        int dir;
        float lx, ly, rx, ry;
        CellSet opened;
    };
    // Direction 1 is covered by the test above. Directions 2 and 3 walk the same edge up and down
    // and must open the same cells: columns 8 to 11 around x = 10, rows 10 to 12.
    const std::vector<Case> cases = {
        // Walking left from (19, 20) to (15, 20) after the end offset (-1, -1); the side
        // points down, so the rows run from 19 to 22.
        {0, 20.0f, 21.0f, 16.0f, 21.0f, rectangle(16, 19, 19, 22)},
        {2, 10.0f, 10.0f, 10.0f, 13.0f, rectangle(8, 11, 10, 12)},
        {3, 10.0f, 13.0f, 10.0f, 10.0f, rectangle(8, 11, 10, 12)},
    };
    for (const Case& c : cases) {
        const auto m = makeUniformMap(0);
        applyRamp(*m, ramp(c.dir, c.lx, c.ly, c.rx, c.ry));
        EXPECT_EQ(cellsWhere(*m, Ground, true), c.opened) << c.dir;
    }
}

TEST(RampWalk, AStraightRampThatNeverArrivesStopsAtTheLimit) {
    const auto m = makeUniformMap(0);
    // Direction 1 changes only x, so a walk along y = 20 cannot meet an end at y = 25. It runs on
    // to the map's last column, 31, and unlike a diagonal walk it prints nothing.
    std::string err = stderrOf([&] { applyRamp(*m, ramp(1, 10.0f, 20.0f, 14.0f, 25.0f)); });
    EXPECT_EQ(err, "");
    EXPECT_EQ(cellsWhere(*m, Ground, true), rectangle(10, 31, 18, 21));
}

TEST(RampWalk, ADiagonalRampOpensAlongItsDiagonal) {
    const auto m = makeUniformMap(0);
    const std::string err = stderrOf([&] { applyRamp(*m, ramp(6, 10.0f, 10.0f, 14.0f, 14.0f)); });
    EXPECT_EQ(err, "");
    // Start S = (9, 10) and end E = (13, 14) after the end offset (-1, 0), side (-1, 1).
    // The end bands walk only their cell beside the side: the game closes the other
    // three, the cliff corners of the ramp's ends.
    for (const auto& [x, y] : CellSet{{9, 10}, {10, 9}, {11, 8}, {13, 14}, {14, 13}, {15, 12}}) {
        EXPECT_FALSE(m->isOpenCell(x, y, Ground)) << x << ", " << y;
    }
    // These two are the start and end cells moved by the side (-1, 1): (9, 10) gives (8, 11) and
    // (13, 14) gives (12, 15).
    EXPECT_TRUE(m->isOpenCell(8, 11, Ground));
    EXPECT_TRUE(m->isOpenCell(12, 15, Ground));
    EXPECT_TRUE(m->isOpenCell(10, 10, Ground));
    EXPECT_TRUE(m->isOpenCell(11, 12, Ground));
    // Two diagonal steps from the start, (11, 12) lies in the middle of the ramp: units walk there
    // but nothing can be built.
    EXPECT_FALSE(m->isOpenCell(11, 12, Buildable));
    EXPECT_FALSE(m->isOpenCell(20, 10, Ground));
    EXPECT_FALSE(m->isOpenCell(2, 2, Ground));
}

TEST(RampWalk, ADiagonalRampThatNeverArrivesIsReportedAndLoadingGoesOn) {
    const auto m = makeUniformMap(0);
    // Each step adds one to both x and y, but from (9, 10) the end (13, 15) is 4 across and 5 up,
    // so the walk passes it.
    const std::string err = stderrOf([&] { applyRamp(*m, ramp(6, 10.0f, 10.0f, 14.0f, 15.0f)); });
    EXPECT_EQ(err.rfind("ERROR: Ramp algorithm failed.\n", 0), 0u) << err;
    EXPECT_TRUE(m->isOpenCell(8, 11, Ground));  // the walk stays as far as it got
    // Eleven steps from (9, 10), well past the end's x of 13, which shows that the cells opened
    // before the failure are not taken back.
    EXPECT_TRUE(m->isOpenCell(20, 21, Ground));
}

TEST(RampWalk, BadAttributesSkipTheRampWithAWarning) {
    const std::string left = "c=(1.0e+01, 2.0e+01) w=2";
    const std::string right = "c=(1.4e+01, 2.0e+01) w=2";
    const std::string attributes = " leftLo=\"" + left + "\" rightLo=\"" + right + "\"";
    struct Case {
        std::string xml;
        std::string warning;
    };
    const std::string data = "Warning: Unexpected ramp data, ignoring.\n";
    const std::string definition = "Warning: Unexpected ramp definition, ignoring.\n";
    // A dir that is out of range, no number or too large for an integer gives the data warning; a
    // missing attribute or a centre without its " w" gives the definition warning.
    const std::vector<Case> cases = {
        {"<ramp dir=\"8\"" + attributes + "/>", data},
        {"<ramp dir=\"-1\"" + attributes + "/>", data},
        {"<ramp dir=\"up\"" + attributes + "/>", data},
        {"<ramp dir=\"99999999999999999999\"" + attributes + "/>", data},
        {"<ramp" + attributes + "/>", definition},
        {"<ramp dir=\"1\" leftLo=\"" + left + "\"/>", definition},
        {"<ramp dir=\"1\" rightLo=\"" + right + "\"/>", definition},
        {"<ramp dir=\"1\" leftLo=\"c=(10, 20)\" rightLo=\"" + right + "\"/>", definition},
    };
    for (const Case& c : cases) {
        const auto m = makeUniformMap(0);
        const std::string err = stderrOf([&] { applyRamp(*m, rampElement(c.xml)); });
        // Comparing the whole output also proves that a refused ramp warns exactly once.
        EXPECT_EQ(err, c.warning) << c.xml;
        EXPECT_TRUE(cellsWhere(*m, Ground, true).empty()) << c.xml;
    }
}

TEST(RampWalk, CellsOutsideThePlayableAreaAreSkipped) {
    // Playable cells 8-23 x 8-23; the ramp reaches from x = 4 to x = 12.
    auto m = makeSizedMap(32, 32, 8, 8, 24, 24);
    m->pathing.assign(16u * 16u * kLayerCount, 0);
    applyRamp(*m, ramp(1, 4.0f, 10.0f, 12.0f, 10.0f));
    // The band covers x 4 to 11 and y 8 to 11 on the whole map; cutting it at x = 8 and
    // subtracting the area's corner (8, 8) leaves 0 to 3 both ways.
    CellSet expected = rectangle(0, 3, 0, 3);  // whole-map cells 8-11 x 8-11
    EXPECT_EQ(cellsWhere(*m, Ground, true), expected);
}

}  // namespace
