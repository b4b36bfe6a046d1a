// An OpenGL context without a window or an X display: EGL on Mesa's surfaceless
// platform, always with Mesa's software rasteriser, so that pictures drawn without
// a window come out the same on every machine and equal what the window (on the
// same rasteriser) draws. Drawing goes into framebuffer objects.
#pragma once

#include <EGL/egl.h>

#include <string>

namespace mapvane_internal {

struct HeadlessContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

// Opens a desktop OpenGL context (compatibility profile, the fixed-function calls
// the viewer draws with) and makes it current on the calling thread, with GLEW's
// entry points loaded. False with the reason when any step fails.
bool openHeadlessContext(HeadlessContext& headless, std::string& reason);

// Releases the context and the display; nothing when they are not open.
void closeHeadlessContext(HeadlessContext& headless);

}  // namespace mapvane_internal
