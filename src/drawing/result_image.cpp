/*
 * Creates and deletes the framebuffer and its colour texture, with a non-zero framebuffer id as
 * the sign that the image exists. Creation overwrites both ids, so an existing image must be
 * released first or its objects are lost.
 */
#include "drawing/result_image.h"

namespace mapvane_internal {

bool resultImageExists(const ResultImage& image) { return image.framebuffer != 0; }

void createResultImage(ResultImage& image, int width, int height) {
    glEnable(GL_TEXTURE_2D);
    glGenFramebuffers(1, &image.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only level 0 is allocated, and the default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    image.width = width;
    image.height = height;
}

void releaseResultImage(ResultImage& image) {
    if (image.framebuffer != 0) {
        // Zeroing each id after deletion makes a second release do nothing.
        glDeleteFramebuffers(1, &image.framebuffer);
        image.framebuffer = 0;
    }
    if (image.texture != 0) {
        glDeleteTextures(1, &image.texture);
        image.texture = 0;
    }
}

}  // namespace mapvane_internal
