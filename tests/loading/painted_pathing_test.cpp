// Painted pathing: what each triangle byte does to a cell, the order of a cell's
// bytes, and which bytes are looked at at all.
#include "loading/painted_pathing.h"

#include "loading/terrain_layers.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Whole map 10 x 8 cells, playable cells 2-7 x 1-5, all at one cliff level: every
// playable cell open on all layers.
std::unique_ptr<MapAnalysis> makeOpenTarget(int width = 10, int height = 8, int left = 2,
                                            int bottom = 1, int right = 8, int top = 6) {
    // The right and top bounds are exclusive: 2 to 8 and 1 to 6 give 6 x 5 playable cells.
    auto m = makeSizedMap(width, height, left, bottom, right, top);
    // The levels must be filled before buildCliffLayers reads them. There is one per vertex, not
    // per cell, and equal levels leave no cliff to close a cell.
    m->cliffLevels.assign(
        static_cast<std::size_t>(m->playableVertexCountX * m->playableVertexCountY), 1);
    buildCliffLayers(*m);
    return m;
}

// The file offsets (after the header) of the eight triangle bytes of whole-map cell (x, y).
std::vector<std::size_t> trianglesOf(int x, int y) {
    // A row of cells takes 2048 bytes, in two runs of 1024 with four bytes per cell. Cell (4, 3)
    // has bytes 6160 to 6163 in the first run and 7184 to 7187 in the second. They are returned in
    // file order, so indices 0 to 3 are the first run and 4 to 7 the second, which the tests below
    // rely on.
    std::vector<std::size_t> bytes;
    for (std::size_t run = 0; run < 2; ++run) {
        for (std::size_t k = 0; k < 4; ++k) {
            bytes.push_back(static_cast<std::size_t>(y) * 2048 + run * 1024 +
                            static_cast<std::size_t>(x) * 4 + k);
        }
    }
    return bytes;
}

// 0x80 leaves open and blocked cells alike as they were, so a test sees only the bytes it paints
// over this background.
Bytes keepEverything() {
    return makePaintedPathing([](int) { return std::uint8_t{0x80}; });
}

// Takes whole-map coordinates, while layersOf and setAllLayersCell take playable ones. The header
// size is added here because trianglesOf counts from behind the header.
void paintCell(Bytes& file, int x, int y, std::uint8_t value) {
    for (std::size_t n : trianglesOf(x, y)) file[kPaintedHeaderSize + n] = value;
}

TEST(PaintedPathing, EachByteValueChangesItsLayers) {
    struct Case {
        const char* what;
        bool blockedBefore;
        std::uint8_t value;
        std::string layers;
    };
    const std::vector<Case> cases = {
        {"0x80 keeps an open cell", false, 0x80, "1111111"},
        {"0x80 keeps a blocked cell", true, 0x80, "0000000"},
        {"0 blocks every layer", false, 0x00, "0000000"},
        {"1 opens a cliff cell on every layer", true, 0x01, "1111111"},
        {"0x81 forbids building only", false, 0x81, "1111100"},
        {"0x82 keeps an open cell", false, 0x82, "1111111"},
        {"0x82 keeps a blocked cell", true, 0x82, "0000000"},
    };
    for (const Case& c : cases) {
        const auto m = makeOpenTarget();
        // Stands in for a cliff: the cell is closed on every layer before the paint is applied, to
        // tell a byte that keeps a cell from one that opens it.
        if (c.blockedBefore) m->setAllLayersCell(3, 2, 0);
        Bytes file = keepEverything();
        paintCell(file, 3 + 2, 2 + 1, c.value);  // playable (3, 2)
        EXPECT_EQ(applyPaintedPathing(file, *m), 0) << c.what;
        EXPECT_EQ(layersOf(*m, 3, 2), c.layers) << c.what;
        // The neighbours to the right and above must stay open, which would catch a wrong row
        // length or cell width in the reading.
        EXPECT_EQ(layersOf(*m, 4, 2), "1111111") << c.what;
        EXPECT_EQ(layersOf(*m, 3, 3), "1111111") << c.what;
    }
}

