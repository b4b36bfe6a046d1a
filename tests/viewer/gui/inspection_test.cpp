// The window's inspection tools for real: the read-out of the cell under the
// pointer, measuring between two clicked cells, zooming with the wheel around the
// pointer, panning by dragging, Home and a double click, the legends with their
// views, and a window fitted to a small screen. What the window says is read from
// its own record of what it drew (MAPVANE_VIEW_RECORD) and checked against the
// same map analysed here; what it draws is read back from screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "analysis/path_search.h"
#include "analysis/start_distances.h"
#include "analysis/straight_distance.h"
#include "analysis/summary_figures.h"
#include "drawing/cell_readout.h"
#include "drawing/image_layout.h"
#include "drawing/map_overlays.h"
#include "drawing/map_views.h"
#include "polling.h"
#include "published_map.h"
#include "support/test_paths.h"
#include "window_session.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 900;
const ImagePoint kAwayFromTheMap{700, 890};  // in the read-out band, over no cell

// The record: every line "key rest", grouped by key in order.
using Record = std::map<std::string, std::vector<std::string>>;

Record parseRecord(const std::string& text) {
    Record record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        record[line.substr(0, space)].push_back(line.substr(space + 1));
    }
    return record;
}

struct Placement {
    double left = 0, top = 0, right = 0, bottom = 0, scale = 0;
};

Placement placementOf(const Record& record) {
    Placement p;
    const auto found = record.find("image");
    if (found == record.end()) return p;
    std::istringstream(found->second.front()) >> p.left >> p.top >> p.right >> p.bottom >> p.scale;
    return p;
}

std::string firstOf(const Record& record, const std::string& key) {
    const auto found = record.find(key);
    return found == record.end() ? "" : found->second.front();
}

bool hasLegend(const Record& record, const std::string& title) {
    const auto found = record.find("legend");
    if (found == record.end()) return false;
    for (const std::string& legend : found->second) {
        if (legend == title) return true;
    }
    return false;
}

class InspectionSession : public WindowSession {
  public:
    using WindowSession::waitForScreen;
    using WindowSession::xdotool;

    void startOn(const PublishedMap& published, const std::string& name) {
        // The program runs in its data folder: the record's path is absolute.
        std::filesystem::create_directories("screens");
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        recordPath = std::filesystem::absolute("screens").string() + "/" + test->test_suite_name() +
                     "." + test->name() + "-view.txt";
        std::remove(recordPath.c_str());
        setenv("MAPVANE_VIEW_RECORD", recordPath.c_str(), 1);
        shown = &published;
        ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath(name)}));
        unsetenv("MAPVANE_VIEW_RECORD");
        const std::string width = std::to_string(published.imageWidth);
        ASSERT_TRUE(waitForRecord([&](const Record& r) {
            const Placement p = placementOf(r);
            return !firstOf(r, "readout").empty() &&
                   std::lround((p.right - p.left) / p.scale) == published.imageWidth;
        })) << programOutput();
        start = placementOf(current);
    }

    bool waitForRecord(const std::function<bool(const Record&)>& test) {
        return waitUntil(
            [&] {
                current = parseRecord(readWholeFile(recordPath));
                return test(current);
            },
            kScreenTimeout);
    }

    // The window pixel of the middle of playable cell (i, j) at the placement.
    ImagePoint cellPixel(const Placement& at, int i, int j) const {
        const UV::Rect square = cellSquare(shown->frame, i, j, 0);
        const double u = square.left + 2.0;
        const double v = square.top + 2.0;
        return ImagePoint{static_cast<int>(at.left + u * at.scale),
                          static_cast<int>(at.top + v * at.scale)};
    }

    bool moveTo(const ImagePoint& at) {
        return xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)});
    }
    bool clickAt(const ImagePoint& at, const char* button = "1") {
        return xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", button});
    }
    bool pressKey(const char* key) { return focus(programWindow) && xdotool({"key", key}); }

    std::string hoveredText(int i, int j) const {
        return std::to_string(i) + " " + std::to_string(j);
    }

    const PublishedMap* shown = nullptr;
    std::string recordPath;
    Record current;
    Placement start;  // the placement at 1x
};

