// The window program in a real window: what each screen shows where, that clicks
// and drops reach it, that hostile map files dropped on it end only their own job,
// and that a close request ends it with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loading/archive_reader_process.h"
#include "polling.h"
#include "result_layout.h"
#include "support/hostile_maps.h"
#include "support/map_builder.h"
#include "support/test_paths.h"
#include "window_session.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 900;
constexpr int kPictureSize = 128;
const Rgb kBlack{0, 0, 0};
const Rgb kResultBackground{51, 51, 51};
const Rgb kPanelFace{0x8A, 0x8A, 0x8A};
const Rgb kSwitchMark{0x55, 0x55, 0x55};

// ---- where things are, in window pixels with y downward ----

struct TextPlace {
    int x = 0;
    int baseline = 0;
    int fontSize = 0;  // 16 for font 0, 10 for font 1
};

// Both screens start their lines at the window's centre: 20 above and 24 below it.
TextPlace firstScreenLine(int width, int height, int fontSize) {
    return TextPlace{width / 2, height / 2 - 20, fontSize};
}
TextPlace secondScreenLine(int width, int height, int fontSize) {
    return TextPlace{width / 2, height / 2 + 24, fontSize};
}

// Top-left corner of the welcome picture: one picture width left of centre.
PixelBox welcomePictureBox(int width, int height) {
    const int left = (width - kPictureSize) / 2 - kPictureSize;
    const int top = height - (height - kPictureSize) / 2 - kPictureSize;
    return PixelBox{left, top, left + kPictureSize, top + kPictureSize};
}

// The image holds 4 pixels per playable cell, with 32 pixels of margin across and
// 240 of summary and footer down.
PixelBox resultImageBoxForMap(int playableWidth, int playableHeight, int windowWidth = kClientWidth,
                              int windowHeight = kClientHeight) {
    return resultImageBox(4 * playableWidth + 32, 4 * playableHeight + 240, windowWidth,
                          windowHeight);
}

// Pixels per em of a font size, as the fonts are rasterised at 96 dpi.
double emPixels(int fontSize) { return fontSize * 96.0 / 72.0; }

// ---- checks ----

// A line of light text starts at the place's x, with its capitals rising from the
// baseline by about 0.7 em and its descenders (every line checked has some) and
// shadow reaching 0.1 to 0.35 em below it.
::testing::AssertionResult textLineAt(const Picture& shot, const TextPlace& place,
                                      int minimumWidth) {
    const double em = emPixels(place.fontSize);
    // 500 pixels wide at most: the legends right of the result image are not the line.
    const PixelBox band{place.x - 40, place.baseline - static_cast<int>(em),
                        std::min(shot.width, place.x + 500),
                        place.baseline + static_cast<int>(0.4 * em)};
    const InkBounds ink = findInk(shot, band);
    const double rise = place.baseline - ink.box.top;
    const double drop = ink.box.bottom - place.baseline;
    if (ink.count > 0 && ink.box.left >= place.x && ink.box.left <= place.x + 4 &&
        rise >= 0.6 * em && rise <= 0.8 * em && drop >= 0.1 * em && drop <= 0.35 * em &&
        ink.box.right - ink.box.left >= minimumWidth) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "text for (" << place.x << ", " << place.baseline << ") size " << place.fontSize
           << ": ink " << ink.count << " px in x " << ink.box.left << ".." << ink.box.right
           << ", y " << ink.box.top << ".." << ink.box.bottom;
}

// Nearest sampling of a 128-pixel picture into a 128-pixel quad: every opaque pixel
// shows unchanged. One pixel off already loses about a seventh of them.
constexpr double kPictureMatch = 0.99;

bool pictureAt(const Picture& shot, const Picture& image, const PixelBox& box) {
    return matchedShare(shot, image, box.left, box.top, 8) >= kPictureMatch;
}

