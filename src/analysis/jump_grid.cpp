#include "analysis/jump_grid.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "model/map_analysis.h"
#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

// ---- the fast reading ----
//
// Two facts make it fast.
//
// Every walk of a target offset visits the same cells relative to its start, but
// for one exception: where the exact line passes through a whole cell coordinate,
// the float equation may land a hair below it and truncate to the cell before.
// Away from such points the exact value lies at least 1/27 of a cell from a whole
// number, far beyond float rounding at map sizes, so truncation agrees with the
// exact line. (Checked for every offset and every start on a 256 x 256 map.) So
// each offset keeps its relative cells once, with those points marked, and only
// the marked points are worked out with the float equation, for each start.
//
// A shifted walk of a target is the unshifted walk of the same offset from the
// shifted start. So for one offset, "walks unblocked" is one bit per start cell,
// and a target has a way around when one of the eight neighbours of its start
// has that bit. All walks of an offset from 64 neighbouring starts in a row are
// then made at once, one 64-bit word per row of the grid and step of the walk.

constexpr int kMargin = 64;     // bits of margin left and right of the grid's bit planes
constexpr int kRowMargin = 16;  // rows of margin above and below: walks reach 15 rows away

struct Offset {
    int dx;
    int dy;
};

// The offsets every cell tries, in the plain reading's order (dx outer, dy inner),
// without those that no cell counts.
std::vector<Offset> targetOffsets(const JumpRange& range) {
    std::vector<Offset> offsets;
    for (int dx = -range.maxR; dx <= range.maxR; ++dx) {
        for (int dy = -range.maxR; dy <= range.maxR; ++dy) {
            if (std::abs(dx) <= kNearBand || std::abs(dy) <= kNearBand) continue;
            if (withinRange(dx, dy, range.minR, range.maxR)) offsets.push_back({dx, dy});
        }
    }
    return offsets;
}

struct RelativeStep {
    int rx;
    int ry;
    bool onWholeCell;  // the float equation decides between this cell and the one before
};

struct OffsetWalk {
    Offset offset;
    bool steep;  // steps along y: |dy| >= |dx|
    float m;     // the walks' slope, as walkLine takes it
    float k;     // 1 / m
    std::vector<RelativeStep> steps;
};

