#include "viewer/window_program.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "job/analysis_job.h"
#include "platform/frame_pacing.h"
#include "platform/window.h"
#include "viewer/controls.h"
#include "viewer/file_drop.h"
#include "viewer/font_manager.h"
#include "viewer/screens.h"
#include "viewer/uv/gl_rect_manager.h"
#include "viewer/uv/toolkit.h"
#include "viewer/view_state.h"

namespace {

constexpr const char* kWindowTitle = "zu2ziro Mapvane [alpha]";
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 900;

// Everything the window program keeps for its run. It stays at one address while
// the window is open: the window's callbacks reach it through the handlers.
struct WindowProgram {
    PlatformWindow window;
    ScreenState screens;
    FontManager fonts;
    RectManager rects;
    ControlPage controls;
    FramePacer pacer;
};

// Window, context and extension loader. False when any of them fails.
bool openProgramWindow(WindowProgram& program) {
    if (!openWindow(WindowSettings{kWindowTitle, kWindowWidth, kWindowHeight}, program.window)) {
        return false;
    }
    glShadeModel(GL_SMOOTH);
    if (glewInit() != GLEW_OK) {
        closeWindow(program.window);
        return false;
    }
    return true;
}

void onResized(WindowProgram& program, int width, int height) {
    program.screens.windowWidth = width;
    program.screens.windowHeight = height;
    program.rects.setSize(width, height);
}

void installHandlers(WindowProgram& program) {
    WindowHandlers& handlers = program.window.handlers;
    GLFWwindow* handle = program.window.handle;
    handlers.message = [handle](const UV::Message& message) {
        UV::routeMessage(handle, message.code, message.wParam, message.lParam);
    };
    handlers.resized = [&program](int width, int height) { onResized(program, width, height); };
    handlers.filesDropped = [&program](const std::vector<std::string>& paths) {
        handleDroppedFiles(paths, program.screens.resultImage, viewState);
    };
}

// The page of controls, the two fonts and the toolkit's drawers; then the window
// shows, with its client size as the first size change.
void buildInterface(WindowProgram& program) {
    buildPage(*UV::rootPage, viewState, program.controls);
    buildFonts(program.fonts);
    UV::setToolkitManagers(&program.fonts, nullptr);
    UV::setToolkitManagers(&program.fonts, &program.rects);
    installHandlers(program);
    showWindow(program.window);
    int width = 0;
    int height = 0;
    readClientSize(program.window, width, height);
    onResized(program, width, height);
}

void runMainLoop(WindowProgram& program) {
    const ScreenDrawers drawers{&program.fonts, &program.rects, UV::rootPage.get()};
    requestSwapPerRefresh();
    program.pacer = makeFramePacer(displayRefreshRate(), glfwGetTime());
    for (;;) {
        pollWindowEvents();
        if (windowCloseRequested(program.window)) break;
        drawCurrentScreen(program.screens, drawers);
        swapWindowBuffers(program.window);
        endFrame(program.pacer);
    }
}

// The result store must not be torn down under a running worker, so the program
// waits for the job after the window is gone.
void shutDown(WindowProgram& program) {
    releaseResultImage(program.screens.resultImage);
    UV::setToolkitManagers(nullptr, nullptr);
    UV::rootPage->children.clear();
    closeWindow(program.window);
    waitForAnalysis();
}

}  // namespace

int runWindowProgram(const char* initialPath) {
    WindowProgram program;
    if (!openProgramWindow(program)) return 1;
    buildInterface(program);
    if (initialPath != nullptr) {
        handleDroppedFiles({initialPath}, program.screens.resultImage, viewState);
    }
    runMainLoop(program);
    shutDown(program);
    return 0;
}
