// A private X server for one test: Xvfb on a display number it picks itself
// (-displayfd), so tests running side by side never share or race for a display.
#pragma once

#include <sys/types.h>

#include <string>

struct XvfbServer {
    pid_t pid = -1;
    int displayNumber = -1;
    std::string displayName() const { return ":" + std::to_string(displayNumber); }
};

// True when an Xvfb program is on the PATH.
bool xvfbInstalled();

// Starts Xvfb with one width x height x 24 screen and waits until it accepts
// connections. False when it did not report a display in time (it is stopped then).
bool startXvfb(int width, int height, XvfbServer& server);

// Ends the server (its own process only) and reaps it.
void stopXvfb(XvfbServer& server);