int floorDivide(int a, int b) {
    const int quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

OffsetWalk makeOffsetWalk(const Offset& offset) {
    OffsetWalk walk;
    walk.offset = offset;
    walk.steep = std::abs(offset.dy) >= std::abs(offset.dx);
    // As walkLine: (y0 - y1) / (x0 - x1), the same float as dy / dx.
    walk.m = static_cast<float>(-offset.dy) / static_cast<float>(-offset.dx);
    walk.k = 1.0f / walk.m;
    const int length = walk.steep ? std::abs(offset.dy) : std::abs(offset.dx);
    for (int step = 0; step < length; ++step) {
        RelativeStep relative{};
        if (walk.steep) {
            relative.ry = offset.dy > 0 ? step : -step;
            relative.rx = floorDivide(step * offset.dx, std::abs(offset.dy));
            relative.onWholeCell = (step * offset.dx) % offset.dy == 0;
        } else {
            relative.rx = offset.dx > 0 ? step : -step;
            relative.ry = floorDivide(step * offset.dy, std::abs(offset.dx));
            relative.onWholeCell = (step * offset.dy) % offset.dx == 0;
        }
        walk.steps.push_back(relative);
    }
    return walk;
}

// Whether the float equation puts the marked step one cell before its exact cell,
// for the walk from (x0, y0): the walkLine arithmetic for that one step.
bool landsBefore(const OffsetWalk& walk, const RelativeStep& step, int x0, int y0) {
    const float q = static_cast<float>(y0) - static_cast<float>(x0) * walk.m;
    if (walk.steep) {
        const int y = y0 + step.ry;
        return static_cast<int>((static_cast<float>(y) - q) * walk.k) < x0 + step.rx;
    }
    const int x = x0 + step.rx;
    return static_cast<int>(static_cast<float>(x) * walk.m + q) < y0 + step.ry;
}

// One bit per cell with margins on every side; word w of row y holds columns
// 64w .. 64w + 63 (bit b: column 64w + b). The words are kept column by column,
// so that threads filling different columns of words never share a cache line.
struct BitPlane {
    int words = 0;    // words per row covering the grid's columns
    int columns = 0;  // columns of stored words, margins included
    int rows = 0;     // stored rows, margins included
    std::vector<std::uint64_t> bits;

    void resize(int width, int height) {
        words = (width + 63) / 64;
        columns = words + 2 * kMargin / 64 + 1;
        rows = height + 2 * kRowMargin;
        bits.assign(static_cast<std::size_t>(columns) * rows, 0);
    }
    std::uint64_t& stored(int column, int y) {
        return bits[static_cast<std::size_t>(column) * rows + y + kRowMargin];
    }
    std::uint64_t stored(int column, int y) const {
        return bits[static_cast<std::size_t>(column) * rows + y + kRowMargin];
    }
    void set(int x, int y) {
        const int at = x + kMargin;
        stored(at / 64, y) |= std::uint64_t{1} << (at % 64);
    }
    // Columns 64w + dx .. 64w + dx + 63 of row y, for |dx| < 64.
    std::uint64_t word(int y, int w, int dx) const {
        const int at = 64 * w + dx + kMargin;
        const unsigned shift = static_cast<unsigned>(at % 64);
        const std::uint64_t low = stored(at / 64, y) >> shift;
        return shift == 0 ? low : low | stored(at / 64 + 1, y) << (64 - shift);
    }
    void store(int y, int w, std::uint64_t value) { stored(w + kMargin / 64, y) = value; }
};

// Bits b of word w whose column 64w + b lies in [from, to).
std::uint64_t columnsBetween(int w, int from, int to) {
    const int first = std::max(from - 64 * w, 0);
    const int last = std::min(to - 64 * w, 64);
    if (first >= last) return 0;
    const std::uint64_t upTo = last == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << last) - 1;
    return upTo & ~((std::uint64_t{1} << first) - 1);
}

struct FastGrid {
    int width = 0;
    int height = 0;
    BitPlane ground;   // GroundNoDestructibles open
    BitPlane through;  // GroundThroughResources open
};

FastGrid makeFastGrid(const PathingGrid& grid) {
    FastGrid fast;
    fast.width = grid.width;
    fast.height = grid.height;
    fast.ground.resize(grid.width, grid.height);
    fast.through.resize(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (grid.open(x, y, GroundNoDestructibles)) fast.ground.set(x, y);
            if (grid.open(x, y, GroundThroughResources)) fast.through.set(x, y);
        }
    }
    return fast;
}

// Which of the starts `starts` of word w in row y have their marked step land on
// the cell before.
std::uint64_t landingBefore(const OffsetWalk& walk, const RelativeStep& step, int y, int w,
                            std::uint64_t starts) {
    std::uint64_t before = 0;
    for (; starts != 0; starts &= starts - 1) {
        const int bit = __builtin_ctzll(starts);
        if (landsBefore(walk, step, 64 * w + bit, y)) before |= std::uint64_t{1} << bit;
    }
    return before;
}

// The walks of one offset from the starts of word w in row y: which are crossed
// (a blocked cell, then an open one) and which are unblocked. Starts past the
// grid's last column are not made exactly.
struct WordWalks {
    std::uint64_t crossed = 0;
    std::uint64_t unblocked = 0;
};

WordWalks walkWord(const FastGrid& grid, const OffsetWalk& walk, int y, int w) {
    WordWalks result;
    result.unblocked = ~std::uint64_t{0};
    std::uint64_t blockedSeen = 0;
    for (const RelativeStep& step : walk.steps) {
        std::uint64_t open = grid.through.word(y + step.ry, w, step.rx);
        if (step.onWholeCell) {
            // Only where the two cells differ does the float equation matter.
            const std::uint64_t openBefore = walk.steep
                                                 ? grid.through.word(y + step.ry, w, step.rx - 1)
                                                 : grid.through.word(y + step.ry - 1, w, step.rx);
            const std::uint64_t before = landingBefore(
                walk, step, y, w, (open ^ openBefore) & columnsBetween(w, 0, grid.width));
            open = (open & ~before) | (openBefore & before);
        }
        result.crossed |= blockedSeen & open;
        blockedSeen |= ~open;
        result.unblocked &= open;
    }
    return result;
}

