// PNG pictures as mipmapped OpenGL textures: the welcome and loading pictures.
#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

namespace mapvane_internal {

// A decoded picture with 8-bit channels, rows stored bottom row first so texture
// coordinate t = 0 is the bottom of the picture.
struct TextureImage {
    int width = 0;
    int height = 0;
    GLenum format = GL_RGBA;  // GL_LUMINANCE, GL_RGB, GL_LUMINANCE_ALPHA or GL_RGBA
    int components = 4;       // bytes per pixel: 1, 3, 2 or 4
    GLuint texture = 0;
    std::vector<unsigned char> texels;  // width * height * components bytes
};

// Palette pictures become RGB, grey below 8 bits becomes 8 bits, a transparency
// chunk becomes an alpha channel, 16-bit channels become 8-bit. Null on any
// failure, with failure set to the error line that says why (a missing file, no
// PNG signature, or libpng's own complaint); libpng's warnings are dropped.
std::unique_ptr<TextureImage> readPng(const std::string& path, std::string& failure);

// readPng, writing the error line of a failure to standard error.
std::unique_ptr<TextureImage> loadPng(const std::string& path);

// Uploads the picture with all mipmap levels (sizes not powers of two are scaled
// by the mipmap builder) and releases it. 0 when there is no picture or no pixels.
// Needs a current OpenGL context.
GLuint makeTexture(std::unique_ptr<TextureImage> image);

// One picture of the welcome or loading screen.
struct ScreenPicture {
    GLuint texture = 0;            // 0 until loaded
    bool failureReported = false;  // its first failure was written to standard error
};

// Loads the shipped picture `name` ("img/0.png"), found as shipped_data.h says,
// while the picture has no texture. A picture that fails stays 0 and is tried
// again on the next call; only its first failure is reported, since the screens
// call this on every pass.
void loadScreenPicture(const std::string& name, ScreenPicture& picture);

// "img/0.png" into the welcome picture and "img/1.png" into the loading picture.
void loadScreenImages(ScreenPicture& welcome, ScreenPicture& loading);

}  // namespace mapvane_internal
