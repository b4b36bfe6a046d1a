// The batch's render pictures, drawn without a window in an off-screen OpenGL
// context (headless_context.h) with the viewer's own drawers: one PNG per render
// option. renderSummary is the window's result image with its default views, drawn
// and read back through the same code as "Save Image...", so the two files agree
// pixel for pixel; the others are 8-bit RGB pictures of the playable area
// (render_views.h).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "drawing/headless_context.h"
#include "drawing/result_scene.h"

namespace mapvane_internal {

class FontManager;
struct MapAnalysis;

// The off-screen context and the fonts built in it, made on the first pictures and
// kept for the next maps' (a batch worker's whole run): making them costs more than
// drawing a map's pictures. Every picture starts from the state it sets itself, so
// pictures drawn in a kept session equal those of a fresh one.
struct PictureSession {
    HeadlessContext headless;
    std::unique_ptr<FontManager> fonts;  // null until the context is open

    PictureSession();
    ~PictureSession();  // closes the session
    PictureSession(const PictureSession&) = delete;
    PictureSession& operator=(const PictureSession&) = delete;
};

// Draws the pictures the options ask for into the folder open at the descriptor
// (the batch's work folder; each file written whole or not at all, not flushed to
// the disk): the map's pictures from the map, the summary from the scene of the same
// map, at its result image size. False with the reason when the context cannot be
// made or a file cannot be written.
bool writeRenderPictures(const MapAnalysis& map, const ResultScene& summary,
                         const std::set<std::string>& outputs, int folder, std::string& reason);

// The same in the session, opened here when it is not yet; a session that could not
// be opened is tried again with the next map.
bool writeRenderPictures(PictureSession& session, const MapAnalysis& map,
                         const ResultScene& summary, const std::set<std::string>& outputs,
                         int folder, std::string& reason);

// Releases the fonts' textures and the context; nothing when not open.
void closePictureSession(PictureSession& session);

}  // namespace mapvane_internal