template <typename Map>
class InspectionOn : public InspectionSession {
  protected:
    static void SetUpTestSuite() { published = analysePublishedMap(Map::name); }
    static void TearDownTestSuite() { published.reset(); }
    void SetUp() override {
        if (!published) GTEST_SKIP() << "no " << Map::name << " map";
        InspectionSession::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(startOn(*published, Map::name));
    }
    static std::unique_ptr<PublishedMap> published;
};
template <typename Map>
std::unique_ptr<PublishedMap> InspectionOn<Map>::published;

struct LeyLines {
    static constexpr const char* name = "LeyLinesAIE";
};
struct Persephone {
    static constexpr const char* name = "PersephoneAIE";
};

// A plain Dijkstra over the layer's graph, each link as long as the straight line
// between its cells: the test's own search, apart from the program's.
float plainSearch(const MapAnalysis& map, const MapCell& a, const MapCell& b, int layer) {
    const PathNode* from = nodeAt(map, fromPlayableCell(map.frame, a.column, a.row), layer);
    const PathNode* to = nodeAt(map, fromPlayableCell(map.frame, b.column, b.row), layer);
    if (!from || !to) return -1.0f;
    std::vector<float> best(map.layerNodes[layer].size(), unreachedDistance);
    using Entry = std::pair<float, const PathNode*>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    best[static_cast<std::size_t>(from->index)] = 0.0f;
    queue.emplace(0.0f, from);
    while (!queue.empty()) {
        const auto [distance, node] = queue.top();
        queue.pop();
        if (node == to) return distance;
        if (distance > best[static_cast<std::size_t>(node->index)]) continue;
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            const PathNode* next = linkedNode(map, *node, slot, layer);
            if (!next) continue;
            const float step = straightDistance(node->location, next->location);
            float& known = best[static_cast<std::size_t>(next->index)];
            if (distance + step < known) {
                known = distance + step;
                queue.emplace(known, next);
            }
        }
    }
    return unreachedDistance;
}

// The number after "Label: " in a figure line.
double figureValue(const std::string& line) {
    return std::atof(line.substr(line.find(':') + 1).c_str());
}

// A cell open on Ground near a start location, the other start location's likewise.
std::pair<MapCell, MapCell> cellsNearTheStarts(const PublishedMap& m) {
    std::vector<MapCell> cells;
    for (const auto& start : m.map->startLocations) {
        const int ci = start->playableCellX + 3;
        const int cj = start->playableCellY;
        cells.push_back(MapCell{ci, cj});
    }
    return {cells.at(0), cells.at(1)};
}

// ---- on two ladder maps: the read-out and the measurement ----

// Hover near the second start, click near the first, then near the second.
void hoverAndMeasure(InspectionSession& session, const PublishedMap& m);

using LeyLinesInspection = InspectionOn<LeyLines>;
using PersephoneInspection = InspectionOn<Persephone>;

TEST_F(LeyLinesInspection, HoverReadsTheCellAndTwoClicksMeasureAsASearchDoes) {
    hoverAndMeasure(*this, *published);
}

TEST_F(PersephoneInspection, HoverReadsTheCellAndTwoClicksMeasureAsASearchDoes) {
    hoverAndMeasure(*this, *published);
}