// The loading picture bobs up to 16 pixels either way; its offset, or -99 if absent.
int loadingPictureOffset(const Picture& shot, const Picture& image) {
    const PixelBox rest = welcomePictureBox(shot.width, shot.height);
    for (int offset = -16; offset <= 16; ++offset) {
        if (matchedShare(shot, image, rest.left, rest.top - offset, 8) >= kPictureMatch) {
            return offset;
        }
    }
    return -99;
}

Picture shippedPicture(const std::string& name) {
    Picture picture;
    EXPECT_TRUE(loadPngFile(programDataDirectory() + "/img/" + name, picture)) << name;
    return picture;
}

bool isResultScreen(const Picture& shot) {
    return nearColor(shot.at(100, shot.height - 20), kPanelFace, 2) &&
           nearColor(shot.at(shot.width - 5, 5), kResultBackground, 2);
}

// The image's own corners are black (nothing is drawn in its margins there) and the
// window's background shows right outside them.
::testing::AssertionResult resultImageAt(const Picture& shot, const PixelBox& box) {
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {box.left + 2, box.top + 2, kBlack},
        {box.right - 3, box.top + 2, kBlack},
        {box.left + 2, box.bottom - 3, kBlack},
        {box.left - 1, box.top + 2, kResultBackground},
        {box.right, box.top + 2, kResultBackground},
        {box.left + 2, box.top - 1, kResultBackground},
        {box.left + 2, box.bottom, kResultBackground},
    };
    for (const Probe& probe : probes) {
        if (probe.x < 0 || probe.y < 0 || probe.x >= shot.width || probe.y >= shot.height) {
            return ::testing::AssertionFailure() << "the image's edges are off the screen";
        }
        const Rgb seen = shot.at(probe.x, probe.y);
        if (!nearColor(seen, probe.expected, 2)) {
            return ::testing::AssertionFailure()
                   << "pixel (" << probe.x << ", " << probe.y << ") is " << seen.red << ","
                   << seen.green << "," << seen.blue << " for an image at x " << box.left << ".."
                   << box.right << ", y " << box.top << ".." << box.bottom;
        }
    }
    return ::testing::AssertionSuccess();
}

// The summary's first figure row, "Playable area" at (24, 60) of the image.
TextPlace playableAreaRow(const PixelBox& image) {
    return TextPlace{image.left + 24, image.top + 60, 10};
}

// The result screen with the image drawn at `image`, not only made: its summary
// rows are there.
bool resultDrawnAt(const Picture& shot, const PixelBox& image) {
    return isResultScreen(shot) && resultImageAt(shot, image) &&
           textLineAt(shot, playableAreaRow(image), 50);
}

std::string leyLinesPath() { return realMapPath("LeyLinesAIE"); }
constexpr int kLeyLinesPlayableWidth = 146;
constexpr int kLeyLinesPlayableHeight = 126;

// A map path whose job blocks: a named pipe, which the loader's open waits on
// until a writer comes. release() lets the load go on (and fail: nothing is written).
class BlockingMapFile {
  public:
    BlockingMapFile() {
        directory = makeTempDirectory("gui");
        path = directory + "/Blocked.SC2Map";
        created = !directory.empty() && mkfifo(path.c_str(), 0600) == 0;
    }
    ~BlockingMapFile() {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
    // True once the blocked reader was let go.
    bool release() {
        return waitUntil(
            [&] {
                const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0) return false;  // ENXIO until the reader waits in its open
                close(fd);
                return true;
            },
            kScreenTimeout);
    }
    std::string directory;
    std::string path;
    bool created = false;
};

// ---- the welcome screen ----

using WelcomeScreen = WindowSession;

