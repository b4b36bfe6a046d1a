/*
 * Wraps one GLFW window and turns GLFW's C callbacks into calls of the owner's handlers. GLFW
 * hands a callback only the window handle, so the PlatformWindow is found through the window's
 * user pointer, which openWindow sets. Pointer motion, the left button, keys and characters become
 * toolkit messages; the right button, wheel, resizing, drops and redraw requests go to handlers of
 * their own. A handler left empty is skipped. openWindow comes before every function that uses the
 * window's handle, and closeWindow shuts GLFW down.
 */
#include "platform/window.h"

#include <GLFW/glfw3.h>

#include "model/log.h"
#include "platform/window_input.h"

namespace mapvane_internal {

namespace {

// Relies on the user pointer being set: it is dereferenced unchecked, which holds because
// openWindow stores it before it installs the callbacks.
PlatformWindow& ownerOf(GLFWwindow* handle) {
    return *static_cast<PlatformWindow*>(glfwGetWindowUserPointer(handle));
}

// Without a message handler this returns false, as if the message was not taken, so onKey then
// passes the key press on to keyPressed.
bool deliver(GLFWwindow* handle, const UV::Message& message) {
    const PlatformWindow& window = ownerOf(handle);
    return window.handlers.message && window.handlers.message(message);
}

void onCursorMoved(GLFWwindow* handle, double x, double y) {
    PlatformWindow& window = ownerOf(handle);
    // Stored before the message goes out, so the button and wheel events that follow use this
    // position even if no handler takes the motion.
    window.cursorKnown = true;
    window.cursorX = x;
    window.cursorY = y;
    deliver(handle, cursorMessage(UV::kMouseMoveMessage, x, y));
}

// The pointer as of the event being handled; asked of the window system only
// before the first motion event.
void cursorOf(GLFWwindow* handle, double& x, double& y) {
    const PlatformWindow& window = ownerOf(handle);
    if (window.cursorKnown) {
        x = window.cursorX;
        y = window.cursorY;
        return;
    }
    glfwGetCursorPos(handle, &x, &y);
}

void onRightButton(GLFWwindow* handle, int action) {
    const PlatformWindow& window = ownerOf(handle);
    // Only the press is reported; the release of the right button is dropped here, whereas the
    // left button sends a message for both.
    if (action != GLFW_PRESS || !window.handlers.rightPressed) return;
    double x = 0.0;
    double y = 0.0;
    cursorOf(handle, x, y);
    window.handlers.rightPressed(x, y);
}

// Sideways scrolling is dropped, so a purely horizontal movement still calls the handler, with 0
// steps.
void onScroll(GLFWwindow* handle, double /*dx*/, double dy) {
    const PlatformWindow& window = ownerOf(handle);
    if (!window.handlers.scrolled) return;
    double x = 0.0;
    double y = 0.0;
    cursorOf(handle, x, y);
    window.handlers.scrolled(dy, x, y);
}

void onMouseButton(GLFWwindow* handle, int button, int action, int /*mods*/) {
    if (button == GLFW_MOUSE_BUTTON_RIGHT) onRightButton(handle, action);
    // The right button never becomes a toolkit message, and the middle and extra buttons end here
    // without any effect.
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0.0;
    double y = 0.0;
    cursorOf(handle, x, y);
    const unsigned code =
        action == GLFW_PRESS ? UV::kLeftButtonDownMessage : UV::kLeftButtonUpMessage;
    deliver(handle, cursorMessage(code, x, y));
}

void onKey(GLFWwindow* handle, int key, int scancode, int action, int mods) {
    // A repeat counts as pressed: GLFW_REPEAT gives pressed and repeated both true, GLFW_PRESS
    // only pressed. A release is offered to the message handler alone and never reaches
    // keyPressed.
    const bool pressed = action != GLFW_RELEASE;
    const bool repeated = action == GLFW_REPEAT;
    if (deliver(handle, keyEventMessage(key, scancode, pressed, repeated))) return;
    const PlatformWindow& window = ownerOf(handle);
    if (pressed && window.handlers.keyPressed) window.handlers.keyPressed(key, mods, repeated);
}

// GLFW reports text apart from keys, so a character is delivered here whether or not the message
// handler took the key press behind it.
void onCharacter(GLFWwindow* handle, unsigned int codepoint) {
    deliver(handle, UV::characterMessage(codepoint, 1));
}

void onCursorEntered(GLFWwindow* handle, int entered) {
    const PlatformWindow& window = ownerOf(handle);
    if (!entered && window.handlers.pointerLeft) window.handlers.pointerLeft();
}

void onResized(GLFWwindow* handle, int width, int height) {
    const PlatformWindow& window = ownerOf(handle);
    if (window.handlers.resized) window.handlers.resized(width, height);
}

void onDrop(GLFWwindow* handle, int count, const char** paths) {
    const PlatformWindow& window = ownerOf(handle);
    if (!window.handlers.filesDropped) return;
    // Copied into strings because GLFW's path array is valid only until this callback returns.
    window.handlers.filesDropped(std::vector<std::string>(paths, paths + count));
}

void onRefresh(GLFWwindow* handle) {
    const PlatformWindow& window = ownerOf(handle);
    if (window.handlers.damaged) window.handlers.damaged();
}

void onGlfwError(int /*code*/, const char* description) {
    logError("Window system: %s\n", description);
}

// Must run between glfwInit, which resets all hints to their defaults, and glfwCreateWindow, which
// reads them.
void requestFramebufferFormat() {
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, GLFW_DONT_CARE);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_STENCIL_BITS, GLFW_DONT_CARE);
    // Version 1.0 with the default profile: a compatibility context, so the
    // fixed-function pipeline is available.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
}

