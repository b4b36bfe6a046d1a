// The program's one top-level window: a GLFW window with a compatibility OpenGL
// context, double-buffered RGBA with 24 colour and 16 depth bits.
//
// Input reaches the owner as toolkit messages (client pixels from the top-left
// corner), key presses the toolkit did not take, size changes, file drops and
// requests to redraw, through the handlers it sets before the first poll. Every
// handler runs on the main thread, inside pollWindowEvents or waitWindowEvents.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/message.h"

struct GLFWwindow;

namespace mapvane_internal {

struct WindowHandlers {
    // True when the message was handled; a handled key goes no further.
    std::function<bool(const UV::Message& message)> message;
    // A key press or repeat the message handler did not take; GLFW key token and
    // modifier bits.
    std::function<void(int key, int mods, bool repeated)> keyPressed;
    std::function<void(int width, int height)> resized;  // client size in pixels
    std::function<void(const std::vector<std::string>& paths)> filesDropped;
    // The window's contents were lost (uncovered, exposed) and must be drawn again.
    std::function<void()> damaged;
    // The wheel turned by `steps` notches (positive away from the user) with the
    // pointer at (x, y) client pixels.
    std::function<void(double steps, double x, double y)> scrolled;
    // The right button went down with the pointer at (x, y) client pixels.
    std::function<void(double x, double y)> rightPressed;
    // The pointer left the client area.
    std::function<void()> pointerLeft;
};

// A rectangle of the screen in pixels, y downward.
struct ScreenRectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct WindowSettings {
    const char* title = "";
    int width = 0;  // client size in pixels
    int height = 0;
};

struct PlatformWindow {
    GLFWwindow* handle = nullptr;  // none until openWindow succeeds
    WindowHandlers handlers;
    // Where the last pointer event put the pointer: button and wheel events are
    // placed there, in the order the events came, not where the pointer is by the
    // time they are handled.
    bool cursorKnown = false;
    double cursorX = 0.0;
    double cursorY = 0.0;
};

// Creates the window hidden, with its context current on the calling thread.
// False (with the reason logged) when there is no display or no suitable context.
// `window` must stay at its address while it is open: the callbacks find it there.
bool openWindow(const WindowSettings& settings, PlatformWindow& window);

void showWindow(const PlatformWindow& window);

// Runs the handlers of every waiting event; never waits for one.
void pollWindowEvents();

// Sleeps until an event comes or timeoutSeconds pass, then runs the handlers of
// every waiting event.
void waitWindowEvents(double timeoutSeconds);

// True once the user asked to close the window.
bool windowCloseRequested(const PlatformWindow& window);

void swapWindowBuffers(const PlatformWindow& window);

void readClientSize(const PlatformWindow& window, int& width, int& height);

void setWindowTitle(const PlatformWindow& window, const std::string& title);

// The primary monitor's work area (the screen less panels and docks); false when
// there is no monitor.
bool primaryWorkArea(ScreenRectangle& area);

// What the window manager's frame adds around the client area, per side; all 0
// without a window manager.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
FrameExtents windowFrameExtents(const PlatformWindow& window);

// Sets the client size and places the frame's top-left corner at (left, top).
void placeWindow(const PlatformWindow& window, int left, int top, int width, int height);

// Seconds since the window system started, for telling double clicks.
double windowSeconds();

// Asks for one buffer swap per display refresh. Drivers without it (software
// rendering on a virtual display) return from a swap at once; see frame_pacing.h.
void requestSwapPerRefresh();

// The primary display's refresh rate in Hz, 0 when unknown.
int displayRefreshRate();

// Releases the context and the window, and the window system with them.
void closeWindow(PlatformWindow& window);

}  // namespace mapvane_internal