TEST_F(WelcomeScreen, ShowsItsPictureAndTwoLinesAtTheCentreOnBlack) {
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    const Picture picture = shippedPicture("0.png");
    const PixelBox pictureBox = welcomePictureBox(kClientWidth, kClientHeight);
    Picture shot;
    ASSERT_TRUE(waitForScreen(
        "welcome", [&](const Picture& s) { return pictureAt(s, picture, pictureBox); }, shot));
    EXPECT_EQ(shot.width, kClientWidth);
    EXPECT_EQ(shot.height, kClientHeight);

    const TextPlace title = firstScreenLine(kClientWidth, kClientHeight, 16);
    const TextPlace hint = secondScreenLine(kClientWidth, kClientHeight, 10);
    EXPECT_TRUE(textLineAt(shot, title, 150));  // "Starcraft II HotS Mapvane"
    EXPECT_TRUE(textLineAt(shot, hint, 250));   // "Drag and drop ... or press Ctrl+O"

    // Nothing else is drawn: every lit pixel belongs to the picture or a line.
    const PixelBox titleBand{title.x, title.baseline - 22, kClientWidth, title.baseline + 8};
    const PixelBox hintBand{hint.x, hint.baseline - 14, kClientWidth, hint.baseline + 6};
    EXPECT_EQ(countNonBlack(shot, PixelBox{0, 0, kClientWidth, kClientHeight}),
              countNonBlack(shot, pictureBox) + countNonBlack(shot, titleBand) +
                  countNonBlack(shot, hintBand));
}

TEST_F(WelcomeScreen, WindowCarriesTheProgramTitle) {
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    std::string found;
    ASSERT_TRUE(xdotool({"search", "--name", "Mapvane"}, &found));
    EXPECT_EQ(std::stoul(found), programWindow);
    std::string title;
    ASSERT_TRUE(xdotool({"getwindowname", std::to_string(programWindow)}, &title));
    EXPECT_EQ(title, "Mapvane\n");
}

TEST_F(WelcomeScreen, FollowsTheWindowSize) {
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    const Picture picture = shippedPicture("0.png");
    Picture shot;
    ASSERT_TRUE(waitForScreen(
        "before",
        [&](const Picture& s) {
            return pictureAt(s, picture, welcomePictureBox(kClientWidth, kClientHeight));
        },
        shot));
    ASSERT_TRUE(xdotool({"windowsize", std::to_string(programWindow), "800", "600"}));
    ASSERT_TRUE(waitForScreen(
        "resized",
        [&](const Picture& s) {
            return s.width == 800 && s.height == 600 &&
                   pictureAt(s, picture, welcomePictureBox(800, 600));
        },
        shot));
    EXPECT_TRUE(textLineAt(shot, firstScreenLine(800, 600, 16), 150));
    EXPECT_TRUE(textLineAt(shot, secondScreenLine(800, 600, 10), 150));
}

// ---- the loading screen and the end of a job ----

using LoadingScreen = WindowSession;

TEST_F(LoadingScreen, ShowsTheDroppedPathWhileTheJobRunsThenTheResult) {
    BlockingMapFile map;
    ASSERT_TRUE(map.created);
    ASSERT_NO_FATAL_FAILURE(startProgram({map.path}));
    const Picture picture = shippedPicture("1.png");
    Picture shot;
    ASSERT_TRUE(waitForScreen(
        "loading", [&](const Picture& s) { return loadingPictureOffset(s, picture) != -99; },
        shot));
    EXPECT_TRUE(textLineAt(shot, firstScreenLine(kClientWidth, kClientHeight, 10),
                           60));  // "Loading map file"
    // The path in the larger font: every character takes a few pixels at least.
    const int pathLength = static_cast<int>(map.path.size());
    EXPECT_TRUE(
        textLineAt(shot, secondScreenLine(kClientWidth, kClientHeight, 16), 5 * pathLength));
    const InkBounds pathInk = findInk(shot, PixelBox{kClientWidth / 2, 455, kClientWidth, 485});
    EXPECT_LE(pathInk.box.right - pathInk.box.left, 15 * pathLength);

    // The job stays in its load until the pipe opens; then the load fails and its
    // notice is shown: the file name, and the reason on the first row's line, in an
    // image 256 pixels high and wide enough for 8 pixels a character of the reason.
    ASSERT_TRUE(map.release());
    const std::string reason = "Could not open map MPQ archive file Blocked.SC2Map";
    const PixelBox image = resultImageBox(48 + 8 * static_cast<int>(reason.size()), 256);
    ASSERT_TRUE(waitForScreen(
        "result",
        [&](const Picture& s) { return isResultScreen(s) && findInk(s, image).count > 0; }, shot));
    EXPECT_TRUE(resultImageAt(shot, image));
    EXPECT_TRUE(textLineAt(shot, playableAreaRow(image), 50));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

using ResultScreen = WindowSession;

TEST_F(ResultScreen, ShowsTheAnalysedMapAndEndsWithStatusZeroOnClose) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({leyLinesPath()}));
    const PixelBox image = resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight);
    // The first result pass makes the image and the next one draws it.
    Picture shot;
    ASSERT_TRUE(waitForScreen(
        "result",
        [&](const Picture& s) { return isResultScreen(s) && findInk(s, image).count > 0; }, shot))
        << programOutput();
    EXPECT_NE(programOutput().find("[Ley Lines AIE]"), std::string::npos) << programOutput();
    EXPECT_TRUE(resultImageAt(shot, image));
    EXPECT_TRUE(textLineAt(shot, TextPlace{image.left + 24, image.top + 34, 16}, 80));  // map name
    EXPECT_TRUE(textLineAt(shot, playableAreaRow(image), 50));
    EXPECT_EQ(closeAndWaitForExit(), 0) << programOutput();
    EXPECT_EQ(findProgramWindow(display), 0ul);
}

