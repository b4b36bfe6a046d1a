// The structure comes from the ground, not from the order its cells are visited
// in: the layers of every shared map, turned a half turn or mirrored, give the
// same regions, chokes and ramps turned or mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ramps.h"
#include "analysis/region_chokes.h"
#include "analysis/regions.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// A motion of the playable area onto itself: cells and vertices.
struct Motion {
    const char* name;
    bool flipX;
    bool flipY;
};

// Each motion undoes itself when applied twice, and each keeps width and height as they are, so
// the moved map can use the same frame. A half turn is both mirrors together.
constexpr Motion kMotions[] = {{"half turn", true, true},
                               {"mirror east-west", true, false},
                               {"mirror north-south", false, true}};

struct Frame {
    int width, height;  // playable cells
    float lowX, lowY;   // playable low vertex
};

// Cells are numbered row by row. In a frame 10 wide and 8 high, cell 23 is (3, 2); a half turn
// takes it to (6, 5), which is cell 56.
int movedCell(const Frame& f, const Motion& m, int cell) {
    const int px = cell % f.width, py = cell / f.width;
    return (m.flipX ? f.width - 1 - px : px) + (m.flipY ? f.height - 1 - py : py) * f.width;
}

// Mirrors a point about the middle of the playable area, without the minus one that whole cells
// need. With a low x of 4 and a width of 10, the centre of column 3 at 7.5 goes to 10.5, the
// centre of column 6, in step with movedCell.
PlanePoint movedPoint(const Frame& f, const Motion& m, PlanePoint p) {
    return {m.flipX ? 2 * f.lowX + f.width - p.x : p.x,
            m.flipY ? 2 * f.lowY + f.height - p.y : p.y};
}

// The layers and cliff levels the structure reads, moved; nothing else.
std::unique_ptr<MapAnalysis> movedGround(const MapAnalysis& map, const Frame& f, const Motion& m) {
    auto moved = std::make_unique<MapAnalysis>("", "moved", "moved", repositorySettings());
    moved->playableWidth = map.playableWidth;
    moved->playableHeight = map.playableHeight;
    moved->playableVertexCountX = map.playableVertexCountX;
    moved->playableVertexCountY = map.playableVertexCountY;
    // Unchanged, because the area is moved onto itself.
    moved->playableLowVertex = map.playableLowVertex;
    moved->pathing.resize(map.pathing.size());
    const int cells = map.playableWidth * map.playableHeight;
    for (int cell = 0; cell < cells; ++cell) {
        // Each cell's layers lie side by side, so they are copied as one block; only the block's
        // place changes, not the order of the layers in it.
        std::copy_n(&map.pathing[static_cast<std::size_t>(cell) * kLayerCount], kLayerCount,
                    &moved->pathing[static_cast<std::size_t>(movedCell(f, m, cell)) * kLayerCount]);
    }
    moved->cliffLevels.resize(map.cliffLevels.size());
    // Cliff levels belong to vertices, so they are mirrored with the vertex counts rather than the
    // cell counts.
    const int vx = map.playableVertexCountX, vy = map.playableVertexCountY;
    for (int y = 0; y < vy; ++y) {
        for (int x = 0; x < vx; ++x) {
            const int tx = m.flipX ? vx - 1 - x : x, ty = m.flipY ? vy - 1 - y : y;
            moved->cliffLevels[static_cast<std::size_t>(tx + ty * vx)] =
                map.cliffLevels[static_cast<std::size_t>(x + y * vx)];
        }
    }
    return moved;
}

// Fills map.structure, in a fixed order: the ramps read the ground before it is moved into
// findRegions, and the chokes need the growth that findRegions returns.
void findStructure(MapAnalysis& map) {
    std::vector<std::uint8_t> ground = structureGround(map);
    findRamps(map, ground);
    const RegionGrowth growth = findRegions(map, std::move(ground));
    findRegionChokes(map, growth);
}

// Region numbers differ; the partition must not, but for cells on a line of
// symmetry that two mirrored regions reach together, which one of them takes.
// Counts the cells whose region is not the moved region's image (each region
// matched to the one most of its cells went to).
struct Split {
    int cells = 0;
    // Stays -1 when no cell differs; otherwise the lowest such cell number, for the failure
    // message.
    int first = -1;
};

Split cellsSplitDifferently(const MapStructure& a, const MapStructure& b, const Frame& f,
                            const Motion& m) {
    // Counts how many cells each pair of regions shares, one number from `a` and one from `b` at
    // the moved cell. If 40 cells of region 1 fall in region 3 and 2 in region 5, region 3 becomes
    // its image and the other 2 cells are counted as split differently.
    std::map<std::pair<int, int>, int> together;
    for (int cell = 0; cell < static_cast<int>(a.regionOfCell.size()); ++cell) {
        ++together[{a.regionOfCell[static_cast<std::size_t>(cell)],
                    b.regionOfCell[static_cast<std::size_t>(movedCell(f, m, cell))]}];
    }
    std::map<int, std::pair<int, int>> image;  // region of a: most cells, region of b
    for (const auto& [pair, count] : together) {
        auto& best = image[pair.first];
        // Pairs come in ascending order and only a larger count replaces the best, so on a tie the
        // lower region number of `b` is kept.
        if (count > best.first) best = {count, pair.second};
    }
    Split split;
    for (int cell = 0; cell < static_cast<int>(a.regionOfCell.size()); ++cell) {
        const int ra = a.regionOfCell[static_cast<std::size_t>(cell)];
        const int rb = b.regionOfCell[static_cast<std::size_t>(movedCell(f, m, cell))];
        if (image[ra].second == rb) continue;
        if (split.first < 0) split.first = cell;
        ++split.cells;
    }
    return split;
}