// One offset's walks from every start: which are unblocked, and which crossed.
struct OffsetWalks {
    BitPlane unblocked;
    std::vector<std::uint64_t> crossed;  // word w of row y at w * height + y
};

// The walks of one offset from the starts in words [firstWord, lastWord); returns
// how many 64-wide walks it made.
long walkOffset(const FastGrid& grid, const OffsetWalk& walk, int firstWord, int lastWord,
                OffsetWalks& walks) {
    for (int y = 0; y < grid.height; ++y) {
        for (int w = firstWord; w < lastWord; ++w) {
            const WordWalks made = walkWord(grid, walk, y, w);
            walks.unblocked.store(y, w, made.unblocked & columnsBetween(w, 0, grid.width));
            walks.crossed[static_cast<std::size_t>(w) * grid.height + y] = made.crossed;
        }
    }
    return static_cast<long>(grid.height) * (lastWord - firstWord);
}

// Counted targets per start, for the starts of a block of words: bit-sliced, so
// that one word of counted targets is added with a few operations.
struct TargetCounts {
    int firstWord = 0;
    int height = 0;
    int bits = 0;                       // counter width: enough for every offset
    std::vector<std::uint64_t> slices;  // bit b of the counters of word w, row y

    TargetCounts(int first, int last, int rows, std::size_t offsets)
        : firstWord(first), height(rows) {
        while ((std::size_t{1} << bits) <= offsets) ++bits;
        slices.assign(static_cast<std::size_t>(last - first) * rows * bits, 0);
    }
    std::uint64_t* counters(int w, int y) {
        return &slices[(static_cast<std::size_t>(w - firstWord) * height + y) * bits];
    }
    // One more target for every start whose bit is set.
    void add(int w, int y, std::uint64_t starts) {
        std::uint64_t* slice = counters(w, y);
        for (int b = 0; b < bits && starts != 0; ++b) {
            const std::uint64_t carry = slice[b] & starts;
            slice[b] ^= starts;
            starts = carry;
        }
    }
    int count(int w, int y, int bit) {
        const std::uint64_t* slice = counters(w, y);
        int total = 0;
        for (int b = 0; b < bits; ++b) total |= static_cast<int>((slice[b] >> bit) & 1u) << b;
        return total;
    }
};

// A target counts for start p when p is open, the target lies inside (never in
// column or row 0) and is open, the walk is crossed, and no valid shift of it is
// unblocked: the shifted start and target must both lie inside the grid.
void countOffset(const FastGrid& grid, const OffsetWalk& walk, const OffsetWalks& walks,
                 int firstWord, int lastWord, TargetCounts& counts) {
    const int dx = walk.offset.dx;
    const int dy = walk.offset.dy;
    for (int y = 0; y < grid.height; ++y) {
        const int ty = y + dy;
        if (ty <= 0 || ty >= grid.height) continue;
        for (int w = firstWord; w < lastWord; ++w) {
            std::uint64_t counted = columnsBetween(w, 1 - dx, grid.width - dx) &
                                    grid.ground.word(y, w, 0) & grid.ground.word(ty, w, dx) &
                                    walks.crossed[static_cast<std::size_t>(w) * grid.height + y];
            if (counted == 0) continue;
            for (const WalkShift& s : kWalkShifts) {
                if (y + s.sy < 0 || y + s.sy >= grid.height || ty + s.sy < 0 ||
                    ty + s.sy >= grid.height) {
                    continue;
                }
                const std::uint64_t valid = columnsBetween(w, -s.sx, grid.width - s.sx) &
                                            columnsBetween(w, -dx - s.sx, grid.width - dx - s.sx);
                counted &= ~(walks.unblocked.word(y + s.sy, w, s.sx) & valid);
            }
            counts.add(w, y, counted);
        }
    }
}