// Switches show their state as a dark mark inside the box.
struct SwitchBox {
    const char* caption;
    int top;
};
const SwitchBox kWatchtowers{"Watchtowers", 30};
const SwitchBox kBlink{"Blink Map", 410};
const SwitchBox kSiege{"Siege Map", 470};

bool switchShowsOn(const Picture& shot, const SwitchBox& control) {
    return nearColor(shot.at(26, control.top + 10), kSwitchMark, 3);
}

struct ClickStep {
    const SwitchBox* clicked;
    bool watchtowersOn;
    bool blinkOn;
    bool siegeOn;
};

// Toggling twice returns to the start; Blink and Siege turn each other off.
const ClickStep kClickSteps[] = {
    {&kWatchtowers, false, false, false}, {&kWatchtowers, true, false, false},
    {&kBlink, true, true, false},         {&kSiege, true, false, true},
    {&kSiege, true, false, false},
};

TEST_F(ResultScreen, ClicksOnSwitchesReachTheControls) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({leyLinesPath()}));
    Picture shot;
    ASSERT_TRUE(waitForScreen("start", isResultScreen, shot));
    ASSERT_TRUE(switchShowsOn(shot, kWatchtowers));
    ASSERT_FALSE(switchShowsOn(shot, kBlink));
    // Keys reach the controls too, which take none of them.
    ASSERT_TRUE(xdotool({"key", "a", "Escape", "Return"}));
    int step = 0;
    for (const ClickStep& click : kClickSteps) {
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + ": " + click.clicked->caption);
        const std::string y = std::to_string(click.clicked->top + 10);
        // Press and release over the box, then move away so the box leaves its hover look.
        ASSERT_TRUE(xdotool({"mousemove", "26", y, "click", "1", "mousemove", "700", "880"}));
        EXPECT_TRUE(waitForScreen(
            "step" + std::to_string(step++),
            [&](const Picture& s) {
                return isResultScreen(s) && switchShowsOn(s, kWatchtowers) == click.watchtowersOn &&
                       switchShowsOn(s, kBlink) == click.blinkOn &&
                       switchShowsOn(s, kSiege) == click.siegeOn;
            },
            shot));
    }
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

TEST_F(ResultScreen, AfterAResizeTheImageRecentresAndTheControlsStayTopLeft) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({leyLinesPath()}));
    Picture shot;
    ASSERT_TRUE(waitForScreen("start", isResultScreen, shot));
    ASSERT_TRUE(xdotool({"windowsize", std::to_string(programWindow), "1100", "870"}));
    const PixelBox image =
        resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight, 1100, 870);
    EXPECT_TRUE(waitForScreen(
        "resized",
        [&](const Picture& s) {
            return s.width == 1100 && s.height == 870 && isResultScreen(s) &&
                   resultImageAt(s, image);
        },
        shot))
        << resultImageAt(shot, image).message();
    ASSERT_TRUE(xdotool({"mousemove", "26", "40", "click", "1", "mousemove", "700", "860"}));
    EXPECT_TRUE(waitForScreen(
        "clicked", [&](const Picture& s) { return !switchShowsOn(s, kWatchtowers); }, shot));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// ---- closing while a job runs ----