void hoverAndMeasure(InspectionSession& session, const PublishedMap& m) {
    InspectionSession* self = &session;
    // Plain variables, not a structured binding: the lambdas below capture them.
    const std::pair<MapCell, MapCell> cells = cellsNearTheStarts(m);
    const MapCell a = cells.first;
    const MapCell b = cells.second;
    ASSERT_TRUE(m.map->isOpenCell(a.column, a.row, Ground));
    ASSERT_TRUE(m.map->isOpenCell(b.column, b.row, Ground));
    const std::vector<StartDistanceGrid>& grids = m.map->figures.startGrids;

    // Hover: the record names the cell and reads what this process finds there.
    ASSERT_TRUE(self->moveTo(self->cellPixel(self->start, b.column, b.row)));
    ASSERT_TRUE(self->waitForRecord([&](const Record& r) {
        return firstOf(r, "hovered") == self->hoveredText(b.column, b.row);
    })) << firstOf(self->current, "hovered");
    const std::vector<std::string> expected = cellReadoutLines(*m.map, grids, ViewState{}, b);
    EXPECT_EQ(self->current["readout"], expected);
    char position[64];
    std::snprintf(position, sizeof position, "Cell (%.1f, %.1f)",
                  static_cast<double>(fromPlayableCell(m.map->frame, b.column, b.row).x),
                  static_cast<double>(fromPlayableCell(m.map->frame, b.column, b.row).y));
    EXPECT_EQ(self->current["readout"].front().rfind(position, 0), 0u) << position;
    // The start next to B is a few cells' walk away; the other is across the map.
    const PathNode* node = nodeAt(*m.map, fromPlayableCell(m.map->frame, b.column, b.row), Ground);
    ASSERT_NE(node, nullptr);
    EXPECT_LT(grids[1].distances[m.map->cellIndex(b.column, b.row)], 10.0f);
    EXPECT_GT(grids[0].distances[m.map->cellIndex(b.column, b.row)], 60.0f);

    Picture shot;
    EXPECT_TRUE(self->waitForScreen(
        "hover",
        [&](const Picture& s) {
            const int bandTop = static_cast<int>(self->start.bottom);
            return findInk(s, PixelBox{280, bandTop, kClientWidth, kClientHeight}).count > 500;
        },
        shot));

    // A then B: the figures of independent searches between the two cells.
    ASSERT_TRUE(self->clickAt(self->cellPixel(self->start, a.column, a.row)));
    ASSERT_TRUE(self->waitForRecord(
        [](const Record& r) { return firstOf(r, "measure").rfind("A (", 0) == 0; }));
    ASSERT_TRUE(self->clickAt(self->cellPixel(self->start, b.column, b.row)));
    ASSERT_TRUE(self->waitForRecord([](const Record& r) { return r.count("figure") == 1; }));
    const MapPoint from = fromPlayableCell(m.map->frame, a.column, a.row);
    const MapPoint to = fromPlayableCell(m.map->frame, b.column, b.row);
    std::vector<MapPoint> groundPath;
    std::vector<MapPoint> cliffPath;
    PathSearch search(*m.map);
    const float ground = extractPath(search, nodeAt(*m.map, from, Ground),
                                     nodeAt(*m.map, to, Ground), Ground, groundPath);
    const float cliff = extractPath(search, nodeAt(*m.map, from, CWalk), nodeAt(*m.map, to, CWalk),
                                    CWalk, cliffPath);
    const std::vector<std::string> figures = {airLine(straightDistance(from, to)),
                                              groundLine(ground), cliffLine(cliff)};
    EXPECT_EQ(self->current["figure"], figures);
    ASSERT_EQ(self->current["figure"].size(), 3u);
    EXPECT_NEAR(figureValue(self->current["figure"][1]), plainSearch(*m.map, a, b, Ground), 0.051);
    EXPECT_NEAR(figureValue(self->current["figure"][2]), plainSearch(*m.map, a, b, CWalk), 0.051);
    EXPECT_GT(ground, straightDistance(from, to));
    EXPECT_TRUE(hasLegend(self->current, "Paths"));
    ASSERT_TRUE(self->moveTo(kAwayFromTheMap));
    const PixelBox map{
        static_cast<int>(self->start.left) + 16, static_cast<int>(self->start.top) + 164,
        static_cast<int>(self->start.right) - 16, static_cast<int>(self->start.bottom) - 76};
    EXPECT_TRUE(self->waitForScreen(
        "measured",
        [&](const Picture& s) {
            return countColor(s, map, {255, 255, 0}, 1) > 40 &&
                   countColor(s, map, {0, 255, 255}, 1) > 40;
        },
        shot));

    // Escape clears; so does a right click after a new A.
    ASSERT_TRUE(self->pressKey("Escape"));
    ASSERT_TRUE(self->waitForRecord([](const Record& r) { return r.count("figure") == 0; }));
    EXPECT_TRUE(self->waitForScreen(
        "cleared",
        [&](const Picture& s) {
            return countColor(s, map, {0, 255, 255}, 1) == 0;
        },
        shot));
    ASSERT_TRUE(self->clickAt(self->cellPixel(self->start, a.column, a.row)));
    ASSERT_TRUE(self->waitForRecord(
        [](const Record& r) { return firstOf(r, "measure").rfind("A (", 0) == 0; }));
    ASSERT_TRUE(self->clickAt(self->cellPixel(self->start, a.column, a.row), "3"));
    EXPECT_TRUE(self->waitForRecord(
        [](const Record& r) { return firstOf(r, "measure").rfind("Click a cell", 0) == 0; }));
}

