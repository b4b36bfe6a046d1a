// Times the result image's costly parts on the ladder maps: the Blink and Siege
// heat grids, read plainly (every walk to its end, one thread) as the baseline,
// then fast on one core and fast on every core, and one full redraw of the result
// image with every view on. Prints the cells valued and the line walks made per
// grid, and checks that the fast grids equal the plain ones value for value.
//
// Usage: view_bench [repetitions [maps-folder]]
// The redraw needs an OpenGL context: run under a display, e.g.
//   mapvane_with_xvfb build/bench/view_bench
// Without one only the grids are timed. Figures are medians. Loading writes
// temporary files into the working directory, so the program works in a fresh
// temporary one.

#include <GL/glew.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analysis/jump_grid.h"
#include "analysis/summary_figures.h"
#include "bench_arguments.h"
#include "config/configuration.h"
#include "drawing/font_manager.h"
#include "drawing/view_state.h"
#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "platform/window.h"
#include "toolkit/gl_rect_manager.h"
#include "viewer/screens.h"
#include "window_bench_support.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE"};

double medianOf(int repetitions, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) times.push_back(millisecondsOf(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct GridFigures {
    JumpWork plainWork;
    JumpWork fastWork;
    double plain = 0;
    double fastOneCore = 0;
    double fastAllCores = 0;
    bool identical = true;
};

GridFigures timeGrid(const PathingGrid& grid, const JumpRange& range, int repetitions,
                     int threads) {
    GridFigures figures;
    const std::vector<float> plain = plainJumpGrid(grid, range, &figures.plainWork);
    const std::vector<float> fast = computeJumpGrid(grid, range, 1, &figures.fastWork);
    const std::vector<float> threaded = computeJumpGrid(grid, range, threads);
    figures.identical = plain == fast && plain == threaded;
    figures.plain = medianOf(repetitions, [&] { plainJumpGrid(grid, range); });
    figures.fastOneCore = medianOf(repetitions, [&] { computeJumpGrid(grid, range, 1); });
    figures.fastAllCores = medianOf(repetitions, [&] { computeJumpGrid(grid, range, threads); });
    return figures;
}

void printGrid(const char* name, const GridFigures& f) {
    std::printf("  %-6s grid   cells %6ld   walks plain %9ld, fast %6ld x 64   values %s\n", name,
                f.plainWork.cells, f.plainWork.walks, f.fastWork.walks,
                f.identical ? "identical" : "DIFFERENT");
    std::printf(
        "  %-6s time   plain %7.1f ms   fast 1 core %6.1f ms (%4.1fx)   "
        "fast all cores %5.1f ms (%5.1fx)\n",
        name, f.plain, f.fastOneCore, f.plain / f.fastOneCore, f.fastAllCores,
        f.plain / f.fastAllCores);
}

void switchEveryViewOn(ViewState& view) {
    view.showWatchtowers = view.showHeight = view.showOpenness = true;
    view.showDestructibles = view.showPathing = view.showBases = true;
    view.heatMode = SiegeHeat;  // the heavier of the two exclusive heat maps
}

// One dirty pass of the result screen, finished on the renderer.
double timeRedraw(Drawing& drawing) {
    const ScreenDrawers drawers{&drawing.fonts, &drawing.rects, nullptr};
    return millisecondsOf([&] {
        imageDirty = true;
        drawResultScreen(drawing.screens, drawers);
        glFinish();
    });
}

void benchRedraw(Drawing& drawing, int repetitions) {
    releaseResultImage(drawing.screens.resultImage);
    const ScreenDrawers drawers{&drawing.fonts, &drawing.rects, nullptr};
    drawResultScreen(drawing.screens, drawers);  // makes the image
    switchEveryViewOn(viewState);
    const double first = timeRedraw(drawing);  // computes the pair's paths
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) times.push_back(timeRedraw(drawing));
    std::sort(times.begin(), times.end());
    std::printf(
        "  redraw every view on (%d x %d):  first %6.1f ms (paths included)   "
        "then %5.1f ms\n",
        drawing.screens.resultImage.width, drawing.screens.resultImage.height, first,
        times[times.size() / 2]);
}

void benchMap(const std::string& mapsFolder, const char* name, int repetitions, int threads,
              Drawing& drawing) {
    const std::string path = mapsFolder + "/" + name + ".SC2Map";
    analyseQuietly(path);
    if (!published.analysisResults.currentMap) {
        std::printf("%s: not loaded\n", name);
        return;
    }
    std::printf("%s (%d x %d cells)\n", name, published.analysisResults.playableWidth,
                published.analysisResults.playableHeight);
    const PathingGrid grid{published.analysisResults.pathing,
                           published.analysisResults.playableWidth,
                           published.analysisResults.playableHeight};
    printGrid("Blink", timeGrid(grid, kBlinkRange, repetitions, threads));
    printGrid("Siege", timeGrid(grid, kSiegeRange, repetitions, threads));
    if (drawing.ready) benchRedraw(drawing, repetitions);
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 5, {MAPVANE_MAPS_DIR});
    const int repetitions = arguments.count;
    const std::string mapsFolder = arguments.folders[0];
    char folder[] = "/tmp/mapvane-view-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
    startUpSettings();  // the empty working folder's, footprints.txt from the shipped data

    Drawing drawing;
    if (!openDrawing(drawing, "view_bench"))
        std::printf("no OpenGL window: the redraw is not timed\n");
    const int threads = jumpThreadCount();
    std::printf(
        "view_bench: %d repetitions, medians; fast grids on 1 thread and on up to %d "
        "(one per 64 columns)\n",
        repetitions, threads);
    for (const char* name : kLadderMaps) benchMap(mapsFolder, name, repetitions, threads, drawing);
    if (drawing.ready) {
        releaseResultImage(drawing.screens.resultImage);
        closeWindow(drawing.window);
    }
    shutDownAnalysis();
    rmdir(folder);
    return 0;
}