using ClosingDuringAJob = WindowSession;

TEST_F(ClosingDuringAJob, RightAfterStartEndsWithStatusZero) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({leyLinesPath()}));
    EXPECT_EQ(closeAndWaitForExit(), 0) << programOutput();
}

TEST_F(ClosingDuringAJob, ClosesTheWindowAndEndsWithStatusZeroOnceTheJobEnds) {
    BlockingMapFile map;
    ASSERT_TRUE(map.created);
    ASSERT_NO_FATAL_FAILURE(startProgram({map.path}));
    requestClose(display, programWindow);
    EXPECT_TRUE(waitUntil([&] { return findProgramWindow(display) == 0; }, kScreenTimeout));
    // The program waits for its job before it tears the results down.
    EXPECT_FALSE(waitForExit(program, 0.5));
    ASSERT_TRUE(map.release());
    EXPECT_EQ(waitForProgramExit(), 0) << programOutput();
}

// ---- the program away from its source tree ----

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A broken picture in the working directory wins over the shipped one and fails;
// the screen keeps trying, but says so once.
using ScreenPictures = WindowSession;

// The welcome screen's title drawn, and nothing where its picture would be.
bool isWelcomeScreenWithoutPicture(const Picture& shot) {
    return textLineAt(shot, firstScreenLine(kClientWidth, kClientHeight, 16), 150) &&
           countNonBlack(shot, welcomePictureBox(kClientWidth, kClientHeight)) == 0;
}

TEST_F(ScreenPictures, APictureThatFailsIsReportedOnce) {
    namespace fs = std::filesystem;
    const std::string folder = makeTempDirectory("broken-picture");
    fs::create_directories(folder + "/img");
    std::ofstream(folder + "/img/0.png") << "not a picture\n";
    ASSERT_NO_FATAL_FAILURE(startProgramAt(MAPVANE_PROGRAM, folder, {}));
    Picture shot;
    ASSERT_TRUE(waitForScreen("welcome", isWelcomeScreenWithoutPicture, shot));
    const std::string line = "error: \"./img/0.png\" is not a valid PNG image!";
    ASSERT_TRUE(waitForOutput(line)) << programOutput();
    // More passes, each seen through its answer to Ctrl+S: the screen tries the picture
    // again on each, and says nothing more.
    const std::string refusal = "There is no result image to save";
    for (std::size_t pass = 1; pass <= 3; ++pass) {
        ASSERT_TRUE(xdotool({"mousemove", "640", std::to_string(500 + pass), "key", "ctrl+s"}));
        ASSERT_TRUE(waitUntil([&] { return occurrences(programOutput(), refusal) == pass; },
                              kScreenTimeout))
            << programOutput();
    }
    ASSERT_TRUE(waitForScreen("welcome-again", isWelcomeScreenWithoutPicture, shot));
    EXPECT_EQ(occurrences(programOutput(), line), 1u) << programOutput();
    EXPECT_EQ(occurrences(programOutput(), "error:"), 1u) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);
    fs::remove_all(folder);
}