// ---- zoom, pan, Home, double click, legends: LeyLinesAIE ----

TEST_F(LeyLinesInspection, WheelZoomsAroundThePointerDragPansHomeAndDoubleClickRestore) {
    const PublishedMap& m = *published;
    const int i = m.summary.playableWidth / 2;
    const std::pair<int, int> found = m.findCell([&](int x, int y) {
        return x >= i && m.open(x, y) && m.openness(x, y) > 1.0f &&
               y > m.summary.playableHeight / 3;
    });
    const int ci = found.first;  // plain variables: the lambdas below capture them
    const int cj = found.second;
    ASSERT_GE(ci, 0);
    const ImagePoint pointer = cellPixel(start, ci, cj);
    ASSERT_TRUE(moveTo(pointer));
    ASSERT_TRUE(waitForRecord([&](const Record& r) {
        return firstOf(r, "hovered") == hoveredText(ci, cj);
    })) << start.left
        << " " << start.top << " " << start.scale << " " << pointer.x << "," << pointer.y
        << " cell " << ci << "," << cj << ": " << firstOf(current, "hovered");
    Picture before;
    ASSERT_TRUE(waitForScreen(
        "1x", [](const Picture&) { return true; }, before));

    // Three wheel steps double the zoom; the cell stays under the pointer.
    ASSERT_TRUE(xdotool({"click", "--repeat", "3", "--delay", "60", "4"}));
    ASSERT_TRUE(waitForRecord([](const Record& r) { return firstOf(r, "zoom") == "2.0000"; }))
        << firstOf(current, "zoom");
    EXPECT_EQ(firstOf(current, "hovered"), hoveredText(ci, cj));
    const Placement zoomed = placementOf(current);
    EXPECT_NEAR(zoomed.scale, 2.0, 1e-3);
    const Rgb cellColor = before.at(pointer.x, pointer.y);
    Picture shot;
    EXPECT_TRUE(waitForScreen(
        "2x", [&](const Picture& s) { return nearColor(s.at(pointer.x, pointer.y), cellColor, 2); },
        shot));
    // The image now covers the whole view area, 8 pixels a cell.
    const int cellPixels = countColor(
        shot, PixelBox{pointer.x - 6, pointer.y - 6, pointer.x + 7, pointer.y + 7}, cellColor, 2);
    EXPECT_GE(cellPixels, 30);

    // A drag with the button held moves the image with the pointer and sets no point.
    ASSERT_TRUE(
        xdotool({"mousedown", "1", "mousemove_relative", "--", "-80", "-50", "mouseup", "1"}));
    ASSERT_TRUE(waitForRecord([&](const Record& r) {
        return std::abs(placementOf(r).left - (zoomed.left - 80)) < 0.6;
    })) << firstOf(current, "image")
        << " from " << zoomed.left << " " << zoomed.top;
    EXPECT_NEAR(placementOf(current).top, zoomed.top - 50, 0.6);
    EXPECT_EQ(firstOf(current, "measure").rfind("Click a cell", 0), 0u);
    EXPECT_TRUE(waitForScreen(
        "dragged",
        [&](const Picture& s) {
            return nearColor(s.at(pointer.x - 80, pointer.y - 50), cellColor, 2);
        },
        shot));

    // Home shows the whole image again, exactly as before.
    ASSERT_TRUE(pressKey("Home"));
    ASSERT_TRUE(waitForRecord([](const Record& r) { return firstOf(r, "zoom") == "1.0000"; }));
    EXPECT_NEAR(placementOf(current).left, start.left, 1e-3);
    EXPECT_NEAR(placementOf(current).top, start.top, 1e-3);
    ASSERT_TRUE(moveTo(kAwayFromTheMap));
    Picture restored;
    ASSERT_TRUE(waitForScreen(
        "home", [](const Picture&) { return true; }, restored));

    // So does a double click, which sets no point either.
    ASSERT_TRUE(moveTo(pointer));
    ASSERT_TRUE(xdotool({"click", "4"}));
    ASSERT_TRUE(waitForRecord([](const Record& r) { return firstOf(r, "zoom") != "1.0000"; }));
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(waitForRecord([](const Record& r) { return firstOf(r, "zoom") == "1.0000"; }));
    EXPECT_EQ(firstOf(current, "measure").rfind("Click a cell", 0), 0u);
}

