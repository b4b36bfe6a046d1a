// The map views in the real window: each switch, clicked, changes the result image
// as its view says, and a second click restores it. What the image must show is
// worked out from the same map analysed here, in the test, with the program's
// settings; the pixels are read back from screenshots of the window.
#include "drawing/map_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/jump_grid.h"
#include "analysis/summary_figures.h"
#include "drawing/heat_map.h"
#include "drawing/image_layout.h"
#include "drawing/map_overlays.h"
#include "drawing/structure_view.h"
#include "job/analysis_job.h"
#include "job/analysis_passes.h"
#include "model/analysis_results.h"
#include "model/map_analysis.h"
#include "published_map.h"
#include "support/test_paths.h"
#include "window_session.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// showMap resizes the program's window to this width and the height below, and imageCorner
// computes from the same two numbers, so pixel positions hold only while the window really has
// this size.
constexpr int kClientWidth = 1200;
// Taller than the window opens, so that the larger maps show at 1x.
constexpr int kClientHeight = 1000;

// A control's click point in window pixels: the middle of its 20-pixel box.
struct ControlPoint {
    // Appears in clickAndWait's failure message alone; the click itself goes by x and y.
    const char* caption;
    int x;
    int y;
};
// These positions are fixed numbers, not read from the program, so a control that moves in the
// panel needs its entry here moved too. showMap's resize leaves them valid as long as the panel
// stays at the left edge.
const ControlPoint kWatchtowersSwitch{"Watchtowers", 26, 40};
const ControlPoint kHeightSwitch{"Height", 26, 100};
const ControlPoint kOpennessSwitch{"Openness", 26, 160};
const ControlPoint kDestructibleSwitch{"Destructible", 26, 220};
const ControlPoint kPathingSwitch{"Pathing", 26, 280};
// The two stepping buttons share the Pathing switch's row, y 280, and differ from it in x alone.
const ControlPoint kPreviousPair{"<", 166, 280};
const ControlPoint kNextPair{">", 194, 280};
const ControlPoint kBasesSwitch{"Bases", 26, 340};
const ControlPoint kBlinkSwitch{"Blink Map", 26, 420};
const ControlPoint kSiegeSwitch{"Siege Map", 26, 480};
const ControlPoint kRegionsSwitch{"Regions", 26, 540};

// Takes a colour packed as 0xAARRGGBB and drops the top byte: 0xFFFF7300 becomes red 255, green
// 115, blue 0. Screenshots are compared on these three channels.
Rgb rgbOf(std::uint32_t color) {
    return Rgb{static_cast<int>((color >> 16) & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
               static_cast<int>(color & 0xFFu)};
}

const Rgb kBlack{0, 0, 0};
// Cyan, magenta and yellow are the three line colours of the pair read-out, in the order of its
// legend from top to bottom; cyan marks the air line.
const Rgb kCyan{0, 255, 255};
const Rgb kMagenta{255, 0, 255};
const Rgb kYellow{255, 255, 0};

// Text ink and circles: white, lighter than any map colour (the lightest height
// mark is 242).
bool isWhite(const Rgb& color) {
    // All three channels have to pass, so the pure yellow, cyan and magenta of the pair lines do
    // not count as white.
    return color.red >= 250 && color.green >= 250 && color.blue >= 250;
}

// Bounds of the white pixels: text over the map, whose light colours findInk takes in.
InkBounds findWhite(const Picture& shot, const PixelBox& area) {
    // With no white pixel in the area the count stays 0 and the box keeps its starting value, so
    // the box has a meaning only when the count is above 0.
    InkBounds ink;
    // The area is clipped to the picture, so a label or circle box that runs past its edge can be
    // passed as it is.
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x) {
            if (!isWhite(shot.at(x, y))) continue;
            // Right and bottom lie one past the last white pixel: white from x 10 to x 14 gives
            // left 10 and right 15, so right minus left is the width, 5.
            ink.box = PixelBox{std::min(ink.box.left, x), std::min(ink.box.top, y),
                               std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
            ++ink.count;
        }
    }
    return ink;
}

