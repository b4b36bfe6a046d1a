// The off-screen result image: one framebuffer object with one RGBA colour
// texture of the job's image size, nearest filtering, no depth buffer. It exists
// from the first result pass after a drop until the next drop or shutdown.
#pragma once

#include <GL/glew.h>

namespace mapvane_internal {

struct ResultImage {
    GLuint framebuffer = 0;  // 0: none
    GLuint texture = 0;      // 0: none
    int width = 0;           // pixels, as allocated
    int height = 0;
};

bool resultImageExists(const ResultImage& image);

// Allocates the framebuffer and its texture at width x height, contents undefined.
// Leaves the framebuffer bound and texturing enabled; the caller draws to the
// window next. Completeness is not acted on: an incomplete framebuffer draws nothing.
void createResultImage(ResultImage& image, int width, int height);

// Deletes the framebuffer and its texture when they exist; both become none.
void releaseResultImage(ResultImage& image);

}  // namespace mapvane_internal
