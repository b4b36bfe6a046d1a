/*
 * Chooses one of three screens per pass from the job's flags and draws it with OpenGL. The result
 * screen works in two stages: the published results are drawn into an off-screen image when
 * imageDirty asks for it, and that image is then put into the window as a textured quad at the
 * current zoom and pan. Overlays go over it in image pixels, while the panel, the legends, the
 * choke widths and the read-out are drawn afterwards in window pixels. The published results may
 * be read only after resultsReady has been seen true.
 */
#include "viewer/screens.h"

#include <algorithm>

#include "analysis/start_distances.h"
#include "analysis/summary_figures.h"
#include "drawing/image_layout.h"
#include "drawing/legends.h"
#include "drawing/map_overlays.h"
#include "drawing/result_drawing.h"
#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "toolkit/rect.h"
#include "viewer/screen_layout.h"
#include "viewer/texture_image.h"

namespace mapvane_internal {

// Changing a view here affects the legends and the read-out on the next pass, but the off-screen
// image keeps its old contents until imageDirty is set.
ViewState viewState;

namespace {

// Text is placed with y growing downward, so this rise is subtracted from the centre and the drop
// below is added.
constexpr int kFirstLineRise = 20;   // first text line above the window's centre
constexpr int kSecondLineDrop = 24;  // second line below it
constexpr const char* kWelcomeSecondLine = "Drag and drop SC2Map file to continue or press Ctrl+O";
constexpr int kLegendGap = 12;  // between the image and the legends
constexpr int kReadoutGap = 4;  // between the image and the read-out
constexpr int kReadoutIndent = 8;
// A choke's width starts this far right of its cell, its baseline this far below
// the cell's top, in image pixels.
constexpr int kChokeTextRight = 8;
constexpr int kChokeTextDrop = 6;

// Framebuffer 0 is the window itself. Binding it and setting the viewport again is needed because
// redrawResultImage leaves the off-screen image bound with a viewport of the image's size.
void beginWindowPass(const ScreenState& state, float grey, float alpha) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, state.windowWidth, state.windowHeight);
    glClearColor(grey, grey, grey, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Texture (0, 0) at the lower-left corner, (1, 1) at the upper-right, z = 1.
void drawTexturedQuad(int left, int bottom, int width, int height) {
    const float x0 = static_cast<float>(left);
    const float y0 = static_cast<float>(bottom);
    const float x1 = static_cast<float>(left + width);
    const float y1 = static_cast<float>(bottom + height);
    // OpenGL's default texture mode multiplies texels by the current colour, so white keeps the
    // picture's own colours whatever was drawn before.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x0, y0, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x0, y1, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x1, y1, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x1, y0, 1.0f);
    glEnd();
}

// The welcome and loading screens set up no projection of their own, so it is pushed and popped
// here. The nearest filters replace the mipmapped ones makeTexture chose; the picture is then
// drawn from its full-size level.
void drawScreenPicture(const ScreenState& state, GLuint texture, const PixelPoint& corner) {
    pushPixelProjection(state.windowWidth, state.windowHeight);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    drawTexturedQuad(corner.x, corner.y, kScreenPictureSize, kScreenPictureSize);
    glDisable(GL_TEXTURE_2D);
    popProjection();
}

// Both lines start at the window's centre and run right, beside the picture that stands left of
// it. In a window 600 pixels high the centre is 300, so the baselines are at 280 and 324.
void drawTwoLines(const ScreenState& state, UV::FontManager& fonts, int firstFont,
                  const char* first, int secondFont, const char* second) {
    const PixelPoint centre = screenTextOrigin(state.windowWidth, state.windowHeight);
    const float x = static_cast<float>(centre.x);
    fonts.drawPlain(x, static_cast<float>(centre.y - kFirstLineRise), firstFont, first);
    fonts.drawPlain(x, static_cast<float>(centre.y + kSecondLineDrop), secondFont, second);
}

// The summary and, for an analysed map, the views switched on, into the bound
// off-screen image, from the published results.
void redrawResultImage(const ScreenState& state, const ScreenDrawers& drawers) {
    const ResultImage& image = state.resultImage;
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    // The viewport follows the image's size, not the window's, so the whole image is filled
    // however small the window is.
    glViewport(0, 0, image.width, image.height);
    const ResultScene scene{viewState, published.mapSummary, published.analysisResults};
    drawResultImageContents(scene, *drawers.fonts, *drawers.rects, image.width, image.height);
}

// The shared test before currentMap is dereferenced or map figures are shown. It reads the
// published results without looking at resultsReady, so a caller must know already that they are
// ready.
bool mapShown() {
    return published.analysisResults.currentMap != nullptr &&
           published.mapSummary.playableWidth > 0;
}

// Image pixels (y downward) to window pixels for OpenGL's upward y: the image's
// own drawing code then draws over it unchanged, with the image's height as its
// surface height.
void pushImageTransform(const ImagePlacement& placement, int windowHeight) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const float scale = placement.scale;
    // The translation moves the origin to the image's lower-left corner, measured from the
    // window's bottom. With a window 800 high, top 50, scale 0.5 and an image 1000 high, that is
    // 800 - 50 - 500 = 250, and the upper edge lands at 750, which is 50 below the window's top.
    glTranslatef(placement.left,
                 static_cast<float>(windowHeight) - placement.top -
                     scale * static_cast<float>(placement.imageHeight),
                 0.0f);
    // Scaling is applied after the translation call so that it acts on the image's pixels first;
    // the other order would scale the window offset too.
    glScalef(scale, scale, 1.0f);
}

void clipToArea(const ViewArea& area, int windowHeight) {
    glEnable(GL_SCISSOR_TEST);
    // The scissor box ignores the matrices and is given by its lower-left corner, hence the flip:
    // an area with top 10 and height 680 in a window 800 high starts at y 110.
    glScissor(area.left, windowHeight - area.top - area.height, area.width, area.height);
}

// Scaled down, the image is sampled smoothly so its text stays legible; at 1x and
// zoomed in every image pixel stays sharp.
void drawResultImageQuad(const ScreenState& state, const ImagePlacement& placement) {
    const ResultImage& image = state.resultImage;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    const GLint filter = placement.scale < 1.0f ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The quad has the image's own size at the origin; pushImageTransform, called before, supplies
    // position and zoom.
    drawTexturedQuad(0, 0, image.width, image.height);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawImageAndOverlays(const ScreenState& state, const ScreenDrawers& drawers,
                          const ImagePlacement& placement) {
    const ViewArea area = viewAreaOf(state.windowWidth, state.windowHeight);
    // The clip must be on for the image and its overlays, since a zoomed image can reach past the
    // area, and off again before the panel and the legends, which lie outside it.
    clipToArea(area, state.windowHeight);
    pushImageTransform(placement, state.windowHeight);
    drawResultImageQuad(state, placement);
    // On the pass that creates the image it is still empty, so the overlays wait until its
    // contents have been drawn once.
    if (mapShown() && state.resultImageDrawn) {
        // The overlays are given in image pixels, so the shared rectangle drawer takes the image
        // as its surface meanwhile. It must get the window's size back, because the panel and the
        // legends use the same drawer.
        drawers.rects->setSize(state.resultImage.width, state.resultImage.height);
        drawMapOverlays(*drawers.rects, published.mapSummary, published.analysisResults,
                        state.inspection.overlays);
        drawers.rects->setSize(state.windowWidth, state.windowHeight);
    }
    glPopMatrix();
    glDisable(GL_SCISSOR_TEST);
}

// The highest cliff level of the map shown; 0 without one.
int highestCliffLevel() {
    const MapAnalysis* map = published.analysisResults.currentMap.get();
    // An empty list has no largest element, and dereferencing the end iterator would be undefined,
    // so it counts as level 0.
    if (!map || map->cliffLevels.empty()) return 0;
    return *std::max_element(map->cliffLevels.begin(), map->cliffLevels.end());
}

// Dereferences currentMap without testing it, so it may be called only once mapShown has returned
// true, as currentLegends does.
LegendContext legendContext(const ScreenState& state) {
    return LegendContext{
        state.inspection.overlays.measurement.has_value(), anyMainChoke(published.analysisResults),
        !mainChokeWidths(*published.analysisResults.currentMap).empty(),
        shownJumpMap(viewState, *published.analysisResults.currentMap), highestCliffLevel()};
}

// Each main choke's width right of its mark, where the mark is in view; window
// pixels, so that the text keeps its size at every zoom.
void drawChokeWidths(const ScreenState& state, UV::FontManager& fonts,
                     const ImagePlacement& placement) {
    const ViewArea area = viewAreaOf(state.windowWidth, state.windowHeight);
    for (const MainChokeWidth& choke : mainChokeWidths(*published.analysisResults.currentMap)) {
        const ImagePoint corner =
            mapPositionPixel(resultImageFrame(published.mapSummary), choke.mark.x, choke.mark.y);
        // The offset from the mark grows with the zoom although the text does not: with left 284,
        // corner x 100 and scale 2, the text starts at 284 + 108 * 2 = 500.
        const float x =
            placement.left + static_cast<float>(corner.x + kChokeTextRight) * placement.scale;
        const float y =
            placement.top + static_cast<float>(corner.y + kChokeTextDrop) * placement.scale;
        // The clip is already off when this text is drawn, so a text that would start outside the
        // area, for instance over the panel, is left out here. The right and bottom limits are
        // exclusive.
        const bool inView = x >= static_cast<float>(area.left) &&
                            y >= static_cast<float>(area.top) &&
                            x < static_cast<float>(area.left + area.width) &&
                            y < static_cast<float>(area.top + area.height);
        if (inView) fonts.drawPlain(x, y, UV::kSmallFont, chokeWidthText(choke.width).c_str());
    }
}

// The legends right of the image and the read-out under it, in window pixels.
void drawBesideTheImage(const ScreenState& state, const ScreenDrawers& drawers,
                        const ImagePlacement& placement) {
    // Besides hiding everything next to an image not yet drawn, this keeps drawChokeWidths from
    // dereferencing a missing map.
    if (!mapShown() || !state.resultImageDrawn) return;
    drawChokeWidths(state, *drawers.fonts, placement);
    const ViewArea area = viewAreaOf(state.windowWidth, state.windowHeight);
    // A zoomed image may run past the area, so the legends stop at the area's edge: with the area
    // ending at 984 and the image at 2000, they start at 984 + 12 = 996. The top and bottom edges
    // are limited in the same way.
    const int imageRight = std::min(static_cast<int>(placement.right()), area.left + area.width);
    const int imageTop = std::max(static_cast<int>(placement.top), area.top);
    drawLegends(*drawers.rects, *drawers.fonts, currentLegends(state), imageRight + kLegendGap,
                imageTop);
    const int imageBottom = std::min(static_cast<int>(placement.bottom()), area.top + area.height);
    // The returned position is where the notice continues one line step further down, so the
    // read-out has to be drawn first.
    const int readoutBottom = drawReadout(*drawers.rects, *drawers.fonts, currentReadout(state),
                                          area.left + kReadoutIndent, imageBottom + kReadoutGap);
    const std::string notice = currentNotice(state);
    if (!notice.empty()) {
        drawers.fonts->drawPlain(static_cast<float>(area.left + kReadoutIndent),
                                 static_cast<float>(readoutBottom + kReadoutLineStep),
                                 UV::kSmallFont, notice.c_str());
    }
}

// The panel's face, its dark edge and a light-to-grey bevel inside the edge.
void drawControlPanel(UV::RectManager& rects, int windowHeight) {
    // Later rectangles cover earlier ones, so the order matters. The face takes x 0 to 270, the
    // dark edge 270 to 276 and the bevel 271 to 275, which leaves one dark pixel on either side of
    // the bevel.
    rects.drawRect(UV::solidRect(0, 0, kPanelWidth, windowHeight, 0xFF8A8A8Au, true));
    rects.drawRect(UV::solidRect(kPanelWidth, 0, kPanelWidth + 6, windowHeight, 0xFF555555u, true));
    UV::Rect bevel =
        UV::solidRect(kPanelWidth + 1, 0, kPanelWidth + 5, windowHeight, 0xFFFAFAFAu, true);
    bevel.topRightColor = 0xFFAAAAAAu;
    bevel.bottomRightColor = 0xFFAAAAAAu;
    rects.drawRect(bevel);
}

}  // namespace

// A finished job wins over the drop flag, so a flag that is still set does not hide results that
// are ready.
Screen chooseScreen(bool jobFinished, bool fileDropped) {
    if (jobFinished) return Screen::Results;
    if (fileDropped) return Screen::Loading;
    return Screen::Welcome;
}

void drawWelcomeScreen(ScreenState& state, const ScreenDrawers& drawers) {
    beginWindowPass(state, 0.0f, 0.0f);
    drawTwoLines(state, *drawers.fonts, UV::kLargeFont, "Starcraft II HotS Mapvane", UV::kSmallFont,
                 kWelcomeSecondLine);
    // The text is drawn before the files are read, and the picture follows on the next pass. This
    // call also prepares the loading screen's picture. While the texture stays 0 the load is tried
    // again each pass.
    if (state.welcomePicture.texture == 0) {
        loadScreenImages(state.welcomePicture, state.loadingPicture);
        return;
    }
    drawScreenPicture(state, state.welcomePicture.texture,
                      welcomePictureCorner(state.windowWidth, state.windowHeight));
}

void drawLoadingScreen(ScreenState& state, const ScreenDrawers& drawers) {
    beginWindowPass(state, 0.0f, 0.0f);
    drawTwoLines(state, *drawers.fonts, UV::kSmallFont, "Loading map file", UV::kLargeFont,
                 droppedPath);
    // Counted before the texture test, so the bobbing advances even on passes that show no
    // picture.
    ++state.loadingFrames;
    if (state.loadingPicture.texture == 0) {
        loadScreenImages(state.welcomePicture, state.loadingPicture);
        return;
    }
    drawScreenPicture(
        state, state.loadingPicture.texture,
        loadingPictureCorner(state.windowWidth, state.windowHeight, state.loadingFrames));
}

void drawResultScreen(ScreenState& state, const ScreenDrawers& drawers) {
    // A new image takes two passes: the first creates it and sets imageDirty, the second draws its
    // contents and allows the overlays and texts.
    if (!resultImageExists(state.resultImage)) {
        const PictureSize size = resultImageSize(published.mapSummary);
        createResultImage(state.resultImage, size.width, size.height);
        state.resultImageDrawn = false;
        state.notice.clear();  // it spoke of the image before
        // A new image holds nothing: draw it on the next pass, also when it was
        // released by a drop that started no job and so left the flag clear.
        imageDirty = true;
    } else if (imageDirty.exchange(false)) {
        // The flag was cleared in one atomic step before this drawing starts, so a request that
        // arrives during it is kept for the next pass.
        redrawResultImage(state, drawers);
        state.resultImageDrawn = true;
    }
    beginWindowPass(state, 0.2f, 1.0f);
    drawers.rects->setSize(state.windowWidth, state.windowHeight);
    pushPixelProjection(state.windowWidth, state.windowHeight);
    // Worked out once per pass and handed on, so that the image, the overlays, the choke widths
    // and the legends agree on where the image lies.
    const ImagePlacement placement = resultImagePlacement(state);
    drawImageAndOverlays(state, drawers, placement);
    // The panel is drawn before the page because the page's controls lie on it; the page may be
    // null.
    drawControlPanel(*drawers.rects, state.windowHeight);
    if (drawers.page) drawers.page->draw();
    drawBesideTheImage(state, drawers, placement);
    popProjection();
}

InspectedImage inspectedImage(const ScreenState& state) {
    InspectedImage image{state.resultImage.width, state.resultImage.height, 0, 0};
    // The flag is tested first, and short-circuiting keeps the published results unread until it
    // is true. Without a map the playable size stays 0 by 0.
    if (resultsReady.load(std::memory_order_acquire) && mapShown()) {
        image.playableWidth = published.mapSummary.playableWidth;
        image.playableHeight = published.mapSummary.playableHeight;
    }
    return image;
}

ImagePlacement resultImagePlacement(const ScreenState& state) {
    return placeImage(viewAreaOf(state.windowWidth, state.windowHeight), state.resultImage.width,
                      state.resultImage.height, state.inspection.viewport);
}

std::vector<Legend> currentLegends(const ScreenState& state) {
    if (!resultsReady.load(std::memory_order_acquire) || !mapShown()) return {};
    return legendsShown(viewState, legendContext(state));
}

// Uses the same conditions as the drawing, including resultImageDrawn, but does not test the view
// area, so widths scrolled out of view are listed too.
std::vector<std::string> currentChokeWidths(const ScreenState& state) {
    std::vector<std::string> widths;
    if (!resultsReady.load(std::memory_order_acquire) || !mapShown() || !state.resultImageDrawn) {
        return widths;
    }
    for (const MainChokeWidth& choke : mainChokeWidths(*published.analysisResults.currentMap)) {
        widths.push_back(chokeWidthText(choke.width));
    }
    return widths;
}

ReadoutText currentReadout(const ScreenState& state) {
    if (!resultsReady.load(std::memory_order_acquire) || !mapShown()) return ReadoutText{};
    const MapAnalysis& map = *published.analysisResults.currentMap;
    return readoutText(map, map.figures.startGrids, viewState, state.inspection.overlays);
}

// A stored notice is held back while no map is shown; the state itself is not changed.
std::string currentNotice(const ScreenState& state) {
    if (!resultsReady.load(std::memory_order_acquire) || !mapShown()) return "";
    return state.notice;
}

void drawCurrentScreen(ScreenState& state, const ScreenDrawers& drawers) {
    // Only the Results case reads the published results; the welcome and loading screens do
    // without them.
    switch (chooseScreen(resultsReady.load(std::memory_order_acquire), loadingStarted)) {
        case Screen::Results:
            drawResultScreen(state, drawers);
            break;
        case Screen::Loading:
            drawLoadingScreen(state, drawers);
            break;
        case Screen::Welcome:
            drawWelcomeScreen(state, drawers);
            break;
    }
}

}  // namespace mapvane_internal
