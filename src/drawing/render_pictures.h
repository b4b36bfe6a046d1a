// The batch's render pictures, drawn without a window in an off-screen OpenGL
// context (headless_context.h) with the viewer's own drawers: one PNG per render
// option. renderSummary is the window's result image with its default views, drawn
// and read back through the same code as "Save Image...", so the two files agree
// pixel for pixel; the others are 8-bit RGB pictures of the playable area
// (render_views.h).
#pragma once

#include <set>
#include <string>

struct MapAnalysis;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Draws the pictures the options ask for into folder; the summary at the job's
// result image size. Needs the map published by the job (the summary and pairs).
// False with the reason when the context cannot be made or a file cannot be written.
bool writeRenderPictures(MapAnalysis& map, const std::set<std::string>& outputs,
                         const std::string& folder, const PictureSize& summarySize,
                         std::string& reason);
