// The paint of current maps in CellAttribute_<code> files: which bytes count as painted,
// which layers each code closes, files that do not fit the map, and how the paint sits
// between the painted pathing layer below it and the objects above it.
#include "loading/cell_attributes.h"

#include <functional>
#include <utility>

#include "loading/painted_pathing.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One painted whole-map cell with the given byte; every other byte 0.
Bytes paintOne(int width, int height, int cellX, int cellY, std::uint8_t value) {
    return makeCellAttribute(width, height, [=](int x, int y) {
        return x == cellX && y == cellY ? value : std::uint8_t{0};
    });
}

constexpr int kSize = 16;

// The lines of what was logged that speak of the paint files (loads in one run also
// warn that the map name was used before).
std::string paintMessages(const std::string& logged) {
    std::string lines;
    std::size_t start = 0;
    while (start < logged.size()) {
        const std::size_t end = logged.find('\n', start);
        const std::string line =
            logged.substr(start, end == std::string::npos ? end : end - start + 1);
        if (line.find("CellAttribute") != std::string::npos) lines += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class CellAttributeLoading : public LoadingFixture {
  protected:
    // A flat 16 x 16 map, playable everywhere, carrying the given internal files.
    LoadOutcome loadWith(std::map<std::string, Bytes> files, const std::string& objects = "") {
        TestMapParts parts = makeFlatMapParts(kSize, kSize, 1, objects);
        parts.extraFiles = std::move(files);
        return writeAndLoad(parts);
    }
};

TEST_F(CellAttributeLoading, EachCodeClosesItsLayersForEveryNonZeroByte) {
    struct Case {
        const char* code;
        std::uint8_t value;
        std::string layers;
    };
    const std::vector<Case> cases = {
        {"Pnp", 255, "0000000"},  // unpathable: every layer, cliff walking included
        {"Pnp", 3, "0000000"},    // a soft brush edge is paint too
        {"Pnp", 0, "1111111"},
        {"Pnb", 255, "1111100"},  // no-build: the building layers only
        {"Pnb", 1, "1111100"},
        {"Pcl", 255, "0000000"},
        {"Pde", 255, "1111111"},  // codes the game's grids show no effect
                                  // of are left alone
        {"Cda", 255, "1111111"},
        {"Pgr", 255, "1111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        const LoadOutcome outcome = loadWith(
            {{std::string("CellAttribute_") + c.code, paintOne(kSize, kSize, 5, 6, c.value)}});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(paintMessages(outcome.err), "");
        EXPECT_EQ(layersOf(*map, 5, 6), c.layers);
        EXPECT_EQ(layersOf(*map, 6, 6), "1111111");
        EXPECT_EQ(layersOf(*map, 5, 7), "1111111");
    }
}

// An unpainted cell whose four edge neighbours carry two thirds of full unpathable
// paint or more is closed with them; no-build paint never shuts a cell in.
TEST_F(CellAttributeLoading, ACellNearlyShutInByUnpathablePaintIsClosed) {
    struct Case {
        const char* code;
        std::uint8_t left, right, below, above;
        std::string layers;  // of the unpainted cell (5, 6)
    };
    const std::vector<Case> cases = {
        {"Pnp", 255, 255, 255, 255, "0000000"},
        {"Pnp", 255, 255, 170, 0, "0000000"},    // 680, two thirds of 1020
        {"Pnp", 255, 255, 169, 0, "1111111"},    // just below
        {"Pnp", 255, 255, 142, 0, "1111111"},    // the highest sum open in the game's grids
        {"Pnb", 255, 255, 255, 255, "1111111"},  // no-build paint: the cell itself only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.left) << " " << int(c.right)
                                        << " " << int(c.below) << " " << int(c.above));
        const Bytes paint = makeCellAttribute(kSize, kSize, [&](int x, int y) {
            if (y == 6 && x == 4) return c.left;
            if (y == 6 && x == 6) return c.right;
            if (x == 5 && y == 5) return c.below;
            if (x == 5 && y == 7) return c.above;
            return std::uint8_t{0};
        });
        const LoadOutcome outcome = loadWith({{std::string("CellAttribute_") + c.code, paint}});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(layersOf(*map, 5, 6), c.layers);
        EXPECT_EQ(layersOf(*map, 8, 6), "1111111");
    }
}

TEST_F(CellAttributeLoading, RowsRunFromTheBottomOfTheWholeMap) {
    // 20 x 12 cells with the playable area from (4, 2) to (18, 10): the byte of whole-map
    // cell (x, y) lands on playable cell (x - 4, y - 2); bytes outside it close no cell of their
    // own.
    TestMapParts parts = makeFlatMapParts(20, 12, 1, "");
    parts.mapInfo = makeMapInfo(39, 20, 12, 4, 2, 18, 10);
    parts.extraFiles["CellAttribute_Pnp"] = makeCellAttribute(20, 12, [](int x, int y) {
        const bool inside = x >= 4 && x < 18 && y >= 2 && y < 10;
        return (x == 6 && y == 9) || !inside ? std::uint8_t{255} : std::uint8_t{0};
    });
    const LoadOutcome outcome = writeAndLoad(parts);
    ASSERT_EQ(outcome.status, 0);
    map->countPassable();
    EXPECT_EQ(layersOf(*map, 2, 7), "0000000");
    EXPECT_EQ(layersOf(*map, 2, 6), "1111111");
    EXPECT_EQ(map->passableCount[Ground], 14 * 8 - 1);
}

TEST_F(CellAttributeLoading, AFileThatDoesNotFitTheMapIsReportedAndSkipped) {
    Bytes shortFile = paintOne(kSize, kSize, 5, 6, 255);
    shortFile.pop_back();
    Bytes badHeader = paintOne(kSize, kSize, 5, 6, 255);
    badHeader[1] = 0x99;
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {shortFile,
         "Warning: CellAttribute_Pnp is 259 bytes, expected 260 for a 16 x 16 map; skipped.\n"},
        {Bytes{0, 8},
         "Warning: CellAttribute_Pnp is 2 bytes, expected 260 for a 16 x 16 map; skipped.\n"},
        {badHeader, "Warning: CellAttribute_Pnp has an unknown header 00 99 00 00; skipped.\n"},
    };
    for (const auto& [file, warning] : cases) {
        SCOPED_TRACE(warning);
        // The broken file is skipped; the no-build file beside it still counts.
        const LoadOutcome outcome = loadWith(
            {{"CellAttribute_Pnp", file}, {"CellAttribute_Pnb", paintOne(kSize, kSize, 5, 6, 9)}});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(paintMessages(outcome.err), warning);
        EXPECT_EQ(layersOf(*map, 5, 6), "1111100");
    }
}