// Counts pixels that differ at tolerance 0, so a result of 0 means the area is identical in both
// shots. Unlike findWhite it does not clip, so the area must lie inside both pictures.
int countChanged(const Picture& a, const Picture& b, const PixelBox& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!nearColor(a.at(x, y), b.at(x, y), 0)) ++count;
        }
    }
    return count;
}

// The result image's top-left corner on the screen at 1x: centred between the
// panel's edge and the legend column, above the read-out.
ImagePoint imageCorner(const PublishedMap& published) {
    // The image has 1200 - 284 - 150 = 766 pixels across and 1000 - 106 = 894 down. An image 700
    // wide starts at 284 + 66 / 2 = 317. The formula holds for an image shown at 1x, which has to
    // fit in that space; odd remainders round down.
    return ImagePoint{284 + (kClientWidth - 284 - 150 - published.imageWidth) / 2,
                      (kClientHeight - 106 - published.imageHeight) / 2};
}

// Drives one program window through its switches. showMap fills corner, mapBox and before, and the
// other helpers and the tests read them, so it has to succeed before a control is clicked. A test
// then clicks, waits for a picture that passes its check, and compares a restored view with
// before.
class MapViewsSession : public WindowSession {
  protected:
    // Starts the program on the map and waits until its image shows the map.
    void showMap(const PublishedMap& published, const std::string& name) {
        // Worked out ahead of mapBox, which is built from it.
        corner = imageCorner(published);
        // A fatal failure inside startProgram returns from that function alone; the wrapper makes
        // showMap stop as well, before it uses programWindow.
        ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath(name)}));
        ASSERT_TRUE(xdotool({"windowsize", std::to_string(programWindow),
                             std::to_string(kClientWidth), std::to_string(kClientHeight)}));
        // cellSquare answers in image pixels, so the last column's right edge still needs corner.x
        // added to become a screen position.
        const UV::Rect last = cellSquare(published.frame, published.summary.playableWidth - 1,
                                         published.summary.playableHeight - 1, 0);
        // The map begins 16 pixels in and 164 down from the image's corner, at 4 pixels a cell:
        // 100 playable rows end 164 + 400 = 564 below the corner. The box leaves out the margin
        // and the title above, so changes there do not show in counts over mapBox.
        mapBox = PixelBox{corner.x + 16, corner.y + 164, corner.x + last.right,
                          corner.y + 164 + 4 * published.summary.playableHeight};
        // The image can be on screen before the map is drawn in it, so the wait asks for more than
        // a third of the map's pixels to be non-black. The shot that passes becomes the baseline
        // for every later restore check.
        ASSERT_TRUE(waitForScreen(
            "start", [&](const Picture& s) { return countNonBlack(s, mapBox) > area(mapBox) / 3; },
            before))
            << programOutput();
    }

    // Clicks the control and waits until the picture passes `test`; the shot is kept.
    ::testing::AssertionResult clickAndWait(const ControlPoint& control, const std::string& name,
                                            const ScreenTest& test, Picture& shot) {
        // After the click the pointer is parked at (700, 990), in the 106-pixel read-out band
        // below the image, so that it rests on neither a cell nor a control while the screenshots
        // are taken.
        if (!xdotool({"mousemove", std::to_string(control.x), std::to_string(control.y), "click",
                      "1", "mousemove", "700", "990"})) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        // A single shot could be taken before the window has redrawn, so the check is repeated on
        // new shots until it passes or the wait gives up.
        if (waitForScreen(name, test, shot)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "after a click on " << control.caption << ": " << name << " not seen";
    }

    // Screen pixel of an image pixel.
    Rgb pixel(const Picture& shot, int imageXPixel, int imageYPixel) const {
        // One image pixel is one screen pixel here, so adding the corner is enough; at another
        // zoom this would read the wrong place.
        return shot.at(corner.x + imageXPixel, corner.y + imageYPixel);
    }
    // The tolerance of 1 lets a channel be off by one from rounding; the restore checks through
    // countChanged allow no difference.
    bool pixelIs(const Picture& shot, const ImagePoint& at, const Rgb& color) const {
        return nearColor(pixel(shot, at.x, at.y), color, 1);
    }
    PixelBox screenBox(int left, int top, int right, int bottom) const {
        return PixelBox{corner.x + left, corner.y + top, corner.x + right, corner.y + bottom};
    }
    static int area(const PixelBox& box) { return (box.right - box.left) * (box.bottom - box.top); }

    // In screen pixels, as mapBox is. Points passed to pixel and pixelIs are in image pixels
    // instead, and mixing the two shifts a check by the corner.
    ImagePoint corner;
    PixelBox mapBox;
    Picture before;  // the result as it first shows
};

