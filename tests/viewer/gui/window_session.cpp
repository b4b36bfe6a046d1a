/*
 * Runs a GUI program under test on a private Xvfb display and lets a test drive and observe it.
 * startDisplay has to come first, because launching, grabbing and focusing all use the connection
 * it opens; startProgramAt then records the window that the later calls act on. Waiting is done by
 * polling a condition until it holds or a timeout passes. Program output and screenshots land in
 * one folder, named after the running test.
 */
#include "window_session.h"

#include <X11/Xlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "polling.h"
#include "support/test_paths.h"
#include "x_window.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr const char* kScreensFolder = "screens";

// Valid only while a test is running, since GoogleTest returns a null test info otherwise.
std::string currentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

std::string programDataDirectory() { return sourceDirectory() + "/data"; }

void WindowSession::startDisplay(int width, int height) {
    if (!xvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(startXvfb(width, height, server)) << "Xvfb did not start";
    // xdotool gets no display argument, so it finds the server through this variable.
    setenv("DISPLAY", server.displayName().c_str(), 1);
    display = XOpenDisplay(server.displayName().c_str());
    ASSERT_NE(display, nullptr) << "cannot connect to " << server.displayName();
}

// Clients go before the server: Xlib's default handler exits the whole process when a connection
// is found broken.
void WindowSession::TearDown() {
    killChild(program);
    for (ChildProcess& helper : helpers) killChild(helper);
    if (display) XCloseDisplay(display);
    display = nullptr;
    stopXvfb(server);
}

std::string WindowSession::outputPathFor(const std::string& tag) const {
    // The result is ignored because the folder usually exists already. With tag "mapvane", test
    // Suite.Case gets screens/Suite.Case-mapvane.out.
    mkdir(kScreensFolder, 0755);
    return std::string(kScreensFolder) + "/" + currentTestName() + "-" + tag + ".out";
}

void WindowSession::startProgram(const std::vector<std::string>& arguments) {
    startProgramAt(MAPVANE_PROGRAM, programDataDirectory(), arguments);
}

void WindowSession::startProgramAt(const std::string& programFile, const std::string& directory,
                                   const std::vector<std::string>& arguments) {
    std::vector<std::string> command{programFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    programOutputPath = outputPathFor("mapvane");
    ASSERT_TRUE(launch(LaunchRequest{command, directory, programOutputPath}, program));
    // An early exit also ends the wait, so a crash fails at once instead of using up the timeout;
    // the assertion therefore checks the window again.
    const bool shown = waitUntil(
        [&] {
            programWindow = findProgramWindow(display);
            return programWindow != 0 || waitForExit(program, 0.0);
        },
        kWindowTimeout);
    ASSERT_TRUE(shown && programWindow != 0) << "no window titled \"Mapvane\"; output:\n"
                                             << programOutput();
}

std::string WindowSession::startHelper(const std::vector<std::string>& arguments,
                                       const std::string& tag) {
    const std::string outputPath = outputPathFor(tag);
    // Stored before launching so that TearDown covers it. EXPECT is used because ASSERT cannot
    // return from a non-void function.
    helpers.emplace_back();
    EXPECT_TRUE(launch(LaunchRequest{arguments, "", outputPath}, helpers.back()));
    return outputPath;
}

bool WindowSession::waitForScreen(const std::string& name, const ScreenTest& test, Picture& shot) {
    const bool seen = waitUntil(
        [&] { return grabWindow(display, programWindow, shot) && test(shot); }, kScreenTimeout);
    // Saved on failure too, leaving the last grabbed picture for diagnosis.
    if (!shot.rgba.empty()) {
        savePngFile(shot,
                    std::string(kScreensFolder) + "/" + currentTestName() + "-" + name + ".png");
    }
    return seen;
}

bool WindowSession::waitForOutput(const std::string& text, double timeoutSeconds) {
    return waitUntil([&] { return programOutput().find(text) != std::string::npos; },
                     timeoutSeconds);
}

bool WindowSession::xdotool(const std::vector<std::string>& arguments, std::string* output) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string captured;
    const int status = runAndCapture(command, captured);
    if (output) *output = captured;
    return status == 0;
}

// The request is repeated on every poll and counts only once the server reports this window as
// focused.
bool WindowSession::focus(XWindowId window) {
    const std::string id = std::to_string(window);
    return waitUntil(
        [&] {
            std::string focused;
            xdotool({"windowfocus", id});
            return xdotool({"getwindowfocus"}, &focused) &&
                   std::strtoul(focused.c_str(), nullptr, 10) == window;
        },
        kScreenTimeout);
}

// Returns -1 on timeout or death by signal, which no real exit code (0 to 255) can equal.
int WindowSession::waitForProgramExit() {
    if (!waitForExit(program, kWindowTimeout)) return -1;
    if (!WIFEXITED(program.status)) return -1;
    return WEXITSTATUS(program.status);
}

int WindowSession::closeAndWaitForExit() {
    requestClose(display, programWindow);
    return waitForProgramExit();
}
