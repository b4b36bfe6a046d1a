#include "viewer/window_program.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "drawing/font_manager.h"
#include "drawing/view_state.h"
#include "job/analysis_job.h"
#include "model/log.h"
#include "platform/file_dialogs.h"
#include "platform/frame_pacing.h"
#include "platform/window.h"
#include "platform/x_errors.h"
#include "viewer/controls.h"
#include "viewer/file_drop.h"
#include "viewer/idle_wait.h"
#include "viewer/image_export.h"
#include "viewer/key_commands.h"
#include "viewer/screens.h"
#include "viewer/uv/gl_rect_manager.h"
#include "viewer/uv/toolkit.h"

namespace {

constexpr const char* kWindowTitle = "zu2ziro Mapvane [alpha]";
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 900;
constexpr const char* kOpenDialogTitle = "Open Map";

// What the controls and keys ask for that runs after a pass, outside the window's
// event handling: the dialogs, and the export once the image is drawn.
struct WindowRequests {
    bool saveImage = false;
    bool openMap = false;
};

// Everything the window program keeps for its run. It stays at one address while
// the window is open: the window's callbacks reach it through the handlers.
struct WindowProgram {
    PlatformWindow window;
    ScreenState screens;
    FontManager fonts;
    RectManager rects;
    ControlPage controls;
    FramePacer pacer;
    WindowRequests requests;
    PassOutlook outlook;  // what the next pass would change; see idle_wait.h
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

void onKeyPressed(WindowProgram& program, int key, int mods, bool repeated) {
    switch (keyCommandFor(key, mods, repeated)) {
        case KeyCommand::SaveImage:
            program.requests.saveImage = true;
            break;
        case KeyCommand::OpenMap:
            program.requests.openMap = true;
            break;
        case KeyCommand::PreviousPair:
            stepSelectedPair(viewState, -1);
            break;
        case KeyCommand::NextPair:
            stepSelectedPair(viewState, +1);
            break;
        case KeyCommand::None:
            break;
    }
}

// Every handler notes that an event came, so that the next pass draws.
void installHandlers(WindowProgram& program) {
    WindowHandlers& handlers = program.window.handlers;
    GLFWwindow* handle = program.window.handle;
    bool& eventsSeen = program.outlook.eventsSeen;
    handlers.message = [handle, &eventsSeen](const UV::Message& message) {
        eventsSeen = true;
        return UV::routeMessage(handle, message.code, message.wParam, message.lParam) != 0;
    };
    handlers.keyPressed = [&program](int key, int mods, bool repeated) {
        onKeyPressed(program, key, mods, repeated);
    };
    handlers.resized = [&program](int width, int height) {
        program.outlook.eventsSeen = true;
        onResized(program, width, height);
    };
    handlers.filesDropped = [&program](const std::vector<std::string>& paths) {
        program.outlook.eventsSeen = true;
        handleDroppedFiles(paths, program.screens.resultImage, viewState);
    };
    handlers.damaged = [&eventsSeen] { eventsSeen = true; };
    program.controls.saveImage = [&program] { program.requests.saveImage = true; };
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

Screen selectedScreen() {
    return chooseScreen(resultsReady.load(std::memory_order_acquire), loadingStarted);
}

bool nextPassNeeded(WindowProgram& program) {
    PassOutlook& outlook = program.outlook;
    outlook.screen = selectedScreen();
    outlook.imageDirty = imageDirty;
    outlook.requestPending = program.requests.saveImage || program.requests.openMap;
    return nextPassNeeded(outlook);
}

void drawPass(WindowProgram& program, const ScreenDrawers& drawers) {
    const ScreenState& screens = program.screens;
    const GLuint welcomeBefore = screens.welcomePicture.texture;
    const GLuint loadingBefore = screens.loadingPicture.texture;
    PassOutlook& outlook = program.outlook;
    outlook.lastDrawn = selectedScreen();
    outlook.firstPass = false;
    outlook.eventsSeen = false;
    drawCurrentScreen(program.screens, drawers);
    swapWindowBuffers(program.window);
    endFrame(program.pacer);
    outlook.picturesArrived =
        screens.welcomePicture.texture != welcomeBefore ||
        screens.loadingPicture.texture != loadingBefore;
}

// A save waits while the image is made or redrawn; it is refused where no analysed
// map is shown.
void runSaveRequest(WindowProgram& program) {
    const ResultImage& image = program.screens.resultImage;
    switch (currentExportReadiness(image)) {
        case ExportReadiness::NotYetDrawn:
            return;
        case ExportReadiness::NoImage:
            logWarning("There is no result image to save: no map has been analysed.\n");
            break;
        case ExportReadiness::Ready:
            saveResultImage(image, program.window);
            break;
    }
    program.requests.saveImage = false;
}

// The chosen map file is handled as a drop of that one file.
void runOpenRequest(WindowProgram& program) {
    program.requests.openMap = false;
    const FileFilter mapFiles{"Map files (*.SC2Map, *.s2ma)",
                              {anyCaseSuffixPattern(".SC2Map"), anyCaseSuffixPattern(".s2ma")}};
    const std::optional<std::string> chosen =
        chooseOpenPath(program.window, kOpenDialogTitle, mapFiles);
    if (chosen) handleDroppedFiles({*chosen}, program.screens.resultImage, viewState);
}

// A dialog covered the window for a while: the next pass draws it again.
void runRequests(WindowProgram& program) {
    if (!program.requests.saveImage && !program.requests.openMap) return;
    if (program.requests.saveImage) runSaveRequest(program);
    if (program.requests.openMap) runOpenRequest(program);
    program.outlook.eventsSeen = true;
}

// Draws while something changes and sleeps until the next event while nothing does.
void runMainLoop(WindowProgram& program) {
    const ScreenDrawers drawers{&program.fonts, &program.rects, UV::rootPage.get()};
    requestSwapPerRefresh();
    program.pacer = makeFramePacer(displayRefreshRate(), glfwGetTime());
    bool still = false;
    for (;;) {
        passOverXErrors();
        if (still) {
            waitWindowEvents(kIdleWakeSeconds);
        } else {
            pollWindowEvents();
        }
        if (windowCloseRequested(program.window)) break;
        // Before the pass, so that the ended job's results are not drawn first.
        if (startWaitingDrop(viewState)) program.outlook.eventsSeen = true;
        still = !nextPassNeeded(program);
        if (still) continue;
        drawPass(program, drawers);
        runRequests(program);
        still = !nextPassNeeded(program);
    }
}

// The result store must not be torn down under a running worker, so the program
// waits for the job after the window is gone; a map still waiting its turn is
// never started.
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
