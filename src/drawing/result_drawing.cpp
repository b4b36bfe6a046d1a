#include "drawing/result_drawing.h"

#include <GL/glew.h>

#include <optional>

#include "analysis/summary_figures.h"
#include "drawing/hall_marks.h"
#include "drawing/map_views.h"
#include "drawing/pair_readout.h"
#include "drawing/rect_batch.h"
#include "drawing/structure_view.h"
#include "drawing/summary_panel.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"

namespace {

// The pair of the distance read-out, measured on the published map.
void drawPairReadout(UV::FontManager& fonts, UV::RectManager& rects, int imageWidth) {
    const std::optional<SelectedPair> pair = selectedBasePair(viewState, mainPairs, naturalPairs);
    if (!pair) return;
    const PairReadout readout = makePairReadout(*analysisResults.currentMap, mapSummary, *pair);
    drawPairLines(readout, rects.surfaceHeight);
    drawPairLegend(rects, fonts, readout, imageWidth);
}

// The views switched on, in their fixed order: later ones cover earlier ones. The
// cell views' tens of thousands of squares go out as one batch.
void drawMapViews(UV::FontManager& fonts, UV::RectManager& rects, int imageWidth, int imageHeight) {
    RectBatch cells;
    cells.setSize(imageWidth, imageHeight);
    if (viewState.showOpenness) drawOpenness(cells, mapSummary, analysisResults);
    const float* jumps = viewState.heatMode == BlinkHeat   ? analysisResults.blinkMap
                         : viewState.heatMode == SiegeHeat ? analysisResults.siegeMap
                                                           : nullptr;
    if (jumps) drawHeatMap(cells, mapSummary, jumps);
    if (viewState.showHeight) drawHeight(cells, mapSummary, analysisResults);
    if (viewState.showDestructibles) drawDestructibles(cells, mapSummary, analysisResults);
    if (viewState.showRegions) {
        drawStructure(cells, fonts, *analysisResults.currentMap,
                      StructurePlacement{kMapLeft, kMapTop, kImagePixelsPerCell, imageHeight});
    }
    if (viewState.showBases) drawTownHallsAndWalls(cells, mapSummary, analysisResults);
    cells.flush();
    if (viewState.showPathing) drawPairReadout(fonts, rects, imageWidth);
    if (viewState.showWatchtowers) drawWatchtowers(mapSummary, analysisResults, imageHeight);
    if (viewState.showBases) drawBaseLabels(fonts, mapSummary, analysisResults);
}

}  // namespace

void pushPixelProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

void popProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawResultImageContents(UV::FontManager& fonts, UV::RectManager& rects, int width,
                             int height) {
    rects.setSize(width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pushPixelProjection(width, height);
    drawSummaryPanel(fonts, mapSummary, analysisResults, height);
    if (analysisResults.currentMap) drawMapViews(fonts, rects, width, height);
    popProjection();
}