// Two for every counted target, for the block's columns.
void writeValues(const FastGrid& grid, int firstWord, int lastWord, TargetCounts& counts,
                 std::vector<float>& values) {
    for (int y = 0; y < grid.height; ++y) {
        for (int w = firstWord; w < lastWord; ++w) {
            for (int bit = 0; bit < 64 && 64 * w + bit < grid.width; ++bit) {
                const std::size_t cell = static_cast<std::size_t>(64 * w + bit) +
                                         static_cast<std::size_t>(y) * grid.width;
                values[cell] = kTargetWeight * static_cast<float>(counts.count(w, y, bit));
            }
        }
    }
}

// Runs task(block) for blocks 0 .. count - 1 on up to `count` threads.
template <typename Task>
void runBlocks(int count, Task task) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int block = next++; block < count; block = next++) task(block);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < count; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
}

int openCells(const FastGrid& grid) {
    int cells = 0;
    for (int y = 0; y < grid.height; ++y) {
        for (int w = 0; w < grid.ground.words; ++w) {
            cells +=
                __builtin_popcountll(grid.ground.word(y, w, 0) & columnsBetween(w, 0, grid.width));
        }
    }
    return cells;
}

}  // namespace

std::vector<float> computeJumpGrid(const PathingGrid& grid, const JumpRange& range, int threads,
                                   JumpWork* work) {
    std::vector<float> values(static_cast<std::size_t>(grid.width) * grid.height, 0.0f);
    if (values.empty()) return values;
    const FastGrid fast = makeFastGrid(grid);
    std::vector<OffsetWalk> walks;
    for (const Offset& offset : targetOffsets(range)) walks.push_back(makeOffsetWalk(offset));
    // Blocks of whole 64-column words. Walks first, all of them, then the counts:
    // a block's shifted walks start in its neighbours' columns too.
    const int words = fast.ground.words;
    const int blockCount = std::max(1, std::min(threads, words));
    const int wordsPerBlock = (words + blockCount - 1) / blockCount;
    std::vector<OffsetWalks> made(walks.size());
    for (OffsetWalks& offsetWalks : made) {
        offsetWalks.unblocked.resize(grid.width, grid.height);
        offsetWalks.crossed.assign(static_cast<std::size_t>(words) * grid.height, 0);
    }
    std::vector<JumpWork> works(static_cast<std::size_t>(blockCount));
    const auto firstWord = [&](int block) { return std::min(words, block * wordsPerBlock); };
    const auto lastWord = [&](int block) { return std::min(words, (block + 1) * wordsPerBlock); };
    runBlocks(blockCount, [&](int block) {
        long walksMade = 0;
        for (std::size_t o = 0; o < walks.size(); ++o) {
            walksMade += walkOffset(fast, walks[o], firstWord(block), lastWord(block), made[o]);
        }
        works[static_cast<std::size_t>(block)].walks = walksMade;
    });
    runBlocks(blockCount, [&](int block) {
        TargetCounts counts(firstWord(block), lastWord(block), grid.height, walks.size());
        for (std::size_t o = 0; o < walks.size(); ++o) {
            countOffset(fast, walks[o], made[o], firstWord(block), lastWord(block), counts);
        }
        writeValues(fast, firstWord(block), lastWord(block), counts, values);
    });
    if (work) {
        work->cells += openCells(fast);
        for (const JumpWork& part : works) work->walks += part.walks;
    }
    return values;
}

int jumpThreadCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void computeJumpMaps(MapAnalysis& map) {
    const PathingGrid grid{map.pathing.data(), map.playableWidth, map.playableHeight};
    map.blinkMap = computeJumpGrid(grid, kBlinkRange, jumpThreadCount());
    map.siegeMap = computeJumpGrid(grid, kSiegeRange, jumpThreadCount());
}

}  // namespace mapvane_internal
