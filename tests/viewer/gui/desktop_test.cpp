// What a desktop user does beyond the controls, in the real window: "Save Image..."
// and Ctrl+S through the GTK save dialog, Ctrl+O through the open dialog, the
// arrow keys, a failed load's notice and a refused file. The dialogs are driven
// with xdotool like a user: wait until the dialog has the focus, type, press Enter.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "polling.h"
#include "result_layout.h"
#include "sixteen_bit_png.h"
#include "support/program_run.h"
#include "support/test_paths.h"
#include "window_session.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr const char* kSaveDialog = "Save Image";
constexpr const char* kOpenDialog = "Open Map";
constexpr int kLeyLinesWidth = 146;  // playable cells
constexpr int kLeyLinesHeight = 126;
const Rgb kResultBackground{51, 51, 51};
const Rgb kPanelFace{0x8A, 0x8A, 0x8A};

PixelBox leyLinesImage() {
    return resultImageBox(4 * kLeyLinesWidth + 32, 4 * kLeyLinesHeight + 240);
}

bool isResultScreen(const Picture& shot) {
    return nearColor(shot.at(100, shot.height - 20), kPanelFace, 2) &&
           nearColor(shot.at(shot.width - 5, 5), kResultBackground, 2);
}

// The welcome screen is black where the result screen shows its panel.
bool isWelcomeScreen(const Picture& shot) {
    return nearColor(shot.at(100, shot.height - 20), Rgb{0, 0, 0}, 2);
}

// A drawn image: its summary text is there, light on the black image.
bool imageDrawnAt(const Picture& shot, const PixelBox& image) {
    return isResultScreen(shot) &&
           nearColor(shot.at(image.left + 2, image.top + 2), {0, 0, 0}, 2) &&
           nearColor(shot.at(image.left - 1, image.top + 2), kResultBackground, 2) &&
           findInk(shot, image).count > 0;
}

// The pixels of `box` of a screenshot, as a picture of their own.
Picture cut(const Picture& shot, const PixelBox& box) {
    Picture part;
    part.width = box.right - box.left;
    part.height = box.bottom - box.top;
    part.rgba.resize(static_cast<size_t>(part.width) * part.height * 4);
    for (int y = 0; y < part.height; ++y) {
        const auto from =
            shot.rgba.begin() + ((static_cast<size_t>(y) + box.top) * shot.width + box.left) * 4;
        std::copy(from, from + part.width * 4,
                  part.rgba.begin() + static_cast<size_t>(y) * part.width * 4);
    }
    return part;
}