TEST(PaintedPathing, LaterBytesOfACellActAfterEarlierOnes) {
    const auto m = makeOpenTarget();
    Bytes file = keepEverything();
    // Whole-map cell (4, 3) is playable cell (2, 2), the one checked below.
    const std::vector<std::size_t> bytes = trianglesOf(4, 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        file[kPaintedHeaderSize + bytes[i]] = i < 4 ? 0x00 : 0x01;
    }
    EXPECT_EQ(applyPaintedPathing(file, *m), 0);
    EXPECT_EQ(layersOf(*m, 2, 2), "1111111");
    // The reverse order ends blocked: the second run of bytes decides.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        file[kPaintedHeaderSize + bytes[i]] = i < 4 ? 0x01 : 0x00;
    }
    // Works on the same map, left open by the first pass, so the closed result can only come from
    // this file.
    EXPECT_EQ(applyPaintedPathing(file, *m), 0);
    EXPECT_EQ(layersOf(*m, 2, 2), "0000000");
}

TEST(PaintedPathing, AnUnknownByteIsSkippedAndCountedOnlyInsideThePlayableArea) {
    // Cells (0, 0) and (9, 7) are opposite corners of the whole map, both outside the playable
    // area, so their unknown bytes must not even be reported.
    const auto outside = makeOpenTarget();
    Bytes file = keepEverything();
    paintCell(file, 0, 0, 0x42);  // whole-map cell (0, 0) is not playable
    paintCell(file, 9, 7, 0x42);
    EXPECT_EQ(stderrOf([&] { EXPECT_EQ(applyPaintedPathing(file, *outside), 0); }), "");

    const auto inside = makeOpenTarget();
    file = keepEverything();
    paintCell(file, 2, 1, 0x00);  // playable (0, 0), painted before the unknown bytes
    // This is playable cell (1, 1). Byte 0 closes it, byte 2 is skipped and byte 5 opens it again.
    const std::vector<std::size_t> bytes = trianglesOf(3, 2);
    file[kPaintedHeaderSize + bytes[0]] = 0x00;
    file[kPaintedHeaderSize + bytes[2]] = 0x42;  // skipped: the cell's other bytes still act
    file[kPaintedHeaderSize + bytes[5]] = 0x01;
    paintCell(file, 4, 3, 0x42);
    paintCell(file, 6, 3, 0xFF);
    paintCell(file, 5, 4, 0x00);  // after the unknown bytes: still painted
    int status = 0;
    const std::string err = stderrOf([&] { status = applyPaintedPathing(file, *inside); });
    // Each unknown value gets one warning with its total over all cells: 0x42 has one byte in cell
    // (3, 2) and eight in (4, 3), so 9, and 0xFF has the eight of (6, 3).
    EXPECT_EQ(err,
              "Warning: Unknown triangle type 0x42 in PaintedPathingLayer, 9 byte(s) skipped.\n"
              "Warning: Unknown triangle type 0xFF in PaintedPathingLayer, 8 byte(s) skipped.\n");
    // Unknown bytes are a warning, not a failure of the layer.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(layersOf(*inside, 0, 0), "0000000");
    EXPECT_EQ(layersOf(*inside, 1, 1), "1111111");  // closed, then opened by its byte 5
    EXPECT_EQ(layersOf(*inside, 2, 2), "1111111");  // unknown bytes only: as it was
    EXPECT_EQ(layersOf(*inside, 3, 3), "0000000");
}

