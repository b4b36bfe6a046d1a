// Which keys the window takes for itself, with which modifiers, and on repeats.
#include "viewer/key_commands.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One key event as GLFW reports it, and the command it should give.
struct KeyCase {
    const char* description;
    int key;
    // A set of GLFW_MOD_ bits, 0 for none. Lock keys can appear among them, so a lookup comparing
    // the whole value with GLFW_MOD_CONTROL would fail the Num Lock row.
    int mods;
    // True for the repeats sent while a key is held: the arrows act on them, Ctrl+S does not.
    bool repeated;
    KeyCommand expected;
};

TEST(KeyCommands, MapTheShortcutsArrowsEscapeAndHomeOnly) {
    // Shift is treated differently by key: it leaves an arrow working but turns Ctrl+S into
    // nothing. Ctrl is required for the letters, yet disables Right and Home.
    const std::vector<KeyCase> cases = {
        {"Ctrl+S", GLFW_KEY_S, GLFW_MOD_CONTROL, false, KeyCommand::SaveImage},
        {"Ctrl+O", GLFW_KEY_O, GLFW_MOD_CONTROL, false, KeyCommand::OpenMap},
        {"Ctrl+S with Num Lock", GLFW_KEY_S, GLFW_MOD_CONTROL | GLFW_MOD_NUM_LOCK, false,
         KeyCommand::SaveImage},
        {"a held Ctrl+S opens one dialog", GLFW_KEY_S, GLFW_MOD_CONTROL, true, KeyCommand::None},
        {"S alone", GLFW_KEY_S, 0, false, KeyCommand::None},
        {"Ctrl+Shift+S", GLFW_KEY_S, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT, false, KeyCommand::None},
        {"Ctrl+Alt+O", GLFW_KEY_O, GLFW_MOD_CONTROL | GLFW_MOD_ALT, false, KeyCommand::None},
        {"Left", GLFW_KEY_LEFT, 0, false, KeyCommand::PreviousPair},
        {"Right", GLFW_KEY_RIGHT, 0, false, KeyCommand::NextPair},
        {"a held Right steps again", GLFW_KEY_RIGHT, 0, true, KeyCommand::NextPair},
        {"Shift+Left", GLFW_KEY_LEFT, GLFW_MOD_SHIFT, false, KeyCommand::PreviousPair},
        {"Ctrl+Right", GLFW_KEY_RIGHT, GLFW_MOD_CONTROL, false, KeyCommand::None},
        {"Alt+Left", GLFW_KEY_LEFT, GLFW_MOD_ALT, false, KeyCommand::None},
        {"Up", GLFW_KEY_UP, 0, false, KeyCommand::None},
        {"Escape", GLFW_KEY_ESCAPE, 0, false, KeyCommand::ClearMeasurement},
        {"Home", GLFW_KEY_HOME, 0, false, KeyCommand::WholeImage},
        {"Ctrl+Home", GLFW_KEY_HOME, GLFW_MOD_CONTROL, false, KeyCommand::None},
    };
    for (const KeyCase& c : cases) {
        // A mismatch prints the row's description and the loop goes on.
        EXPECT_EQ(keyCommandFor(c.key, c.mods, c.repeated), c.expected) << c.description;
    }
}

}  // namespace