bool fileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class DesktopSession : public WindowSession {
  protected:
    void SetUp() override {
        WindowSession::SetUp();
        // GTK without a desktop session: no settings daemon, no accessibility bus,
        // and its recent-files list kept out of the user's home.
        scratch = makeTempDirectory("desktop");
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("XDG_DATA_HOME", scratch.c_str(), 1);
        setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
        setenv("XDG_CACHE_HOME", scratch.c_str(), 1);
        outputFolder = makeTempDirectory("export");
    }

    void TearDown() override {
        WindowSession::TearDown();
        std::system(("rm -rf '" + scratch + "' '" + outputFolder + "'").c_str());
    }

    // Clicks at (x, y) and moves the pointer off the controls again.
    bool clickAt(int x, int y) {
        return xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1",
                        "mousemove", "700", "880"});
    }
    bool clickSaveImage() { return clickAt(100, 674); }

    // Keys reach the window that has the focus: gives it to the program's window.
    bool pressKeys(const std::vector<std::string>& keys) {
        if (!focus(programWindow)) return false;
        std::vector<std::string> command{"key"};
        command.insert(command.end(), keys.begin(), keys.end());
        return xdotool(command);
    }

    // The dialog titled `title` once it is mapped and has the focus; 0 if none came.
    XWindowId focusedDialog(const char* title) {
        XWindowId dialog = 0;
        waitUntil([&] { return (dialog = findMappedWindow(display, title)) != 0; }, kWindowTimeout);
        if (dialog == 0 || !focus(dialog)) return 0;
        return dialog;
    }

    // A window besides the dialog and those there before it: the replace question.
    bool questionShown(XWindowId dialog, const std::vector<XWindowId>& before) {
        const std::vector<XWindowId> windows = mappedTopLevelWindows(display);
        return std::any_of(windows.begin(), windows.end(), [&](XWindowId w) {
            return w != dialog && std::find(before.begin(), before.end(), w) == before.end();
        });
    }

    // Enter accepts the typed name, but the save dialog ignores it while it still
    // reads the folder of a typed path (there is no sign of that to wait for), so
    // Enter is pressed again while nothing came of it. A stray Enter is harmless:
    // the program's window takes no keys, the replace question's default is Cancel.
    bool pressEnterUntil(XWindowId dialog, const std::function<bool()>& outcome) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!focus(dialog)) return outcome();
            xdotool({"key", "Return"});
            if (waitUntil(outcome, 1.5)) return true;
        }
        return false;
    }

    bool dialogGone(const char* title) { return findMappedWindow(display, title) == 0; }

    // Types `name` into the focused dialog and accepts it. The open dialog takes a
    // typed path in its location entry, which Ctrl+L opens first (a typed "/" opens
    // it too, but keys typed while it opens are lost).
    bool chooseInDialog(const char* title, const std::string& name) {
        const XWindowId dialog = focusedDialog(title);
        if (dialog == 0) return false;
        if (std::string(title) == kOpenDialog) xdotool({"key", "ctrl+l"});
        // The save dialog proposes a name, partly selected: the typed one replaces it whole.
        if (std::string(title) == kSaveDialog) xdotool({"key", "ctrl+a"});
        xdotool({"type", "--delay", "20", name});
        return pressEnterUntil(dialog, [&] { return dialogGone(title); });
    }

    Picture waitForResult(const std::string& name, const PixelBox& image) {
        Picture shot;
        EXPECT_TRUE(waitForScreen(
            name, [&](const Picture& s) { return imageDrawnAt(s, image); }, shot))
            << programOutput();
        return shot;
    }

    std::string scratch;
    std::string outputFolder;
};

// ---- export ----

using ExportDialog = DesktopSession;

