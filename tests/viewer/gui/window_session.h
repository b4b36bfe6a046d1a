// One window-program session under a private X server: the fixture of the GUI tests.
// It starts Xvfb, runs the program in the data folder (where its pictures live),
// and offers screenshots, xdotool and the close request.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "x_window.h"
#include "xvfb_server.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// Generous: a loaded 2-core machine with software OpenGL is slow to start a window.
constexpr double kWindowTimeout = 60.0;
constexpr double kScreenTimeout = 30.0;

using ScreenTest = std::function<bool(const Picture&)>;

class WindowSession : public ::testing::Test {
  protected:
    void SetUp() override { startDisplay(1280, 1024); }
    void TearDown() override;

    // For tests that need another screen size: call from SetUp instead.
    void startDisplay(int width, int height);

    // Starts the window program with these arguments and waits for its window.
    void startProgram(const std::vector<std::string>& arguments);
    // The same with another program file, run in another working directory.
    void startProgramAt(const std::string& programFile, const std::string& directory,
                        const std::vector<std::string>& arguments);

    // Starts a helper program whose output goes to a file named after the test and
    // `tag`; returns that file's path. The helper is killed at the end of the test.
    std::string startHelper(const std::vector<std::string>& arguments, const std::string& tag);

    // Polls screenshots until `test` accepts one; the last one is kept in
    // screens/<test>-<name>.png either way. False on timeout.
    bool waitForScreen(const std::string& name, const ScreenTest& test, Picture& shot);

    bool waitForOutput(const std::string& text, double timeoutSeconds = kScreenTimeout);
    std::string programOutput() const { return readWholeFile(programOutputPath); }

    // xdotool with the given arguments; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr);

    // Gives the window the keyboard focus, as keys reach only the focused window;
    // true once it has it.
    bool focus(XWindowId window);

    // Asks the window to close and waits for the program's end; its exit code, or -1
    // when it did not end normally in time.
    int closeAndWaitForExit();
    int waitForProgramExit();

    XWindowId programWindow = 0;
    ChildProcess program;
    XDisplay* display = nullptr;

  private:
    std::string outputPathFor(const std::string& tag) const;

    XvfbServer server;
    std::string programOutputPath;
    std::vector<ChildProcess> helpers;
};

// The folder the program runs in: its pictures and settings.
std::string programDataDirectory();