// The session on one shared map, analysed once for all its tests.
template <typename Map>
class MapViewsOn : public MapViewsSession {
  protected:
    // Runs once before the suite's first test, so the analysis is not repeated for each test. The
    // pointer is null when the map cannot be had, which SetUp turns into a skip.
    static void SetUpTestSuite() { published = analysePublishedMap(Map::name); }
    static void TearDownTestSuite() { published.reset(); }
    void SetUp() override {
        // Checked before the base SetUp, so that a missing map skips the test without starting a
        // session.
        if (!published) GTEST_SKIP() << "no " << Map::name << " map";
        MapViewsSession::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be looked
        // for here before the program is started.
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showMap(*published, Map::name));
    }
    // Each Map type gets a class of its own from the template, and so its own copy of this
    // pointer: the two suites do not share an analysis.
    static std::unique_ptr<PublishedMap> published;
};
template <typename Map>
std::unique_ptr<PublishedMap> MapViewsOn<Map>::published;

// A type that carries a map's name, since a string literal cannot be a template argument itself.
struct LeyLines {
    static constexpr const char* name = "LeyLinesAIE";
};
struct Magannatha {
    static constexpr const char* name = "MagannathaAIE";
};

// ---- LeyLinesAIE ----

using LeyLinesViews = MapViewsOn<LeyLines>;

// Follows two pixels of one cell, one showing its openness and one its height mark, so that each
// switch can be seen to change its own view and leave the other alone.
TEST_F(LeyLinesViews, OpennessAndHeightMarksFollowTheirSwitches) {
    const PublishedMap& m = *published;
    // A cell open at a mid openness whose corner vertex has a cliff level of its own.
    const auto [i, j] = m.findCell([&](int ci, int cj) {
        const int level = m.cliffLevel(ci, cj);
        return m.open(ci, cj) && m.openness(ci, cj) >= 3.0f && level >= 1 && level <= 3;
    });
    // findCell gives a negative column when no cell fits, and the squares and colours below would
    // then be meaningless.
    ASSERT_GE(i, 0);
    const UV::Rect square = cellSquare(m.frame, i, j, 0);
    // A cell is 4 pixels square, so 2 in from the left and top is its middle, clear of the mark at
    // the corner.
    const ImagePoint inside{square.left + 2, square.top + 2};  // no height mark here
    const ImagePoint mark{square.left, square.top};            // a height mark's corner
    const Rgb openness = rgbOf(*opennessColor(m.openness(i, j)));
    const Rgb height = rgbOf(heightColor(0xFF000000u, m.cliffLevel(i, j)));
    // The image's margin stays black; the map is drawn.
    EXPECT_TRUE(nearColor(pixel(before, 8, 8), kBlack, 0));
    // Both views are on when the program starts, so the first click on each switch turns it off.
    EXPECT_TRUE(pixelIs(before, inside, openness));
    EXPECT_TRUE(pixelIs(before, mark, height));

    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kOpennessSwitch, "openness-off",
        [&](const Picture& s) { return pixelIs(s, inside, kBlack); }, shot));
    // The height mark has to survive while openness is off; otherwise one switch would be clearing
    // both views.
    EXPECT_TRUE(pixelIs(shot, mark, height));
    EXPECT_TRUE(clickAndWait(
        kOpennessSwitch, "openness-on",
        [&](const Picture& s) { return pixelIs(s, inside, openness); }, shot));
    // Without its mark the corner pixel shows the openness colour, as the rest of the cell does.
    EXPECT_TRUE(clickAndWait(
        kHeightSwitch, "height-off", [&](const Picture& s) { return pixelIs(s, mark, openness); },
        shot));
    EXPECT_TRUE(clickAndWait(
        kHeightSwitch, "height-on", [&](const Picture& s) { return pixelIs(s, mark, height); },
        shot));
    // The waits looked at one pixel each; this compares the whole map, so a leftover anywhere in
    // it after the four clicks fails.
    EXPECT_EQ(countChanged(shot, before, mapBox), 0);
}