TEST_F(ExportDialog, SavesTheImageAsShownAndAsksBeforeReplacingIt) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath("LeyLinesAIE")}));
    const PixelBox image = leyLinesImage();
    waitForResult("shown", image);

    // Saved while zoomed in, the file still holds the whole image at 1x.
    ASSERT_TRUE(xdotool({"mousemove", "600", "450", "click", "4", "click", "4"}));
    // A name without ".png" is saved with it.
    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(chooseInDialog(kSaveDialog, outputFolder + "/map")) << programOutput();
    const std::string saved = outputFolder + "/map.png";
    ASSERT_TRUE(waitForOutput("Image saved to " + saved)) << programOutput();

    StoredPng png;
    ASSERT_TRUE(readStoredPng(saved, png));
    EXPECT_EQ(png.bitDepth, 16);
    EXPECT_EQ(png.colorType, 2);  // RGB, no alpha
    ASSERT_EQ(png.width, image.right - image.left);
    ASSERT_EQ(png.height, image.bottom - image.top);
    // Reduced to 8 bits, the file holds the image as the window shows it, upright.
    Picture reduced;
    reduced.width = png.width;
    reduced.height = png.height;
    reduced.rgba.assign(static_cast<size_t>(png.width) * png.height * 4, 255);
    for (size_t pixel = 0; pixel < reduced.rgba.size() / 4; ++pixel) {
        for (int channel = 0; channel < 3; ++channel) {
            reduced.rgba[pixel * 4 + channel] =
                static_cast<std::uint8_t>(png.samples[pixel * 3 + channel] >> 8);
        }
    }
    EXPECT_GT(findInk(reduced, PixelBox{0, 0, reduced.width, 140}).count, 500);  // the summary
    // Back at 1x the window shows the file's pixels, but for what the window draws
    // over the image: two main choke marks of 8 x 8 pixels and their widths, some
    // 30 x 12 pixels each.
    ASSERT_TRUE(pressKeys({"Home"}));
    const double marks = 2.0 * (64.0 + 360.0) / (static_cast<double>(png.width) * png.height);
    Picture shot;
    EXPECT_TRUE(waitForScreen(
        "after-save",
        [&](const Picture& s) {
            return matchedShare(s, reduced, image.left, image.top, 0) >= 1.0 - marks;
        },
        shot))
        << matchedShare(shot, reduced, image.left, image.top, 0);

    // The same name again: the dialog asks before map.png is replaced; Cancel there
    // and in the dialog writes nothing.
    std::ifstream oldFile(saved, std::ios::binary);
    const std::string bytesBefore((std::istreambuf_iterator<char>(oldFile)),
                                  std::istreambuf_iterator<char>());
    const std::vector<XWindowId> before = mappedTopLevelWindows(display);
    ASSERT_TRUE(pressKeys({"ctrl+s"}));
    const XWindowId dialog = focusedDialog(kSaveDialog);
    ASSERT_NE(dialog, 0u);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", outputFolder + "/map"});
    ASSERT_TRUE(pressEnterUntil(dialog, [&] { return questionShown(dialog, before); }));
    Picture question;
    grabWindow(display, mappedTopLevelWindows(display).back(), question);
    savePngFile(question, "screens/ExportDialog.replace-question.png");
    ASSERT_TRUE(xdotool({"key", "Escape"}));  // the question's Cancel
    EXPECT_TRUE(waitUntil([&] { return !questionShown(dialog, before); }, kScreenTimeout));
    EXPECT_NE(findMappedWindow(display, kSaveDialog), 0u);  // back in the dialog
    ASSERT_TRUE(focus(dialog));
    ASSERT_TRUE(xdotool({"key", "Escape"}));  // the dialog's Cancel
    EXPECT_TRUE(waitUntil([&] { return dialogGone(kSaveDialog); }, kScreenTimeout));
    // The program goes on: a click still reaches the controls.
    ASSERT_TRUE(clickAt(26, 40));
    EXPECT_TRUE(waitForScreen(
        "clicked",
        [&](const Picture& s) {
            return !nearColor(s.at(26, 40), {0x55, 0x55, 0x55}, 3);
        },
        shot));
    std::ifstream newFile(saved, std::ios::binary);
    const std::string bytesAfter((std::istreambuf_iterator<char>(newFile)),
                                 std::istreambuf_iterator<char>());
    EXPECT_TRUE(bytesAfter == bytesBefore);
    EXPECT_EQ(occurrences(programOutput(), "Image saved"), 1u) << programOutput();
    EXPECT_FALSE(fileExists(outputFolder + "/map"));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// A save that cannot be written whole (a full disk; here a file size limit of the
