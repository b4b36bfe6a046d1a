#include "viewer/window_program.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/start_distances.h"
#include "drawing/font_manager.h"
#include "drawing/measurement.h"
#include "drawing/view_state.h"
#include "job/analysis_job.h"
#include "loading/map_name.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "platform/file_dialogs.h"
#include "platform/frame_pacing.h"
#include "platform/window.h"
#include "platform/x_errors.h"
#include "toolkit/gl_rect_manager.h"
#include "toolkit/toolkit.h"
#include "viewer/controls.h"
#include "viewer/file_drop.h"
#include "viewer/idle_wait.h"
#include "viewer/image_export.h"
#include "viewer/key_commands.h"
#include "viewer/map_inspection.h"
#include "viewer/screens.h"
#include "viewer/view_record.h"
#include "viewer/window_fitting.h"
#include "viewer/window_title.h"

namespace mapvane_internal {

namespace {

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 900;
constexpr const char* kOpenDialogTitle = "Open Map";

// What the controls and keys ask for that runs after a pass, outside the window's
// event handling: the dialogs, and the export once the image is drawn.
struct WindowRequests {
    bool saveImage = false;
    bool openMap = false;
};

// What the window shows besides the screens: its title, the folder of the last
// save, and the record of the result screen.
struct WindowShown {
    std::string title = kProgramTitle;
    std::string lastSaveFolder;
    ViewRecord record;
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
    WindowShown shown;
};

// Window, context and extension loader. False when any of them fails.
bool openProgramWindow(WindowProgram& program) {
    if (!openWindow(WindowSettings{kProgramTitle, kWindowWidth, kWindowHeight}, program.window)) {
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
    const ResultImage& image = program.screens.resultImage;
    keepInArea(program.screens.inspection.viewport, viewAreaOf(width, height), image.width,
               image.height);
}

// The inspection tools act only on the result screen of an analysed map.
bool inspecting() { return resultsReady.load(std::memory_order_acquire); }

ViewArea inspectedArea(const WindowProgram& program) {
    return viewAreaOf(program.screens.windowWidth, program.screens.windowHeight);
}

// Measurements run with the published map's path queries, as the pair read-out's do.
Measurement measureOnPublishedMap(const MapCell& a, const MapCell& b) {
    return measureBetween(*published.analysisResults.pathQueries, a, b);
}

void noteChange(WindowProgram& program, bool changed) {
    if (changed) program.outlook.eventsSeen = true;
}

// Mouse messages the controls did not take go to the inspection tools.
void onPointerMessage(WindowProgram& program, const UV::Message& message) {
    if (!inspecting()) return;
    MapInspection& inspection = program.screens.inspection;
    const float x = static_cast<float>(static_cast<std::int16_t>(UV::lowWord(message.lParam)));
    const float y = static_cast<float>(static_cast<std::int16_t>(UV::highWord(message.lParam)));
    const ViewArea area = inspectedArea(program);
    const InspectedImage image = inspectedImage(program.screens);
    switch (message.code) {
        case UV::kMouseMoveMessage:
            noteChange(program, pointerMoved(inspection, area, image, x, y));
            break;
        case UV::kLeftButtonDownMessage:
            leftPressed(inspection, area, x, y);
            break;
        case UV::kLeftButtonUpMessage:
            noteChange(program, leftReleased(inspection, area, image, x, y, windowSeconds(),
                                             measureOnPublishedMap));
            break;
        default:
            break;
    }
}

void onScrolled(WindowProgram& program, double steps, double x, double y) {
    if (!inspecting()) return;
    noteChange(program, wheelTurned(program.screens.inspection, inspectedArea(program),
                                    inspectedImage(program.screens), steps, static_cast<float>(x),
                                    static_cast<float>(y)));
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
        case KeyCommand::ClearMeasurement:
            if (inspecting()) noteChange(program, clearMeasurement(program.screens.inspection));
            break;
        case KeyCommand::WholeImage:
            if (inspecting()) noteChange(program, showWholeImage(program.screens.inspection));
            break;
        case KeyCommand::None:
            break;
    }
}

// A new map is shown whole, with nothing measured; a drop that opens nothing leaves
// what is shown as it is, with its notice over it.
void openDroppedFiles(WindowProgram& program, const std::vector<std::string>& paths) {
    const std::string notice = handleDroppedFiles(paths, program.screens.resultImage, viewState);
    if (!notice.empty()) {
        program.screens.notice = notice;
        return;
    }
    resetInspection(program.screens.inspection);
}

// Every handler notes that an event came, so that the next pass draws.
void installHandlers(WindowProgram& program) {
    WindowHandlers& handlers = program.window.handlers;
    GLFWwindow* handle = program.window.handle;
    bool& eventsSeen = program.outlook.eventsSeen;
    handlers.message = [handle, &eventsSeen, &program](const UV::Message& message) {
        eventsSeen = true;
        const bool handled =
            UV::routeMessage(handle, message.code, message.wParam, message.lParam) != 0;
        if (!handled) onPointerMessage(program, message);
        return handled;
    };
    handlers.scrolled = [&program](double steps, double x, double y) {
        onScrolled(program, steps, x, y);
    };
    handlers.rightPressed = [&program](double, double) {
        if (inspecting()) noteChange(program, clearMeasurement(program.screens.inspection));
    };
    handlers.pointerLeft = [&program] {
        noteChange(program, pointerLeft(program.screens.inspection));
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
        openDroppedFiles(program, paths);
    };
    handlers.damaged = [&eventsSeen] { eventsSeen = true; };
    program.controls.saveImage = [&program] { program.requests.saveImage = true; };
    program.controls.openMap = [&program] { program.requests.openMap = true; };
}

// The window opens no larger than the monitor's work area.
void fitToWorkArea(const PlatformWindow& window) {
    ScreenRectangle workArea;
    if (!primaryWorkArea(workArea)) return;
    const WindowPlace wanted{workArea.left, workArea.top, kWindowWidth, kWindowHeight};
    const WindowPlace place = fitWindowToWorkArea(wanted, workArea, windowFrameExtents(window));
    if (place.width == kWindowWidth && place.height == kWindowHeight) return;
    const FrameExtents frame = windowFrameExtents(window);
    placeWindow(window, place.left + frame.left, place.top + frame.top, place.width, place.height);
}

// The page of controls, the two fonts and the toolkit's drawers; then the window
// shows, with its client size as the first size change.
void buildInterface(WindowProgram& program) {
    buildPage(*UV::rootPage, viewState, program.controls);
    buildFonts(program.fonts);
    UV::setToolkitManagers(&program.fonts, nullptr);
    UV::setToolkitManagers(&program.fonts, &program.rects);
    installHandlers(program);
    fitToWorkArea(program.window);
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

// The name of the map shown; empty on the other screens and after a failed load.
std::string shownMapName() {
    if (!resultsReady.load(std::memory_order_acquire) || !published.analysisResults.currentMap)
        return "";
    return published.mapSummary.mapName;
}

void showTitleAndRecord(WindowProgram& program) {
    WindowShown& shown = program.shown;
    const std::string title = windowTitleFor(shownMapName());
    if (title != shown.title) {
        setWindowTitle(program.window, title);
        shown.title = title;
    }
    if (shown.record.path.empty()) return;
    ShownResult result;
    result.title = title;
    result.placement = resultImagePlacement(program.screens);
    result.inspection = &program.screens.inspection;
    result.legends = currentLegends(program.screens);
    result.chokeWidths = currentChokeWidths(program.screens);
    result.readout = currentReadout(program.screens);
    result.notice = currentNotice(program.screens);
    updateViewRecord(shown.record, describeShownResult(result));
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
    outlook.picturesArrived = screens.welcomePicture.texture != welcomeBefore ||
                              screens.loadingPicture.texture != loadingBefore;
    showTitleAndRecord(program);
}

// The map's name made safe for a file, without the number that tells apart maps
// of one name within a run: loading a map again proposes the same file.
void saveShownImage(WindowProgram& program) {
    const MapAnalysis& map = *published.analysisResults.currentMap;
    const SaveProposal proposal = exportProposal(program.shown.lastSaveFolder, map.mapDirectory,
                                                 stripToFileSafe(map.mapName));
    const std::optional<std::string> saved = saveResultImage(
        program.screens.resultImage, program.window, proposal, program.screens.notice);
    if (saved) program.shown.lastSaveFolder = folderOf(*saved);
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
            saveShownImage(program);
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
    if (chosen) openDroppedFiles(program, {*chosen});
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
    program.shown.record = viewRecordFromEnvironment();
    if (!openProgramWindow(program)) return 1;
    buildInterface(program);
    if (initialPath != nullptr) {
        openDroppedFiles(program, {initialPath});
    }
    runMainLoop(program);
    shutDown(program);
    return 0;
}

}  // namespace mapvane_internal
