#include "viewer/key_commands.h"

#include <GLFW/glfw3.h>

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

KeyCommand arrowStep(int key) {
    switch (key) {
        case GLFW_KEY_LEFT:
            return KeyCommand::PreviousPair;
        case GLFW_KEY_RIGHT:
            return KeyCommand::NextPair;
        default:
            return KeyCommand::None;
    }
}

}  // namespace

KeyCommand keyCommandFor(int key, int mods, bool repeated) {
    const int held = mods & kCommandModifiers;
    if (held == GLFW_MOD_CONTROL) return repeated ? KeyCommand::None : controlShortcut(key);
    if ((held & ~GLFW_MOD_SHIFT) == 0) return arrowStep(key);
    return KeyCommand::None;
}