// program's, with SIGXFSZ ignored as a full disk gives no signal) is said in the
// window under the read-out, with the path and the reason, and leaves no file:
// neither a part of the picture nor a temporary. Before, only standard error said
// it, which a user of the window does not see.
TEST_F(ExportDialog, AFailedSaveSaysWhyInTheWindowAndLeavesNoFile) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    const std::string record = scratch + "/view.txt";
    setenv("MAPVANE_VIEW_RECORD", record.c_str(), 1);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit limited{16 * 1024, unlimited.rlim_max};  // the picture takes 60 KB
    setrlimit(RLIMIT_FSIZE, &limited);
    startProgram({realMapPath("LeyLinesAIE")});
    setrlimit(RLIMIT_FSIZE, &unlimited);
    sigaction(SIGXFSZ, &previous, nullptr);
    unsetenv("MAPVANE_VIEW_RECORD");
    if (HasFatalFailure()) return;
    waitForResult("shown", leyLinesImage());
    ASSERT_TRUE(clickSaveImage());
    const std::string path = outputFolder + "/cut.png";
    ASSERT_TRUE(chooseInDialog(kSaveDialog, path)) << programOutput();
    const std::string notice = "Could not save the image to " + path + ": File too large";
    ASSERT_TRUE(waitForOutput("Warning: " + notice + "\n")) << programOutput();
    EXPECT_TRUE(waitUntil(
        [&] {
            return readWholeFile(record).find("\nnotice " + notice + "\n") != std::string::npos;
        },
        kScreenTimeout))
        << readWholeFile(record);
    Picture shot;  // kept in screens/ to be looked at: the notice under the read-out
    EXPECT_TRUE(waitForScreen("notice", isResultScreen, shot));
    EXPECT_TRUE(std::filesystem::is_empty(outputFolder));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// The batch draws its summary picture without any display, through the window's own
// drawing and export code: the file equals the window's export sample for sample.
TEST_F(ExportDialog, TheBatchSummaryEqualsTheWindowsExport) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath("LeyLinesAIE")}));
    waitForResult("shown", leyLinesImage());
    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(chooseInDialog(kSaveDialog, outputFolder + "/window.png")) << programOutput();
    ASSERT_TRUE(waitForOutput("Image saved to " + outputFolder + "/window.png")) << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);

    const std::string batchFolder = outputFolder + "/batch";
    ASSERT_EQ(mkdir(batchFolder.c_str(), 0755), 0);
    std::ifstream footprints(programDataDirectory() + "/footprints.txt", std::ios::binary);
    std::ofstream(batchFolder + "/footprints.txt", std::ios::binary) << footprints.rdbuf();
    std::ofstream(batchFolder + "/output.txt") << "path = out\nrenderSummary\n";
    const std::string xDisplay = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");  // no X for the batch
    const ProgramRun batch =
        runProgram({MAPVANE_PROGRAM, "--batch", realMapPath("LeyLinesAIE")}, batchFolder);
    setenv("DISPLAY", xDisplay.c_str(), 1);
    ASSERT_EQ(batch.exitStatus, 0) << batch.output << batch.errors;

    StoredPng window;
    StoredPng drawn;
    ASSERT_TRUE(readStoredPng(outputFolder + "/window.png", window));
    ASSERT_TRUE(readStoredPng(batchFolder + "/out/LeyLinesAIE/summary.png", drawn));
    EXPECT_EQ(drawn.width, window.width);
    EXPECT_EQ(drawn.height, window.height);
    EXPECT_EQ(drawn.bitDepth, 16);
    EXPECT_EQ(drawn.colorType, window.colorType);
    ASSERT_EQ(drawn.samples.size(), window.samples.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < drawn.samples.size(); ++i)
        differing += drawn.samples[i] != window.samples[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(ExportDialog, OnTheWelcomeScreenOpensNoDialogAndSaysThereIsNoImage) {
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    Picture shot;
    ASSERT_TRUE(waitForScreen("welcome", isWelcomeScreen, shot));
    const std::string warning = "Warning: There is no result image to save";
    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(waitForOutput(warning)) << programOutput();
    ASSERT_TRUE(pressKeys({"ctrl+s"}));
    ASSERT_TRUE(
        waitUntil([&] { return occurrences(programOutput(), warning) == 2; }, kScreenTimeout))
        << programOutput();
    EXPECT_TRUE(dialogGone(kSaveDialog));
    EXPECT_TRUE(waitForScreen("still-welcome", isWelcomeScreen, shot));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// GTK refuses a backend it cannot reach, while the window (GLFW on X) opens.
TEST_F(ExportDialog, WhereGtkCannotStartSavesNothingAndSaysSo) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    setenv("GDK_BACKEND", "wayland", 1);
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath("LeyLinesAIE")}));
    unsetenv("GDK_BACKEND");
    waitForResult("shown", leyLinesImage());
    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(waitForOutput("Warning: The file dialog cannot open: GTK could not start."))
        << programOutput();
    EXPECT_TRUE(dialogGone(kSaveDialog));
    EXPECT_EQ(occurrences(programOutput(), "Image saved"), 0u);
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// ---- a failed load and a refused file ----

