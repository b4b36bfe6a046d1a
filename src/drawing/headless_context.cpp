#include "drawing/headless_context.h"

// GLEW before any other OpenGL header.
#include <GL/glew.h>

#include <EGL/eglext.h>

#include <cstdlib>

namespace mapvane_internal {

namespace {

EGLDisplay surfacelessDisplay() {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool chooseConfig(EGLDisplay display, EGLConfig& config) {
    // No window surfaces on this platform; the default asks for one.
    // Name and value pairs, a pair to a line.
    // clang-format off
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8,
        EGL_GREEN_SIZE, 8,
        EGL_BLUE_SIZE, 8,
        EGL_ALPHA_SIZE, 8,
        EGL_NONE};
    // clang-format on
    EGLint count = 0;
    return eglChooseConfig(display, attributes, &config, 1, &count) == EGL_TRUE && count > 0;
}

bool fail(HeadlessContext& headless, std::string& reason, const char* why) {
    reason = why;
    closeHeadlessContext(headless);
    return false;
}

}  // namespace

bool openHeadlessContext(HeadlessContext& headless, std::string& reason) {
    // The software rasteriser on every machine, never a GPU driver: the same pixels.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // One rasteriser thread unless the user asks for more: the batch already runs a
    // child per core, and the pixels do not depend on the thread count.
    setenv("LP_NUM_THREADS", "1", 0);
    headless.display = surfacelessDisplay();
    if (headless.display == EGL_NO_DISPLAY) {
        return fail(headless, reason, "no EGL surfaceless display (Mesa's EGL is needed)");
    }
    if (eglInitialize(headless.display, nullptr, nullptr) != EGL_TRUE) {
        return fail(headless, reason, "EGL did not initialise");
    }
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return fail(headless, reason, "EGL offers no desktop OpenGL");
    }
    EGLConfig config = nullptr;
    if (!chooseConfig(headless.display, config)) {
        return fail(headless, reason, "EGL offers no 8-bit RGBA configuration");
    }
    headless.context = eglCreateContext(headless.display, config, EGL_NO_CONTEXT, nullptr);
    if (headless.context == EGL_NO_CONTEXT) {
        return fail(headless, reason, "EGL could not make an OpenGL context");
    }
    if (eglMakeCurrent(headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, headless.context) !=
        EGL_TRUE) {
        return fail(headless, reason, "EGL could not make the context current without a surface");
    }
    // Debian's GLEW is built for GLX: without an X display its init answers "no GLX
    // display" after it has loaded the entry points, which is all that is needed here.
    const GLenum loaded = glewInit();
    if (loaded != GLEW_OK && loaded != GLEW_ERROR_NO_GLX_DISPLAY) {
        return fail(headless, reason, "GLEW could not load the OpenGL entry points");
    }
    if (glGenFramebuffers == nullptr) {
        return fail(headless, reason, "the OpenGL context has no framebuffer objects");
    }
    return true;
}

void closeHeadlessContext(HeadlessContext& headless) {
    if (headless.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (headless.context != EGL_NO_CONTEXT) eglDestroyContext(headless.display, headless.context);
    eglTerminate(headless.display);
    headless.display = EGL_NO_DISPLAY;
    headless.context = EGL_NO_CONTEXT;
}

}  // namespace mapvane_internal
