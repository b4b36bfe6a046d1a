// PNG pictures as mipmapped OpenGL textures: the welcome and loading pictures.
#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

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
// chunk becomes an alpha channel, 16-bit channels become 8-bit. A missing file or
// a file without the PNG signature writes its error line to standard error;
// libpng reports its own failures. Null on any failure.
std::unique_ptr<TextureImage> loadPng(const std::string& path);

// Uploads the picture with all mipmap levels (sizes not powers of two are scaled
// by the mipmap builder) and releases it. 0 when there is no picture or no pixels.
// Needs a current OpenGL context.
GLuint makeTexture(std::unique_ptr<TextureImage> image);

// Loads "img/0.png" into welcomeTexture and "img/1.png" into loadingTexture, each
// only while it is 0; a picture that fails stays 0 and is tried again next call.
void loadScreenImages(GLuint& welcomeTexture, GLuint& loadingTexture);