using FailedLoad = DesktopSession;

TEST_F(FailedLoad, ShowsTheFileAndTheReasonAndHasNoImageToSave) {
    ASSERT_NO_FATAL_FAILURE(startProgram({"/nowhere/Missing.SC2Map"}));
    const std::string reason = "Could not open map Missing.SC2Map: no such file";
    const PixelBox image = resultImageBox(48 + 8 * static_cast<int>(reason.size()), 256);
    const Picture shot = waitForResult("notice", image);
    // The file name in the large font at (24, 34), the reason in the small one at
    // (24, 60), and no figure rows below them.
    const InkBounds name =
        findInk(shot, PixelBox{image.left, image.top + 14, image.right, image.top + 42});
    const InkBounds why =
        findInk(shot, PixelBox{image.left, image.top + 48, image.right, image.top + 66});
    EXPECT_GE(name.box.left, image.left + 24);
    EXPECT_LE(name.box.left, image.left + 28);
    EXPECT_GT(name.box.right - name.box.left, 100);  // "Missing.SC2Map"
    EXPECT_GT(why.box.right - why.box.left, 250);
    EXPECT_LT(why.box.right, image.right - 24);  // the image is wide enough for it
    EXPECT_EQ(
        findInk(shot, PixelBox{image.left, image.top + 70, image.right, image.bottom - 40}).count,
        0);

    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(waitForOutput("Warning: There is no result image to save")) << programOutput();
    EXPECT_TRUE(dialogGone(kSaveDialog));
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// ---- the open dialog ----

using OpenDialog = DesktopSession;

TEST_F(OpenDialog, RefusesAFileThatIsNoMapVisiblyAndOpensAMapAsADropDoes) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({}));
    Picture shot;
    ASSERT_TRUE(waitForScreen("welcome", isWelcomeScreen, shot));

    const std::string notes = outputFolder + "/notes.txt";
    std::ofstream(notes) << "not a map\n";
    ASSERT_TRUE(pressKeys({"ctrl+o"}));
    ASSERT_TRUE(chooseInDialog(kOpenDialog, notes)) << programOutput();
    const std::string reason =
        "Could not open map notes.txt: not a map file (extension .txt; a map is a .SC2Map or .s2ma "
        "file)";
    ASSERT_TRUE(waitForOutput("Warning: " + reason)) << programOutput();
    // The window says so too: the failure notice, as wide as its reason needs.
    waitForResult("refused", resultImageBox(48 + 8 * static_cast<int>(reason.size()), 256));

    // The panel's "Open Map..." button opens the same dialog.
    ASSERT_TRUE(clickAt(100, 624));
    ASSERT_TRUE(chooseInDialog(kOpenDialog, realMapPath("LeyLinesAIE"))) << programOutput();
    waitForResult("opened", leyLinesImage());
    EXPECT_EQ(occurrences(programOutput(), "[Ley Lines AIE]"), 1u) << programOutput();
    // Ctrl+L's key release reaches the location entry before a frame realized it.
    EXPECT_EQ(programOutput().find("Gtk-CRITICAL"), std::string::npos) << programOutput();
    // The title names the map shown.
    std::string title;
    EXPECT_TRUE(waitUntil(
        [&] {
            return xdotool({"getwindowname", std::to_string(programWindow)}, &title) &&
                   title == "Mapvane - Ley Lines AIE\n";
        },
        kScreenTimeout))
        << title;
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// Accepted as proposed, the save dialog writes "<file-safe map name>.png" into the
// map's folder; the next save proposes the folder of that save.
TEST_F(ExportDialog, ProposesTheMapsNameInTheMapsFolderThenInTheLastSavesFolder) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    const std::string maps = outputFolder + "/maps";
    std::filesystem::create_directories(maps);
    std::filesystem::copy_file(realMapPath("LeyLinesAIE"), maps + "/LeyLinesAIE.SC2Map");
    ASSERT_NO_FATAL_FAILURE(startProgram({maps + "/LeyLinesAIE.SC2Map"}));
    waitForResult("shown", leyLinesImage());
    ASSERT_TRUE(clickSaveImage());
    XWindowId dialog = focusedDialog(kSaveDialog);
    ASSERT_NE(dialog, 0u);
    const std::string proposed = maps + "/LeyLinesAIE.png";
    ASSERT_TRUE(pressEnterUntil(dialog, [&] { return dialogGone(kSaveDialog); }));
    ASSERT_TRUE(waitForOutput("Image saved to " + proposed + "\n")) << programOutput();

    // Saved elsewhere once, the next proposal is that folder, under the map's name.
    ASSERT_TRUE(clickSaveImage());
    ASSERT_TRUE(chooseInDialog(kSaveDialog, outputFolder + "/elsewhere.png"));
    ASSERT_TRUE(waitForOutput("Image saved to " + outputFolder + "/elsewhere.png\n"));
    ASSERT_TRUE(clickSaveImage());
    dialog = focusedDialog(kSaveDialog);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(pressEnterUntil(dialog, [&] { return dialogGone(kSaveDialog); }));
    EXPECT_TRUE(waitForOutput("Image saved to " + outputFolder + "/LeyLinesAIE.png\n"))
        << programOutput();
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