TEST_F(CellAttributeLoading, PaintClosesWhatThePaintedPathingLayerOpened) {
    TestMapParts parts = makeFlatMapParts(kSize, kSize, 1, "");
    // The painted pathing layer opens (5, 6) fully and forbids building on (7, 6).
    parts.paintedPathing = makePaintedPathing([](int n) {
        const std::size_t t = static_cast<std::size_t>(n);
        if (paintedCellY(t) != 6) return std::uint8_t{0x80};
        if (paintedCellX(t) == 5) return std::uint8_t{0x01};
        return paintedCellX(t) == 7 ? std::uint8_t{0x81} : std::uint8_t{0x80};
    });
    parts.extraFiles["CellAttribute_Pnp"] = paintOne(kSize, kSize, 5, 6, 200);
    const LoadOutcome outcome = writeAndLoad(parts);
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(paintMessages(outcome.err), "");
    EXPECT_EQ(layersOf(*map, 5, 6), "0000000");
    EXPECT_EQ(layersOf(*map, 7, 6), "1111100");
}

// Objects come after the paint: a block-pathing fill is bounded by it, and a mineral
// field standing on its soft edge stays reachable for grouping.
class CellAttributeUnderObjects : public CellAttributeLoading {
  protected:
    void SetUp() override {
        CellAttributeLoading::SetUp();
        settings->footprintShapes.push_back(std::make_unique<FootprintDef>());
        settings->footprintShapes.back()->coordinates = {-1, 0, 0, 0};
        settings->footprints["resource"]["MineralField"] = settings->footprintShapes.back().get();
    }
};

TEST_F(CellAttributeUnderObjects, FillsStopAtThePaintAndResourcesStayReachable) {
    // A painted ring around cells 4-8 x 4-8, a block-pathing point inside it, and a
    // mineral field on cells (11, 12) and (12, 12) whose right cell is painted.
    const Bytes ring = makeCellAttribute(kSize, kSize, [](int x, int y) {
        const bool onRing =
            x >= 3 && x <= 9 && y >= 3 && y <= 9 && (x == 3 || x == 9 || y == 3 || y == 9);
        return onRing || (x == 12 && y == 12) ? std::uint8_t{180} : std::uint8_t{0};
    });
    const std::string objects =
        "<PlacedObjects Version=\"27\">"
        "<ObjectPoint Id=\"1\" Position=\"1,1,0\" Type=\"StartLoc\"/>"
        "<ObjectPoint Id=\"2\" Position=\"6.5,6.5,0\" Type=\"BlockPathing\"/>"
        "<ObjectUnit Id=\"3\" Position=\"12,12.5,0\" UnitType=\"MineralField\"/>"
        "</PlacedObjects>";
    const LoadOutcome outcome = loadWith({{"CellAttribute_Pnp", ring}}, objects);
    ASSERT_EQ(outcome.status, 0);
    map->countPassable();
    EXPECT_EQ(map->passableCount[GroundNoDestructibles], kSize * kSize - 7 * 7 - 2);
    EXPECT_EQ(layersOf(*map, 6, 6), "0000000");
    EXPECT_EQ(layersOf(*map, 10, 6), "1111111");
    EXPECT_EQ(layersOf(*map, 11, 12), "0000100");
    EXPECT_EQ(layersOf(*map, 12, 12), "0000100");
}

}  // namespace
