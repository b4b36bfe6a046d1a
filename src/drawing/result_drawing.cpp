/*
 * Draws the result image back to front into the bound framebuffer: black background, summary text,
 * then the map views, under a projection of one unit per pixel. The cell squares collect in a
 * local batch, while lines and text go out by other means, so the batch is flushed before the
 * final group of views. Without a current map only the summary is drawn.
 */
#include "drawing/result_drawing.h"

#include <GL/glew.h>

#include <optional>

#include "drawing/hall_marks.h"
#include "drawing/image_layout.h"
#include "drawing/map_views.h"
#include "drawing/pair_readout.h"
#include "drawing/rect_batch.h"
#include "drawing/structure_view.h"
#include "drawing/summary_panel.h"

namespace mapvane_internal {

namespace {

// The pair of the distance read-out, as the scene's map measured it.
void drawPairReadout(const ResultScene& scene, UV::FontManager& fonts, UV::RectManager& rects,
                     int imageWidth) {
    const std::optional<SelectedPair> pair =
        selectedBasePair(scene.view, scene.results.currentMap->figures);
    // With no pair to show, neither the lines nor the legend is drawn.
    if (!pair) return;
    const PairReadout readout = makePairReadout(scene.summary, *pair);
    drawPairLines(readout, rects.surfaceHeight);
    drawPairLegend(rects, fonts, readout, imageWidth);
}

// The views switched on, in their fixed order: later ones cover earlier ones. The
// cell views' tens of thousands of squares go out as one batch.
void drawMapViews(const ResultScene& scene, UV::FontManager& fonts, UV::RectManager& rects,
                  int imageWidth, int imageHeight) {
    const ViewState& view = scene.view;
    const MapSummary& summary = scene.summary;
    const AnalysisResults& results = scene.results;
    RectBatch cells;
    cells.setSize(imageWidth, imageHeight);
    if (view.showOpenness) drawOpenness(cells, summary, results);
    // A heat mode other than these two gives null, which leaves the heat map out.
    const float* jumps = view.heatMode == BlinkHeat   ? results.blinkMap
                         : view.heatMode == SiegeHeat ? results.siegeMap
                                                      : nullptr;
    if (jumps) drawHeatMap(cells, summary, jumps);
    if (view.showHeight) drawHeight(cells, summary, results);
    if (view.showDestructibles) drawDestructibles(cells, summary, results);
    if (view.showRegions) {
        // Once there are regions to draw, this flushes the batch before its choke lines. The
        // earlier views' squares are therefore already out, and the town halls queued next land on
        // top of those lines.
        drawStructure(cells, fonts, *results.currentMap, resultImageFrame(summary));
    }
    if (view.showBases) drawTownHallsAndWalls(cells, summary, results);
    // Squares still queued here would otherwise come out later and cover the read-out, watchtowers
    // and labels.
    cells.flush();
    if (view.showPathing) drawPairReadout(scene, fonts, rects, imageWidth);
    if (view.showWatchtowers) drawWatchtowers(summary, results, imageHeight);
    if (view.showBases) drawBaseLabels(fonts, summary, results);
}

}  // namespace

void pushPixelProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Zero is the bottom edge, so code that holds y counted from the top has to subtract it from
    // the image height.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

void popProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawResultImageContents(const ResultScene& scene, UV::FontManager& fonts,
                             UV::RectManager& rects, int width, int height) {
    // The size is set before any view is drawn, because the pair read-out takes surfaceHeight from
    // this drawer.
    rects.setSize(width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pushPixelProjection(width, height);
    drawSummaryPanel(fonts, scene.summary, scene.results, height);
    if (scene.results.currentMap) drawMapViews(scene, fonts, rects, width, height);
    popProjection();
}

}  // namespace mapvane_internal