// ---- the arrow keys ----

using ArrowKeys = DesktopSession;

// An event is handled in the order it came, so once the hover look of the
// Watchtowers switch shows, everything sent before the pointer moved there is drawn.
bool watchtowersHovered(const Picture& shot) { return shot.at(20, 32).red > 235; }

TEST_F(ArrowKeys, StepThePairAsTheStepButtonsDo) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    ASSERT_NO_FATAL_FAILURE(startProgram({realMapPath("LeyLinesAIE")}));
    const PixelBox image = leyLinesImage();
    waitForResult("shown", image);
    ASSERT_TRUE(clickAt(26, 280));  // "Pathing": the pair read-out

    // Each step, then the pointer onto the switch; the image once the hover shows.
    auto imageAfter = [&](const std::string& name, const std::vector<std::string>& step) {
        std::vector<std::string> command = step;
        command.insert(command.end(), {"mousemove", "20", "40"});
        EXPECT_TRUE(xdotool(command));
        Picture shot;
        EXPECT_TRUE(waitForScreen(name, watchtowersHovered, shot));
        EXPECT_TRUE(xdotool({"mousemove", "700", "880"}));
        EXPECT_TRUE(waitForScreen(
            name + "-left", [](const Picture& s) { return !watchtowersHovered(s); }, shot));
        return cut(shot, image);
    };
    const Picture first = imageAfter("first", {});
    ASSERT_TRUE(focus(programWindow));
    const Picture right = imageAfter("right", {"key", "Right"});
    const Picture backByButton = imageAfter("back", {"mousemove", "166", "280", "click", "1"});
    EXPECT_TRUE(backByButton.rgba == first.rgba);
    const Picture forwardByButton =
        imageAfter("forward", {"mousemove", "194", "280", "click", "1"});
    EXPECT_TRUE(forwardByButton.rgba == right.rgba);
    ASSERT_TRUE(focus(programWindow));
    const Picture left = imageAfter("left", {"key", "Left"});
    EXPECT_TRUE(left.rgba == first.rgba);
    EXPECT_EQ(closeAndWaitForExit(), 0);
}

}  // namespace