TEST(PaintedPathing, AShortFileChangesNothing) {
    const auto m = makeOpenTarget();
    const std::vector<std::uint8_t> before = m->pathing;
    // Zeros would block every playable cell, so if even part of the short file were applied, the
    // comparison with the earlier copy would show it.
    Bytes file = makePaintedPathing([](int) { return std::uint8_t{0}; });
    file.pop_back();
    int status = 0;
    EXPECT_EQ(stderrOf([&] { status = applyPaintedPathing(file, *m); }),
              "Warning: PaintedPathingLayer is invalid.\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(m->pathing, before);
}

TEST(PaintedPathing, OnASmallMapOnlyItsOwnCellsAreRead) {
    const auto m = makeOpenTarget(128, 128, 0, 0, 128, 128);
    // Every cell blocked, and junk in every byte beyond the 128 x 128 corner.
    const Bytes file = makePaintedPathing([](int n) {
        // The file has room for 256 cells in a row whatever the map's size, so the cells past
        // column 127 are padding here.
        const std::size_t t = static_cast<std::size_t>(n);
        return paintedCellX(t) < 128 && paintedCellY(t) < 128 ? std::uint8_t{0} : std::uint8_t{7};
    });
    EXPECT_EQ(applyPaintedPathing(file, *m), 0);
    // passableCount holds stored totals; they have to be counted anew after the paint.
    m->countPassable();
    for (int layer = 0; layer < kLayerCount; ++layer) EXPECT_EQ(m->passableCount[layer], 0);
    EXPECT_EQ(layersOf(*m, 127, 127), "0000000");
}

// Adds nothing to the fixture; it gives the tests that load a whole map a suite name of their own.
class PaintedPathingLoading : public LoadingFixture {};

TEST_F(PaintedPathingLoading, PaintIsAppliedBeforeTheFootprintsAndABadFileIsReported) {
    TestMapParts painted = makeFlatMapParts(16, 16, 1, "");
    painted.paintedPathing = makePaintedPathing([](int n) {
        const std::size_t t = static_cast<std::size_t>(n);
        return paintedCellX(t) == 5 && paintedCellY(t) == 6 ? std::uint8_t{0} : std::uint8_t{0x80};
    });
    LoadOutcome outcome = writeAndLoad(painted, "painted");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.find("PaintedPathingLayer"), std::string::npos);
    EXPECT_EQ(layersOf(*map, 5, 6), "0000000");
    EXPECT_EQ(layersOf(*map, 6, 6), "1111111");

    TestMapParts junk = makeFlatMapParts(16, 16, 1, "");
    // Three bytes are far too short for a layer. The load still succeeds, with a note on the
    // output and the reason on the error stream.
    junk.paintedPathing = Bytes{1, 2, 3};
    outcome = writeAndLoad(junk, "junkpaint");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("  PaintedPathingLayer not read, continuing without it...\n"),
              std::string::npos);
    EXPECT_NE(outcome.err.find("Warning: PaintedPathingLayer is invalid.\n"), std::string::npos);

    TestMapParts unknownByte = makeFlatMapParts(16, 16, 1, "");
    unknownByte.paintedPathing = makePaintedPathing([](int n) {
        const std::size_t t = static_cast<std::size_t>(n);
        // Row 6 is blocked except for cell (5, 6), which holds only an unknown value. That cell
        // must stay open while the others of its row close.
        if (paintedCellY(t) != 6) return std::uint8_t{0x80};
        return paintedCellX(t) == 5 ? std::uint8_t{0x90} : std::uint8_t{0x00};
    });
    outcome = writeAndLoad(unknownByte, "unknownpaint");
    EXPECT_EQ(outcome.status, 0);
    // The note about a layer not read must be missing: the layer counts as read although some of
    // its bytes were skipped.
    EXPECT_EQ(outcome.out.find("PaintedPathingLayer"), std::string::npos);
    EXPECT_NE(outcome.err.find("Unknown triangle type 0x90 in PaintedPathingLayer, 8 byte(s)"),
              std::string::npos);
    EXPECT_EQ(layersOf(*map, 5, 6), "1111111");
    EXPECT_EQ(layersOf(*map, 6, 6), "0000000");
}

}  // namespace