// Installed into a fresh prefix and started from a folder holding nothing of the
// project, the program finds its data: both screen pictures and the footprints.
class InstalledProgram : public WindowSession {
  protected:
    void SetUp() override {
        WindowSession::SetUp();
        if (IsSkipped()) return;
        // The installed program reads archives with the reader installed beside it,
        // not with the one of the build tree that the tests name.
        if (const char* named = std::getenv(kArchiveReaderVariable)) namedReader = named;
        unsetenv(kArchiveReaderVariable);
        prefix = makeTempDirectory("installed");
        elsewhere = makeTempDirectory("elsewhere");
        std::string output;
        ASSERT_EQ(runAndCapture({MAPVANE_CMAKE, "--install", MAPVANE_BUILD_DIR, "--prefix", prefix},
                                output),
                  0)
            << output;
    }
    void TearDown() override {
        WindowSession::TearDown();
        if (!namedReader.empty()) setenv(kArchiveReaderVariable, namedReader.c_str(), 1);
        std::filesystem::remove_all(prefix);
        std::filesystem::remove_all(elsewhere);
    }
    std::string installedProgram() const { return prefix + "/bin/mapvane"; }

    std::string prefix;
    std::string elsewhere;
    std::string namedReader;
};

TEST_F(InstalledProgram, ShowsBothPicturesAndAnalysesAMapFromAnUnrelatedFolder) {
    const Picture welcome = shippedPicture("0.png");
    const Picture loading = shippedPicture("1.png");
    Picture shot;
    ASSERT_NO_FATAL_FAILURE(startProgramAt(installedProgram(), elsewhere, {}));
    EXPECT_TRUE(waitForScreen(
        "welcome",
        [&](const Picture& s) {
            return pictureAt(s, welcome, welcomePictureBox(kClientWidth, kClientHeight));
        },
        shot));
    EXPECT_NE(
        programOutput().find("Footprints read from " + prefix + "/share/mapvane/footprints.txt\n"),
        std::string::npos)
        << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);

    BlockingMapFile blocked;
    ASSERT_TRUE(blocked.created);
    ASSERT_NO_FATAL_FAILURE(startProgramAt(installedProgram(), elsewhere, {blocked.path}));
    EXPECT_TRUE(waitForScreen(
        "loading", [&](const Picture& s) { return loadingPictureOffset(s, loading) != -99; },
        shot));
    ASSERT_TRUE(blocked.release());
    EXPECT_EQ(closeAndWaitForExit(), 0);
    EXPECT_EQ(programOutput().find("error:"), std::string::npos) << programOutput();

    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgramAt(installedProgram(), elsewhere, {leyLinesPath()}));
    const PixelBox image = resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight);
    EXPECT_TRUE(waitForScreen(
        "result", [&](const Picture& s) { return resultDrawnAt(s, image); }, shot))
        << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// ---- a real drag and drop from another program ----

class DragAndDrop : public WindowSession {
  protected:
    // Room right of the program's window for the drag sources.
    void SetUp() override { startDisplay(1600, 1024); }

    // Starts a drag source offering `paths` with its window's top-left corner at
    // (1300, top) and drags from its middle onto the program's window. Each stage
    // waits for the source's word that it is done: a busy source takes in queued
    // moves late and merges them, and tells the target nothing until the pointer
    // moves again, so the pointer keeps moving by a pixel while the test waits.
    // Returns once the source has finished the drag.
    void dragOntoProgram(const std::vector<std::string>& paths, int top, const std::string& tag) {
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        std::vector<std::string> command{MAPVANE_DRAG_SOURCE, "1300", std::to_string(top)};
        command.insert(command.end(), paths.begin(), paths.end());
        const std::string output = startHelper(command, tag);
        ASSERT_TRUE(waitForSourceLine(output, "ready", 1400, top + 100));
        ASSERT_TRUE(waitForSourceLine(output, "pointer-inside", 1400, top + 100));
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        ASSERT_TRUE(waitForSourceLine(output, "drag-begin", 1370, top + 110));
        for (const int x : {1200, 1000, 800, 600}) {
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), "450", "sleep", "0.05"}));
        }
        EXPECT_TRUE(waitForSourceLine(output, "target-accepts", 600, 450));
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(
            waitUntil([&] { return readWholeFile(output).find("drag-end\n") != std::string::npos; },
                      kScreenTimeout));
    }

    // Moves the pointer to and fro by one pixel at (x, y) until the source prints `line`.
    bool waitForSourceLine(const std::string& output, const std::string& line, int x, int y) {
        int wiggle = 0;
        const bool printed = waitUntil(
            [&] {
                xdotool({"mousemove", std::to_string(x + wiggle++ % 2), std::to_string(y)});
                return readWholeFile(output).find(line + "\n") != std::string::npos;
            },
            kWindowTimeout);
        EXPECT_TRUE(printed) << "no \"" << line << "\" from the drag source:\n"
                             << readWholeFile(output);
        return printed;
    }
};

