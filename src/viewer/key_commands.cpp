/*
 * Turns a key event into a command in two steps: the held modifiers pick the table, then the table
 * gives the command or None.
 */
#include "viewer/key_commands.h"

#include <GLFW/glfw3.h>

namespace mapvane_internal {

namespace {

constexpr int kCommandModifiers = GLFW_MOD_SHIFT | GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER;

KeyCommand controlShortcut(int key) {
    switch (key) {
        case GLFW_KEY_S:
            return KeyCommand::SaveImage;
        case GLFW_KEY_O:
            return KeyCommand::OpenMap;
        default:
            return KeyCommand::None;
    }
}

KeyCommand plainKey(int key) {
    switch (key) {
        case GLFW_KEY_LEFT:
            return KeyCommand::PreviousPair;
        case GLFW_KEY_RIGHT:
            return KeyCommand::NextPair;
        case GLFW_KEY_ESCAPE:
            return KeyCommand::ClearMeasurement;
        case GLFW_KEY_HOME:
            return KeyCommand::WholeImage;
        default:
            return KeyCommand::None;
    }
}

}  // namespace

KeyCommand keyCommandFor(int key, int mods, bool repeated) {
    // Drops the lock bits, so Ctrl+S still equals GLFW_MOD_CONTROL with Num Lock on.
    const int held = mods & kCommandModifiers;
    if (held == GLFW_MOD_CONTROL) return repeated ? KeyCommand::None : controlShortcut(key);
    // Shift is ignored here: Shift+Left steps like Left, while Ctrl+Shift+S reaches neither table.
    if ((held & ~GLFW_MOD_SHIFT) == 0) return plainKey(key);
    return KeyCommand::None;
}

}  // namespace mapvane_internal
