/*
 * Draws the requested render pictures into off-screen framebuffers, reads the pixels back and
 * writes them as PNG files. writeRenderPictures opens the session if needed, then walks one table
 * of options and stops at the first file that fails. Map pictures go through a RectBatch and the
 * drawer named in the table, while the summary uses the result image's own drawing and export
 * functions. The session's context must be current for all of this, so the fonts are built after
 * it is opened and released before it is closed.
 */
#include "drawing/render_pictures.h"

#include <GL/glew.h>

#include <functional>
#include <memory>
#include <vector>

#include "config/output_options.h"
#include "drawing/font_manager.h"
#include "drawing/headless_context.h"
#include "drawing/image_layout.h"
#include "drawing/image_readback.h"
#include "drawing/rect_batch.h"
#include "drawing/render_views.h"
#include "drawing/result_drawing.h"
#include "drawing/result_image.h"
#include "model/png_file.h"
#include "toolkit/gl_rect_manager.h"

namespace mapvane_internal {

namespace {

using MapPicture = std::function<void(const PictureDrawers&, const CellFrame&, const MapAnalysis&)>;

// Ties an option's name to its file and drawer. A new map picture needs just a row in the table
// below, since both the check for wanted options and the writing loop go through it.
struct RenderOption {
    const char* option;
    const char* fileName;
    MapPicture draw;  // null: the summary, the window's own result image
};

const std::vector<RenderOption>& renderOptions() {
    // Built on the first call and shared afterwards; the row order is the order in which files are
    // written.
    static const std::vector<RenderOption> options = {
        {kRenderTerrain, "terrain.png", drawTerrainPicture},
        {kRenderPathing, "pathing.png", drawPathingPicture},
        {kRenderBases, "bases.png", drawBasesPicture},
        {kRenderOpenness, "openness.png", drawOpennessPicture},
        {kRenderShortest, "shortest.png", drawShortestPicture},
        {kRenderInfluence, "influence.png", drawInfluencePicture},
        {kRenderInfluenceHeatMap, "influence-heat-map.png", drawInfluenceHeatPicture},
        {kRenderStructure, "structure.png", drawStructurePicture},
        {kRenderSummary, "summary.png", nullptr},
    };
    return options;
}

// Making an image leaves texturing on; the window's redraws find it off, as the
// pass before turned it off after drawing the image to the window.
void untextured() {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// RGBA bytes as OpenGL reads them (bottom row first) to an 8-bit RGB picture.
PngPicture rgbPicture(const ResultImage& image) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    // Rows are width * 4 bytes, already a multiple of 4, so this alignment adds no padding and the
    // buffer size above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    PngPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.channels = 3;
    picture.bitDepth = 8;
    picture.fastWrite = true;  // squares of flat colour: small files all the same
    picture.samples.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    // PNG rows run from the top down, so the last row read comes first. In a 100 x 80 image that
    // row starts at byte 79 * 100 * 4 = 31600.
    for (int row = image.height - 1; row >= 0; --row) {
        const unsigned char* source = &rgba[static_cast<std::size_t>(row) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            // The alpha byte is skipped, leaving the three samples per pixel that channels
            // promises.
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(source[x * 4 + channel]);
        }
    }
    return picture;
}

// Renders one map picture at the size of its cell frame. The image and the batch live for this
// call alone, while the fonts are the session's and are shared between pictures.
PngPicture drawMapPicture(const RenderOption& option, const MapAnalysis& map, FontManager& fonts) {
    const CellFrame frame = pictureFrameOf(map);
    ResultImage image;
    createResultImage(image, frame.pixelWidth(), frame.pixelHeight());
    untextured();
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glViewport(0, 0, image.width, image.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Cells that a drawer leaves out stay this black.
    glClear(GL_COLOR_BUFFER_BIT);
    pushPixelProjection(image.width, image.height);
    RectBatch cells;
    cells.setSize(image.width, image.height);
    option.draw(PictureDrawers{&cells, &fonts}, frame, map);
    // Sends whatever the drawer left in the batch. It has to happen before the projection is
    // popped and the pixels are read, or those rectangles would be misplaced or absent; after a
    // drawer that flushed by itself it does nothing.
    cells.flush();
    popProjection();
    PngPicture picture = rgbPicture(image);
    // The pixels are already copied into picture, so the image can go.
    releaseResultImage(image);
    return picture;
}

// The window's result image, as its result screen draws it and its export reads it.
PngPicture drawSummaryPicture(FontManager& fonts, const ResultScene& scene) {
    mapvane_internal::RectManager rects;
    ResultImage image;
    // The size depends on the scene's summary, not on the map's cell frame.
    const PictureSize size = resultImageSize(scene.summary);
    createResultImage(image, size.width, size.height);
    untextured();
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glViewport(0, 0, image.width, image.height);
    drawResultImageContents(scene, fonts, rects, image.width, image.height);
    PngPicture picture = exportPicture(readBackResultImage(image), image.width, image.height);
    releaseResultImage(image);
    return picture;
}

bool anyWanted(const std::set<std::string>& outputs) {
    for (const RenderOption& option : renderOptions()) {
        if (outputs.count(option.option)) return true;
    }
    return false;
}

// The fonts double as the mark of an open session: they are set only after the context has opened,
// so a failed attempt leaves them null. When they are present this returns without touching the
// context, which must therefore still be current from before.
bool openPictureSession(PictureSession& session, std::string& reason) {
    if (session.fonts) return true;
    if (!openHeadlessContext(session.headless, reason)) return false;
    glShadeModel(GL_SMOOTH);  // as the window sets it
    session.fonts = std::make_unique<FontManager>();
    buildFonts(*session.fonts);
    return true;
}

}  // namespace

PictureSession::PictureSession() = default;

PictureSession::~PictureSession() { closePictureSession(*this); }

void closePictureSession(PictureSession& session) {
    session.fonts.reset();  // the fonts' textures go while the context is current
    closeHeadlessContext(session.headless);
}

bool writeRenderPictures(PictureSession& session, const MapAnalysis& map,
                         const ResultScene& summary, const std::set<std::string>& outputs,
                         int folder, std::string& reason) {
    // With no picture asked for, no context is opened, so a run without pictures also succeeds
    // where OpenGL is unavailable.
    if (!anyWanted(outputs)) return true;
    if (!openPictureSession(session, reason)) return false;
    for (const RenderOption& option : renderOptions()) {
        if (!outputs.count(option.option)) continue;
        const PngPicture picture = option.draw ? drawMapPicture(option, map, *session.fonts)
                                               : drawSummaryPicture(*session.fonts, summary);
        if (!writePngFile(FileTarget{folder, option.fileName, false}, picture, reason)) {
            // The file's name is put in front of the writer's reason. Pictures written earlier in
            // the loop stay in the folder.
            reason = std::string("could not write ") + option.fileName + ": " + reason;
            return false;
        }
    }
    return true;
}

bool writeRenderPictures(const MapAnalysis& map, const ResultScene& summary,
                         const std::set<std::string>& outputs, int folder, std::string& reason) {
    // This session is closed by its destructor on return, so each call pays for a new context and
    // fonts.
    PictureSession session;
    return writeRenderPictures(session, map, summary, outputs, folder, reason);
}

}  // namespace mapvane_internal
