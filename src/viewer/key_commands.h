// The window's keys beyond the toolkit: Ctrl+S saves the image as "Save Image..."
// does, Ctrl+O opens a map file as if it were dropped, and the Left and Right
// arrows step the pair read-out as "<" and ">" do, Escape clears the measurement
// and Home shows the whole image again. The toolkit sees every key
// first; these apply only to keys it did not take.
#pragma once

namespace mapvane_internal {

enum class KeyCommand {
    None,
    SaveImage,
    OpenMap,
    PreviousPair,
    NextPair,
    ClearMeasurement,
    WholeImage
};

// key and mods as the window system reports them (GLFW key tokens and modifier
// bits). The Ctrl shortcuts act on a press only, not on its repeats; a held arrow
// steps on every repeat. Shortcuts take Ctrl alone, arrows, Escape and Home no
// Ctrl, Alt or Super.
KeyCommand keyCommandFor(int key, int mods, bool repeated);

}  // namespace mapvane_internal