void installCallbacks(GLFWwindow* handle) {
    glfwSetCursorPosCallback(handle, onCursorMoved);
    glfwSetMouseButtonCallback(handle, onMouseButton);
    glfwSetScrollCallback(handle, onScroll);
    glfwSetCursorEnterCallback(handle, onCursorEntered);
    glfwSetKeyCallback(handle, onKey);
    glfwSetCharCallback(handle, onCharacter);
    glfwSetWindowSizeCallback(handle, onResized);
    glfwSetDropCallback(handle, onDrop);
    glfwSetWindowRefreshCallback(handle, onRefresh);
}

}  // namespace

bool openWindow(const WindowSettings& settings, PlatformWindow& window) {
    // GLFW allows this call before glfwInit, and it has to come first for a failing start to be
    // logged.
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) return false;
    requestFramebufferFormat();
    window.handle =
        glfwCreateWindow(settings.width, settings.height, settings.title, nullptr, nullptr);
    if (!window.handle) {
        // Undoes glfwInit, so a failed open leaves a null handle and GLFW shut down.
        glfwTerminate();
        return false;
    }
    glfwSetWindowUserPointer(window.handle, &window);
    installCallbacks(window.handle);
    // OpenGL calls and glfwSwapInterval act on the calling thread's current context, so
    // requestSwapPerRefresh works only after this.
    glfwMakeContextCurrent(window.handle);
    return true;
}

void showWindow(const PlatformWindow& window) { glfwShowWindow(window.handle); }

void pollWindowEvents() { glfwPollEvents(); }

void waitWindowEvents(double timeoutSeconds) { glfwWaitEventsTimeout(timeoutSeconds); }

bool windowCloseRequested(const PlatformWindow& window) {
    return glfwWindowShouldClose(window.handle) != 0;
}

void swapWindowBuffers(const PlatformWindow& window) { glfwSwapBuffers(window.handle); }

void readClientSize(const PlatformWindow& window, int& width, int& height) {
    glfwGetWindowSize(window.handle, &width, &height);
}

void setWindowTitle(const PlatformWindow& window, const std::string& title) {
    glfwSetWindowTitle(window.handle, title.c_str());
}

bool primaryWorkArea(ScreenRectangle& area) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return false;
    glfwGetMonitorWorkarea(monitor, &area.left, &area.top, &area.width, &area.height);
    // An empty work area counts as none, so true promises a positive width and height. Without a
    // monitor the caller's rectangle is left untouched.
    return area.width > 0 && area.height > 0;
}

FrameExtents windowFrameExtents(const PlatformWindow& window) {
    FrameExtents frame;
    glfwGetWindowFrameSize(window.handle, &frame.left, &frame.top, &frame.right, &frame.bottom);
    return frame;
}

void placeWindow(const PlatformWindow& window, int left, int top, int width, int height) {
    glfwSetWindowSize(window.handle, width, height);
    glfwSetWindowPos(window.handle, left, top);
}

double windowSeconds() { return glfwGetTime(); }

void requestSwapPerRefresh() { glfwSwapInterval(1); }

int displayRefreshRate() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    // The 0 can go straight to makeFramePacer, which then assumes 60 Hz.
    if (!monitor) return 0;
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    return mode ? mode->refreshRate : 0;
}

void closeWindow(PlatformWindow& window) {
    if (window.handle) {
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window.handle);
        // Clearing the handle makes a second call skip the window; glfwTerminate does nothing once
        // GLFW is shut down. To open a window again, openWindow must start GLFW anew.
        window.handle = nullptr;
    }
    glfwTerminate();
}

}  // namespace mapvane_internal
