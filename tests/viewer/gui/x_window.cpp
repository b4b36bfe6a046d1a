/*
 * Finds, photographs and messages windows of other X clients with plain Xlib requests. The
 * searches walk the root window's direct children and give back ids, which a caller then hands to
 * the screenshot, close or drop functions along with the display connection. An id is only a
 * number and can outlive its window, so the searches and the screenshot first install an error
 * handler that ignores failures. That handler is process-wide and stays in place after they
 * return.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Errors from windows that vanish between the query and the request are expected.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Xlib allocates the title, so it is freed once the test has seen it. A window without a title
// counts as no match, which also keeps a null pointer from being turned into a std::string.
bool titleMatches(Display* display, Window window,
                  const std::function<bool(const std::string&)>& wanted) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = wanted(name);
    XFree(name);
    return same;
}

// IsViewable asks more than being mapped: every ancestor must be mapped too.
bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The number of zero bits below the mask's lowest set bit: 0xff00 gives 8. An empty mask gives 0,
// as the loop tests for it first.
int lowBitShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

namespace {

Window findMappedWindowWhere(Display* display,
                             const std::function<bool(const std::string&)>& wanted) {
    // Must come before the first query: Xlib's default handler ends the process on an error.
    XSetErrorHandler(ignoreError);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // The server lists children from the bottom of the stack up, so of several matches the
        // lowest one is returned.
        for (unsigned int i = 0; i < count && !found; ++i) {
            if (titleMatches(display, children[i], wanted) && isViewable(display, children[i])) {
                found = children[i];
            }
        }
        if (children) XFree(children);
    }
    // Waits until the server has handled all requests, so a late error arrives here and not in
    // some later call.
    XSync(display, False);
    return found;
}

}  // namespace

XWindowId findMappedWindow(XDisplay* display, const std::string& title) {
    return findMappedWindowWhere(display, [&](const std::string& name) { return name == title; });
}

XWindowId findProgramWindow(XDisplay* display) {
    return findMappedWindowWhere(display, [](const std::string& name) {
        // Searching backwards from position 0 can match only at the start, making this a prefix
        // test: "Mapvane - Frost" passes, "My Mapvane - Frost" does not.
        return name == "Mapvane" || name.rfind("Mapvane - ", 0) == 0;
    });
}

bool grabWindow(XDisplay* display, XWindowId window, Picture& picture) {
    XSetErrorHandler(ignoreError);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    // The server refuses this for a window that is not viewable or lies partly off the screen;
    // with the error ignored, that shows up as a null image.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const int redShift = lowBitShift(image->red_mask);
    const int greenShift = lowBitShift(image->green_mask);
    const int blueShift = lowBitShift(image->blue_mask);
    picture.width = attributes.width;
    picture.height = attributes.height;
    // Filling with 255 makes the picture opaque, since the loop below writes only the three colour
    // bytes.
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 255);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            // With a red mask of 0xff0000 the shift is 16, so pixel 0x336699 yields 0x33.
            out[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> redShift);
            out[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> greenShift);
            out[2] = static_cast<std::uint8_t>((pixel & image->blue_mask) >> blueShift);
        }
    }
    XDestroyImage(image);
    return true;
}

void requestClose(XDisplay* display, XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 has the data read as longs, the member filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    // No reply is awaited, so the buffered message has to be pushed out here.
    XFlush(display);
}

std::vector<XWindowId> mappedTopLevelWindows(XDisplay* display) {
    XSetErrorHandler(ignoreError);
    std::vector<XWindowId> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && !attributes.override_redirect) {
                found.push_back(children[i]);
            }
        }
        if (children) XFree(children);
    }
    XSync(display, False);
    return found;
}

namespace {

// Only queues the message; the caller has to flush or sync.
void sendDropMessage(Display* display, Window target, const char* type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(display, target, False, NoEventMask, &event);
}

}  // namespace

void offerDropFromAGoneWindow(XDisplay* display, XWindowId window, int x, int y) {
    const Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    // After this the window is destroyed on the server, so its id names nothing by the time the
    // messages below are sent.
    XSync(display, False);
    const long uriList = static_cast<long>(XInternAtom(display, "text/uri-list", False));
    const long copy = static_cast<long>(XInternAtom(display, "XdndActionCopy", False));
    const long source = static_cast<long>(gone);
    // Version 5, the offered types in the message itself.
    sendDropMessage(display, window, "XdndEnter", {source, 5L << 24, uriList, 0, 0});
    // The position packs x into the high 16 bits and y into the low ones: (300, 200) becomes 300 x
    // 65536 + 200 = 19661000. A negative y would overwrite the x half.
    sendDropMessage(display, window, "XdndPosition",
                    {source, 0, (static_cast<long>(x) << 16) | y, CurrentTime, copy});
    XSync(display, False);
}