float apart(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct StructureDifference {
    Split split;
    int unmatchedRamps = 0;
    int unmatchedChokes = 0;
};

// Ramps must cover the moved cells exactly, their ends and widths within rounding;
// chokes, whose crossings may take either of two equal directions, within half a cell.
StructureDifference differenceUnder(const MapStructure& a, const MapStructure& b, const Frame& f,
                                    const Motion& m) {
    StructureDifference d;
    d.split = cellsSplitDifferently(a, b, f, m);
    for (const Ramp& ramp : a.ramps) {
        std::vector<int> image;
        for (int cell : ramp.cells) image.push_back(movedCell(f, m, cell));
        // Moving the cells upsets their order, and the comparison below is element by element
        // against the other ramp's list, so the image is sorted first.
        std::sort(image.begin(), image.end());
        // One moved cell is enough to find the candidate, as a true twin covers them all.
        // rampOfCell holds 0 for no ramp and otherwise the ramp's position plus one, hence the
        // minus one below.
        const int twin = b.rampOfCell[static_cast<std::size_t>(image.front())];
        const Ramp* other = twin ? &b.ramps[static_cast<std::size_t>(twin - 1)] : nullptr;
        const bool matched = other && other->cells == image &&
                             apart(movedPoint(f, m, ramp.top), other->top) <= 0.5f &&
                             apart(movedPoint(f, m, ramp.bottom), other->bottom) <= 0.5f &&
                             std::fabs(other->width - ramp.width) <= 1.0e-3f;
        d.unmatchedRamps += !matched;
    }
    for (const Choke& choke : a.chokes) {
        const PlanePoint image = movedPoint(f, m, choke.centre);
        // No list links a cell to a choke, so every choke of `b` is tried; centre, width and being
        // closed by destructibles must all agree for the same one.
        const bool matched = std::any_of(b.chokes.begin(), b.chokes.end(), [&](const Choke& other) {
            return apart(image, other.centre) <= 0.5f &&
                   std::fabs(other.width - choke.width) <= 1.0e-3f &&
                   other.closedByDestructibles == choke.closedByDestructibles;
        });
        d.unmatchedChokes += !matched;
    }
    // Chokes that only one side has also count: 5 against 7 adds 2. Subtracting the smaller size
    // from the larger keeps the unsigned result from wrapping.
    d.unmatchedChokes += static_cast<int>(std::max(a.chokes.size(), b.chokes.size()) -
                                          std::min(a.chokes.size(), b.chokes.size()));
    return d;
}

std::vector<fs::path> sharedMaps() {
    std::vector<fs::path> found;
    if (!realMapsAvailable()) return found;
    // The other shared folders are found relative to the maps directory's parent, which relies on
    // that path having no trailing slash.
    const fs::path shared = fs::path(mapsDirectory()).parent_path();
    for (const fs::path& folder :
         {fs::path(mapsDirectory()), shared / "maps-2019", fs::path(eraMapsDirectory())}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".SC2Map") found.push_back(entry.path());
        }
    }
    // Directory entries come in no set order; sorting makes the maps run in the same order each
    // time.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(StructureSymmetry, MovedLayersGiveTheMovedRegionsChokesAndRamps) {
    const std::vector<fs::path> maps = sharedMaps();
    if (maps.empty()) GTEST_SKIP() << "no shared maps";
    for (const fs::path& path : maps) {
        const std::string name = path.stem().string();
        SCOPED_TRACE(name);
        MapAnalysis map(path.parent_path().string() + "/", name, path.filename().string(),
                        repositorySettings());
        ASSERT_EQ(loadMap(map), 0);
        findStructure(map);
        const Frame f{map.playableWidth, map.playableHeight, map.playableLowVertex.x,
                      map.playableLowVertex.y};
        for (const Motion& m : kMotions) {
            SCOPED_TRACE(m.name);
            // Every motion starts from the loaded map's own layers, not from the previous motion's
            // result, and the structure is found anew on the moved ground.
            const auto moved = movedGround(map, f, m);
            findStructure(*moved);
            const StructureDifference d = differenceUnder(map.structure, moved->structure, f, m);
            // The message is put together only on failure, when `first` is a real cell number and
            // not -1.
            EXPECT_EQ(d.split.cells, 0)
                << "regions part differently, first at cell (" << d.split.first % f.width << ", "
                << d.split.first / f.width << ")";
            EXPECT_EQ(d.unmatchedRamps, 0) << "of " << map.structure.ramps.size() << " ramps";
            EXPECT_EQ(d.unmatchedChokes, 0) << "of " << map.structure.chokes.size() << " chokes, "
                                            << moved->structure.chokes.size() << " moved";
        }
    }
}

}  // namespace