// One drag and what the result screen shows after it.
struct Drop {
    std::vector<const char*> baseNames;  // the dragged files
    const char* shownMap;                // whose result image is shown then
    int playableWidth;
    int playableHeight;
};

// A drop of two files starts no job and leaves the result shown; the next single
// file replaces it with an image of its own size.
const Drop kDrops[] = {
    {{"LeyLinesAIE"}, "LeyLinesAIE", kLeyLinesPlayableWidth, kLeyLinesPlayableHeight},
    {{"PersephoneAIE", "BuildMarines"},
     "LeyLinesAIE",
     kLeyLinesPlayableWidth,
     kLeyLinesPlayableHeight},
    {{"PersephoneAIE"}, "PersephoneAIE", 124, 144},  // the game's playable area
};

TEST_F(DragAndDrop, OfFilesFromAnotherProgramStartsAJobForOneFileOnly) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    // Tall enough for Persephone's image at 1x.
    ASSERT_TRUE(xdotool({"windowsize", std::to_string(programWindow), "1200", "1000"}));
    int top = 100;
    int step = 0;
    for (const Drop& drop : kDrops) {
        const std::string tag = "drop" + std::to_string(step++);
        SCOPED_TRACE(tag);
        std::vector<std::string> paths;
        for (const char* name : drop.baseNames) paths.push_back(realMapPath(name));
        ASSERT_NO_FATAL_FAILURE(dragOntoProgram(paths, top, tag));
        const PixelBox image =
            resultImageBoxForMap(drop.playableWidth, drop.playableHeight, 1200, 1000);
        Picture shot;
        // The image is drawn, not only made: its summary rows are there.
        EXPECT_TRUE(waitForScreen(
            tag, [&](const Picture& s) { return resultDrawnAt(s, image); }, shot))
            << drop.shownMap << "\n"
            << programOutput();
        top += 300;
    }
    // One job per single-file drop, none for the pair.
    const std::string output = programOutput();
    EXPECT_EQ(occurrences(output, "[Ley Lines AIE]"), 1u) << output;
    EXPECT_EQ(occurrences(output, "[Persephone AIE]"), 1u) << output;
    EXPECT_EQ(occurrences(output, "BuildMarines"), 0u) << output;
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// A folder map dragged from a file manager is one map, shown as its archive is.
TEST_F(DragAndDrop, OfAFolderMapShowsThatMap) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    const std::string parent = makeTempDirectory("dropped-folder");
    const std::string folder = parent + "/LeyLinesAIE.SC2Map";
    ASSERT_TRUE(unpackArchiveToFolder(leyLinesPath(), folder));
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    ASSERT_NO_FATAL_FAILURE(dragOntoProgram({folder}, 100, "folder"));
    const PixelBox image = resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight);
    Picture shot;
    EXPECT_TRUE(waitForScreen(
        "folder-result", [&](const Picture& s) { return resultDrawnAt(s, image); }, shot))
        << programOutput();
    EXPECT_EQ(occurrences(programOutput(), "[Ley Lines AIE]"), 1u) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);
    std::filesystem::remove_all(parent);
}