TEST_F(LeyLinesInspection, LegendsAppearWithTheirViews) {
    // Each main choke's width of the map's structure is written beside its mark.
    std::vector<std::string> widths;
    for (const MainChokeWidth& choke : mainChokeWidths(*published->map)) {
        widths.push_back(chokeWidthText(choke.width));
    }
    EXPECT_EQ(widths.size(), 2u);
    EXPECT_TRUE(waitForRecord([](const Record& r) { return r.count("choke") == 1; }));
    EXPECT_EQ(current["choke"], widths);
    EXPECT_TRUE(hasLegend(current, "Openness"));
    EXPECT_TRUE(hasLegend(current, "Height levels"));
    EXPECT_TRUE(hasLegend(current, "Main chokes"));
    EXPECT_FALSE(hasLegend(current, "Blink targets"));
    const PixelBox column{static_cast<int>(start.right) + 10, 0, kClientWidth, kClientHeight};
    Picture shot;
    const Rgb opennessMid{102, 255, 44};
    EXPECT_TRUE(waitForScreen(
        "default", [&](const Picture& s) { return countColor(s, column, opennessMid, 1) >= 100; },
        shot));

    const std::vector<float> blink = computeJumpGrid(published->grid(), kBlinkRange, 4);
    float lowest = 0.0f;
    for (const float value : blink) {
        if (value > 0.0f && (lowest == 0.0f || value < lowest)) lowest = value;
    }
    ASSERT_GT(lowest, 0.0f);
    const Rgb lowestHeat{static_cast<int>((heatColor(lowest) >> 16) & 0xFFu),
                         static_cast<int>((heatColor(lowest) >> 8) & 0xFFu),
                         static_cast<int>(heatColor(lowest) & 0xFFu)};
    ASSERT_TRUE(clickAt(ImagePoint{26, 420}));  // Blink Map
    ASSERT_TRUE(moveTo(kAwayFromTheMap));
    EXPECT_TRUE(waitForRecord([](const Record& r) { return hasLegend(r, "Blink targets"); }));
    EXPECT_TRUE(waitForScreen(
        "blink", [&](const Picture& s) { return countColor(s, column, lowestHeat, 1) >= 100; },
        shot));
    ASSERT_TRUE(clickAt(ImagePoint{26, 420}));
    ASSERT_TRUE(clickAt(ImagePoint{26, 160}));  // Openness off
    ASSERT_TRUE(moveTo(kAwayFromTheMap));
    EXPECT_TRUE(waitForRecord([](const Record& r) {
        return !hasLegend(r, "Blink targets") && !hasLegend(r, "Openness");
    }));
    EXPECT_TRUE(waitForScreen(
        "openness-off",
        [&](const Picture& s) { return countColor(s, column, opennessMid, 1) == 0; }, shot));
}