TEST_F(LeyLinesViews, DestructibleCellsAndBaseLabelsFollowTheirSwitches) {
    const PublishedMap& m = *published;
    ASSERT_FALSE(m.map->destructibleCells.empty());
    const MapPoint& rock = m.map->destructibleCells.front();
    // The cell lies left of its vertex and above it on screen. With rockLeft 100 and rockBottom
    // 300 it covers x 100 to 103 and y 296 to 299, and the point tested is (102, 298).
    const int rockLeft = imageX(m.frame, static_cast<float>(rock.vertexX - 1));
    const int rockBottom = imageY(m.frame, static_cast<float>(rock.vertexY));
    const ImagePoint rockInside{rockLeft + 2, rockBottom - 2};
    const Rgb rockColor = rgbOf(0xFF4040FFu);
    // If the pixel had this colour already, the wait after the click would pass without the switch
    // having done anything.
    ASSERT_FALSE(pixelIs(before, rockInside, rockColor));
    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kDestructibleSwitch, "destructible-on",
        [&](const Picture& s) { return pixelIs(s, rockInside, rockColor); }, shot));
    EXPECT_TRUE(clickAndWait(
        kDestructibleSwitch, "destructible-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));

    // The main base's label: three lines of white text starting left of its vertex.
    const StartLocation& start = *m.map->startLocations.front();
    ASSERT_NE(start.mainBase, nullptr);
    const MapPoint& v = start.mainBase->location;
    // The text starts 26 pixels left of the vertex, with its first baseline 12 below it. The label
    // box adds 2 pixels on the left and reaches from the vertex's own height down to 38 below that
    // baseline, room for three lines.
    const int textX = imageX(m.frame, static_cast<float>(v.vertexX)) - 26;
    const int baseline = imageY(m.frame, static_cast<float>(v.vertexY)) + 12;
    const PixelBox label = screenBox(textX - 2, baseline - 12, textX + 80, baseline + 38);
    // The box must hold no white beforehand, or a height mark or circle would be counted as text.
    ASSERT_EQ(findWhite(before, label).count, 0);
    EXPECT_TRUE(clickAndWait(
        kBasesSwitch, "bases-on", [&](const Picture& s) { return findWhite(s, label).count > 20; },
        shot));
    const InkBounds ink = findWhite(shot, label);
    // label.left + 2 is textX itself, so the first ink may lie 0 to 3 pixels right of where the
    // text starts.
    EXPECT_GE(ink.box.left, label.left + 2);
    EXPECT_LE(ink.box.left, label.left + 5);
    EXPECT_GE(ink.box.bottom - ink.box.top, 30) << "three lines";
    EXPECT_TRUE(clickAndWait(
        kBasesSwitch, "bases-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
}

// The image pixel at a map position, as the Bases view's squares are placed.
ImagePoint positionPixel(const MapSummary& summary, float x, float y) {
    // Map y grows upwards and image y downwards, hence the subtraction from the height. With the
    // low vertex at (10, 10) and 100 playable rows, position (20.5, 30) gives x 16 + 42 = 58 and y
    // 164 + 80 * 4 = 484.
    return ImagePoint{16 + static_cast<int>((x - summary.playableLowVertex.x) * 4.0f),
                      164 + static_cast<int>((static_cast<float>(summary.playableHeight) -
                                              (y - summary.playableLowVertex.y)) *
                                             4.0f)};
}

TEST_F(LeyLinesViews, TheBasesViewDrawsTownHallSpotsAndWalls) {
    const PublishedMap& m = *published;
    const StartLocation& start = *m.map->startLocations.front();
    // The wall and its gap are optional results of the analysis; both are required here because
    // the lines below read through them.
    ASSERT_TRUE(start.mainRampWall);
    ASSERT_TRUE(start.naturalWall && start.naturalWall->gap);
    const WallBuilding& building = start.mainRampWall->buildings.front();
    const ImagePoint inBuilding = positionPixel(m.summary, building.centre.x, building.centre.y);
    const ImagePoint inGap =
        positionPixel(m.summary, start.naturalWall->gap->x, start.naturalWall->gap->y);
    const Base& natural = *start.naturalBase;
    // The outline's top edge above the centre (the base label may cover its left side).
    const ImagePoint hallEdge =
        positionPixel(m.summary, natural.townHall->x, natural.townHall->y + 2.5f);
    const Rgb orange = rgbOf(0xFFFF7300u), magenta = rgbOf(0xFFFF00FFu), white = rgbOf(0xFFFFFFFFu);
    ASSERT_FALSE(pixelIs(before, inBuilding, orange));
    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kBasesSwitch, "bases-walls-on",
        [&](const Picture& s) { return pixelIs(s, inBuilding, orange); }, shot));
    // The wait looked for the building alone; the gap and the town hall's outline have to be in
    // that same picture.
    EXPECT_TRUE(pixelIs(shot, {inGap.x + 1, inGap.y + 1}, magenta));
    EXPECT_TRUE(pixelIs(shot, hallEdge, white));
    // Setting MAPVANE_GUI_SHOTS to a folder keeps this picture for looking at; no check depends on
    // it.
    if (const char* folder = std::getenv("MAPVANE_GUI_SHOTS")) {
        savePngFile(shot, std::string(folder) + "/bases-walls.png");
    }
    EXPECT_TRUE(clickAndWait(
        kBasesSwitch, "bases-walls-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
}

// The Regions view colours each region's cells in its colour: the centre cell of
// every main shows its region's colour, and a second click restores the image.
TEST_F(LeyLinesViews, RegionsSwitchColoursEachMainInItsRegionsColour) {
    const PublishedMap& m = *published;
    std::vector<ImagePoint> centres;
    std::vector<Rgb> colors;
    for (const auto& start : m.map->startLocations) {
        // Region numbers start at 1 and 0 stands for no region, so region 3 is regions[2]. Without
        // this check a 0 would turn into a huge index.
        ASSERT_NE(start->mainRegion, 0);
        const Region& region =
            m.map->structure.regions[static_cast<std::size_t>(start->mainRegion - 1)];
        // Casting drops the fraction: a centre at x 52.5 with the low vertex at 10 falls in column
        // 42.
        const int i = static_cast<int>(region.centre.x - m.summary.playableLowVertex.x);
        const int j = static_cast<int>(region.centre.y - m.summary.playableLowVertex.y);
        const UV::Rect square = cellSquare(m.frame, i, j, 0);
        centres.push_back(ImagePoint{square.left + 2, square.top + 2});
        colors.push_back(rgbOf(regionColor(region.number)));
        ASSERT_FALSE(pixelIs(before, centres.back(), colors.back()));
    }
    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kRegionsSwitch, "regions-on",
        [&](const Picture& s) {
            // All the mains must show their colours in one and the same picture, so a half-drawn
            // view keeps the wait going.
            for (std::size_t k = 0; k < centres.size(); ++k) {
                if (!pixelIs(s, centres[k], colors[k])) return false;
            }
            return true;
        },
        shot));
    EXPECT_TRUE(clickAndWait(
        kRegionsSwitch, "regions-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
}

TEST_F(LeyLinesViews, PairReadoutDrawsItsLinesAndTitleAndSteppingMovesThroughThePairs) {
    const PublishedMap& m = *published;
    // With exactly one pair of each kind, one step forward from the main pair reaches the natural
    // pair and one step back returns.
    ASSERT_EQ(m.mains.size(), 1u);
    ASSERT_EQ(m.naturals.size(), 1u);
    const int w = m.imageWidth;
    // The title sits in the top right of the image, above the map and so outside mapBox; it needs
    // its own checks.
    const PixelBox title = screenBox(w - 240, 14, w, 40);
    const ImagePoint legend[] = {{w - 227, 61}, {w - 227, 85}, {w - 227, 109}};
    ASSERT_EQ(findInk(before, title).count, 0);

    const auto linesShown = [&](const Picture& s) {
        return countColor(s, mapBox, kCyan, 1) > 20 && countColor(s, mapBox, kMagenta, 1) > 20 &&
               countColor(s, mapBox, kYellow, 1) > 20;
    };
    // A point a quarter or three quarters along the pair's air line shows cyan.
    const auto airLineOf = [&](const BasePair& pair, const Picture& s) {
        // For ends at x 20 and 100 the points tried are 40 and 80. One hit is enough, so the line
        // may be covered at the other point. Each is looked for in a box of 9 by 9 pixels to allow
        // for rounding.
        for (const float along : {0.25f, 0.75f}) {
            const float x = pair.first->location.x * (1 - along) + pair.second->location.x * along;
            const float y = pair.first->location.y * (1 - along) + pair.second->location.y * along;
            const ImagePoint at = mapPositionPixel(m.frame, x, y);
            if (countColor(s, screenBox(at.x - 4, at.y - 4, at.x + 5, at.y + 5), kCyan, 1) > 0) {
                return true;
            }
        }
        return false;
    };
    Picture mainShot;
    EXPECT_TRUE(clickAndWait(
        kPathingSwitch, "pathing-on",
        [&](const Picture& s) { return linesShown(s) && findInk(s, title).count > 0; }, mainShot));
    EXPECT_TRUE(pixelIs(mainShot, legend[0], kCyan));
    EXPECT_TRUE(pixelIs(mainShot, legend[1], kMagenta));
    EXPECT_TRUE(pixelIs(mainShot, legend[2], kYellow));
    EXPECT_TRUE(airLineOf(m.mains[0], mainShot));
    EXPECT_GT(findInk(mainShot, screenBox(w - 215, 56, w, 120)).count, 100) << "figure lines";

    // ">" shows the natural pair, whose title "nat (..) to nat (..)" is the shorter;
    // "<" goes back to the main pair.
    const int mainTitleWidth =
        findInk(mainShot, title).box.right - findInk(mainShot, title).box.left;
    Picture naturalShot;
    // The main pair's lines already satisfy linesShown, so the natural pair's own air line has to
    // be found too; otherwise the wait could pass on the picture from before the click.
    EXPECT_TRUE(clickAndWait(
        kNextPair, "natural-pair",
        [&](const Picture& s) { return linesShown(s) && airLineOf(m.naturals[0], s); },
        naturalShot));
    const InkBounds naturalTitle = findInk(naturalShot, title);
    EXPECT_LT(naturalTitle.box.right - naturalTitle.box.left, mainTitleWidth - 10);
    Picture shot;
    // Compared with the main pair's shot, not with before, since the lines are still switched on.
    EXPECT_TRUE(clickAndWait(
        kPreviousPair, "main-pair-again",
        [&](const Picture& s) { return countChanged(s, mainShot, mapBox) == 0; }, shot));
    EXPECT_TRUE(clickAndWait(
        kPathingSwitch, "pathing-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
    // The title lies outside mapBox, so the comparison in the wait above says nothing about it.
    EXPECT_EQ(findInk(shot, title).count, 0);
    EXPECT_EQ(countColor(shot, mapBox, kCyan, 1), 0);
}

TEST_F(LeyLinesViews, BlinkAndSiegeShowTheirHeatOneAtATime) {
    const PublishedMap& m = *published;
    const std::vector<float> blink = computeJumpGrid(m.grid(), kBlinkRange, 4);
    const std::vector<float> siege = computeJumpGrid(m.grid(), kSiegeRange, 4);
    const auto valueOf = [&](const std::vector<float>& grid, int i, int j) {
        return grid[m.map->cellIndex(i, j)];
    };
    // Each cell has heat in one view and none in the other, so a single picture shows both that
    // one view is on and that the other is off. Openness above 0 gives the cell a colour to fall
    // back to.
    const auto [bi, bj] = m.findCell([&](int i, int j) {
        return valueOf(blink, i, j) > 0.0f && valueOf(siege, i, j) == 0.0f &&
               m.openness(i, j) > 0.0f;
    });
    const auto [si, sj] = m.findCell([&](int i, int j) {
        return valueOf(siege, i, j) > 0.0f && valueOf(blink, i, j) == 0.0f &&
               m.openness(i, j) > 0.0f;
    });
    ASSERT_GE(bi, 0);
    ASSERT_GE(si, 0);
    const UV::Rect blinkSquare = cellSquare(m.frame, bi, bj, 0);
    const UV::Rect siegeSquare = cellSquare(m.frame, si, sj, 0);
    const ImagePoint blinkCell{blinkSquare.left + 2, blinkSquare.top + 2};
    const ImagePoint siegeCell{siegeSquare.left + 2, siegeSquare.top + 2};
    const Rgb blinkHeat = rgbOf(heatColor(valueOf(blink, bi, bj)));
    const Rgb siegeHeat = rgbOf(heatColor(valueOf(siege, si, sj)));
    const Rgb blinkOpenness = rgbOf(*opennessColor(m.openness(bi, bj)));
    const Rgb siegeOpenness = rgbOf(*opennessColor(m.openness(si, sj)));

    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kBlinkSwitch, "blink-on",
        [&](const Picture& s) {
            return pixelIs(s, blinkCell, blinkHeat) && pixelIs(s, siegeCell, siegeOpenness);
        },
        shot));
    // Siege turns Blink off.
    EXPECT_TRUE(clickAndWait(
        kSiegeSwitch, "siege-on",
        [&](const Picture& s) {
            // Blink is not clicked again before this, so its cell returning to openness shows that
            // the Siege click switched it off.
            return pixelIs(s, siegeCell, siegeHeat) && pixelIs(s, blinkCell, blinkOpenness);
        },
        shot));
    // One click restores the starting image, which it could not do if Blink had come back on.
    EXPECT_TRUE(clickAndWait(
        kSiegeSwitch, "siege-off",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
}

// ---- MagannathaAIE, for its watchtowers ----

using MagannathaViews = MapViewsOn<Magannatha>;

TEST_F(MagannathaViews, WatchtowerCirclesFollowTheirSwitch) {
    const PublishedMap& m = *published;
    // With no towers the loop below would check nothing and still pass.
    ASSERT_FALSE(m.map->watchtowers.empty());
    for (const auto& tower : m.map->watchtowers) {
        SCOPED_TRACE("tower at " + std::to_string(tower->x) + ", " + std::to_string(tower->y));
        const int cx = imageX(m.frame, static_cast<float>(tower->vertexX - 1));
        const int cy = imageY(m.frame, static_cast<float>(tower->vertexY));
        // The radius is in cells of 4 pixels: a vision radius of 22 gives 88 pixels.
        const int r = static_cast<int>(4.0f * tower->visionRadius);
        // The rightmost, leftmost, top and bottom points of the circle are white.
        for (const ImagePoint& at : {ImagePoint{cx + r, cy}, ImagePoint{cx - r, cy},
                                     ImagePoint{cx, cy - r}, ImagePoint{cx, cy + r}}) {
            // A box of 3 by 3 pixels around the point allows the circle's edge to be one pixel
            // off.
            EXPECT_GT(findWhite(before, screenBox(at.x - 1, at.y - 1, at.x + 2, at.y + 2)).count,
                      0);
        }
    }
    // White on the map is the circles' but for the main chokes' widths.
    std::vector<PixelBox> widths;
    for (const MainChokeWidth& choke : mainChokeWidths(*m.map)) {
        const ImagePoint at = mapPositionPixel(m.frame, choke.mark.x, choke.mark.y);
        // The width's text stands to the right of its mark; this box of 36 by 24 pixels takes it
        // in. It stays on the map when the circles go.
        widths.push_back(screenBox(at.x + 4, at.y - 12, at.x + 40, at.y + 12));
    }
    const auto whiteOffTheWidths = [&](const Picture& s) {
        int count = findWhite(s, mapBox).count;
        // The difference is right as long as the boxes lie inside mapBox and do not overlap: a
        // white pixel in two boxes would be taken off twice.
        for (const PixelBox& box : widths) count -= findWhite(s, box).count;
        return count;
    };
    Picture shot;
    EXPECT_TRUE(clickAndWait(
        kWatchtowersSwitch, "watchtowers-off",
        [&](const Picture& s) { return whiteOffTheWidths(s) == 0; }, shot));
    EXPECT_TRUE(clickAndWait(
        kWatchtowersSwitch, "watchtowers-on",
        [&](const Picture& s) { return countChanged(s, before, mapBox) == 0; }, shot));
}

}  // namespace