// Every hostile map file dropped in turn: each ends its job with its message and a
// result or failure screen, the window stays, and a good map dropped last loads.
TEST_F(DragAndDrop, OfHostileFilesEndsEachJobAndTheNextGoodMapStillLoads) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    std::vector<HostileMap> maps = hostileArchives();
    for (const HostileMap& map : hostileContents()) {
        // The window reads the shipped footprints, which lack the hostile one.
        if (map.name != "FootprintOffset") maps.push_back(map);
    }
    const std::string folder = makeTempDirectory("hostile-drops");
    ASSERT_TRUE(writeHostileMaps(maps, folder));
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    int step = 0;
    for (const HostileMap& map : maps) {
        SCOPED_TRACE(map.name);
        const size_t before = occurrences(programOutput(), map.message);
        ASSERT_NO_FATAL_FAILURE(dragOntoProgram({folder + "/" + map.name + ".SC2Map"},
                                                100 + 300 * (step % 3),
                                                "hostile" + std::to_string(step)));
        ++step;
        ASSERT_TRUE(waitUntil([&] { return occurrences(programOutput(), map.message) > before; },
                              kScreenTimeout))
            << programOutput();
        Picture shot;
        EXPECT_TRUE(waitForScreen("hostile-" + map.name, isResultScreen, shot));
        ASSERT_FALSE(waitForExit(program, 0.1)) << programOutput();
    }
    ASSERT_NO_FATAL_FAILURE(dragOntoProgram({realMapPath("LeyLinesAIE")}, 100, "good"));
    const PixelBox image = resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight);
    Picture shot;
    EXPECT_TRUE(waitForScreen(
        "good-after-hostile",
        [&](const Picture& s) {
            return isResultScreen(s) && resultImageAt(s, image) &&
                   textLineAt(s, playableAreaRow(image), 50);
        },
        shot))
        << programOutput();
    EXPECT_EQ(occurrences(programOutput(), "[Ley Lines AIE]"), 1u) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);
    std::filesystem::remove_all(folder);
}

// ---- a drop while a job runs, and X errors ----

// A drop while a long job runs is answered at once: it used to wait for the job on
// the main thread, so that the window froze and the other program's drag failed.
// The dropped map waits its turn and is analysed once the running job has ended.
TEST_F(DragAndDrop, DuringALongJobIsAnsweredAtOnceAndItsMapWaitsItsTurn) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    BlockingMapFile blocked;
    ASSERT_TRUE(blocked.created);
    ASSERT_NO_FATAL_FAILURE(startProgram({blocked.path}));
    const Picture loading = shippedPicture("1.png");
    Picture shot;
    EXPECT_TRUE(waitForScreen(
        "blocked", [&](const Picture& s) { return loadingPictureOffset(s, loading) != -99; },
        shot));
    ASSERT_NO_FATAL_FAILURE(dragOntoProgram({leyLinesPath()}, 100, "during"));
    // The drag ended while the blocked job still runs: nothing of it came out yet.
    EXPECT_EQ(programOutput().find("Blocked.SC2Map"), std::string::npos) << programOutput();
    EXPECT_NE(programOutput().find(leyLinesPath() +
                                   " is analysed once the analysis running now has ended.\n"),
              std::string::npos)
        << programOutput();
    EXPECT_TRUE(waitForScreen(
        "still-loading", [&](const Picture& s) { return loadingPictureOffset(s, loading) != -99; },
        shot));
    ASSERT_TRUE(blocked.release());
    const PixelBox image = resultImageBoxForMap(kLeyLinesPlayableWidth, kLeyLinesPlayableHeight);
    EXPECT_TRUE(waitForScreen(
        "its-turn", [&](const Picture& s) { return resultDrawnAt(s, image); }, shot))
        << programOutput();
    EXPECT_EQ(occurrences(programOutput(), "[Ley Lines AIE]"), 1u) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0) << programOutput();
}

// A drag whose source window is gone makes the window's answer an X error about a
// window not its own; the program used to end on it (Xlib's handler calls exit(),
// which once threw std::bad_alloc under a running job). It says so and goes on.
TEST_F(DragAndDrop, FromAWindowThatIsGoneIsAnXErrorTheProgramSurvives) {
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    offerDropFromAGoneWindow(display, programWindow, 600, 450);
    EXPECT_TRUE(waitForOutput("Warning: The X server reported an error, passed over: BadWindow"))
        << programOutput();
    EXPECT_FALSE(waitForExit(program, 1.0)) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0) << programOutput();
}

}  // namespace
