// The batch's render pictures, drawn without a window in an off-screen OpenGL
// context (headless_context.h) with the viewer's own drawers: one PNG per render
// option. renderSummary is the window's result image with its default views, drawn
// and read back through the same code as "Save Image...", so the two files agree
// pixel for pixel; the others are 8-bit RGB pictures of the playable area
// (render_views.h).
#pragma once

#include <set>
#include <string>

#include "drawing/result_scene.h"

struct MapAnalysis;

// Draws the pictures the options ask for into the folder open at the descriptor
// (the batch's work folder; each file written whole or not at all, not flushed to
// the disk): the map's pictures from the map, the summary from the scene of the same
// map, at its result image size. False with the reason when the context cannot be
// made or a file cannot be written.
bool writeRenderPictures(const MapAnalysis& map, const ResultScene& summary,
                         const std::set<std::string>& outputs, int folder, std::string& reason);