// ---- a screen smaller than the window the program asks for ----

class SmallScreen : public InspectionSession {
  protected:
    void SetUp() override { startDisplay(1024, 700); }
};

TEST_F(SmallScreen, TheWindowFitsAndShowsTheWholeImageScaledDown) {
    const std::unique_ptr<PublishedMap> published = analysePublishedMap("LeyLinesAIE");
    if (!published) GTEST_SKIP() << "no LeyLinesAIE map";
    ASSERT_NO_FATAL_FAILURE(startOn(*published, "LeyLinesAIE"));
    EXPECT_EQ(firstOf(current, "title"), "Mapvane - Ley Lines AIE");
    EXPECT_LT(start.scale, 1.0);
    Picture shot;
    ASSERT_TRUE(waitForScreen(
        "fitted",
        [&](const Picture& s) {
            const PixelBox summary{static_cast<int>(start.left), static_cast<int>(start.top),
                                   static_cast<int>(start.right),
                                   static_cast<int>(start.top + 100)};
            return findInk(s, summary).count > 300;
        },
        shot));
    EXPECT_LE(shot.width, 1024);
    EXPECT_LE(shot.height, 700);
    // Every edge of the image lies inside the window, clear of the panel, with the
    // image's black margin just inside and the background just outside.
    EXPECT_GE(start.left, 284.0);
    EXPECT_GE(start.top, 0.0);
    EXPECT_LE(start.right, shot.width - 150.0);
    EXPECT_LE(start.bottom, shot.height - 106.0);
    const int left = static_cast<int>(start.left);
    const int right = static_cast<int>(start.right);
    const int top = static_cast<int>(start.top);
    const int bottom = static_cast<int>(start.bottom);
    EXPECT_TRUE(nearColor(shot.at(left + 3, top + 3), {0, 0, 0}, 2));
    EXPECT_TRUE(nearColor(shot.at(right - 4, bottom - 4), {0, 0, 0}, 2));
    EXPECT_TRUE(nearColor(shot.at(right + 2, bottom + 2), {51, 51, 51}, 2));
    EXPECT_TRUE(nearColor(shot.at(left - 2, top + 3), {51, 51, 51}, 2) || top == 0);
    // The footer, the image's last line, shows: nothing is cut off.
    const int footerTop = static_cast<int>(start.bottom - 32.0 * start.scale);
    EXPECT_GT(findInk(shot, PixelBox{left, footerTop, right, bottom}).count, 50);

    // Made smaller still, the window shows the whole image smaller again.
    ASSERT_TRUE(xdotool({"windowsize", std::to_string(programWindow), "900", "560"}));
    ASSERT_TRUE(waitForRecord([&](const Record& r) { return placementOf(r).scale < start.scale; }));
    const Placement smaller = placementOf(current);
    EXPECT_NEAR(smaller.scale, (560.0 - 106.0) / 744.0, 1e-3);
    EXPECT_GE(smaller.left, 284.0);
    EXPECT_LE(smaller.right, 900.0 - 150.0);
    EXPECT_GE(smaller.top, 0.0);
    EXPECT_LE(smaller.bottom, 560.0 - 106.0 + 0.5);
}

}  // namespace
