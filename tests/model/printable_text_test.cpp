// Text from outside shown safely: what a terminal would act on, and what is not
// UTF-8, becomes the replacement character; everything else stays as it was.
#include "model/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Made a std::string so that + joins it to the literals on either side.
const std::string R(kReplacementCharacter);

struct TextCase {
    const char* name;
    std::string text;
    std::string shown;
};

TEST(PrintableText, ReplacesWhatATerminalActsOnAndWhatIsNotUtf8) {
    // Literals break after an escape such as \x9B because a hex escape takes every hex digit that
    // follows, and the 3 of "31my" would join it. A valid but unwanted sequence gives one
    // replacement (C2 9B, two bytes), while invalid input gives one per byte: ED A0 80 gives
    // three, and the cut-off E2 98 two. The NUL case passes its length, 5, or the string would end
    // before the NUL.
    const TextCase cases[] = {
        {"plain ASCII", "Ley Lines AIE", "Ley Lines AIE"},
        {"UTF-8 of two, three and four bytes",
         "\xC3\x89"
         "clat \xE2\x98\x85 \xF0\x9F\x97\xBA",
         "\xC3\x89"
         "clat \xE2\x98\x85 \xF0\x9F\x97\xBA"},
        {"clear screen", "a\x1B[2Jb", "a" + R + "[2Jb"},
        {"window title (OSC ... BEL)", "\x1B]0;owned\x07", R + "]0;owned" + R},
        {"C1 control sequence introducer",
         "x\xC2\x9B"
         "31my",
         "x" + R + "31my"},
        {"DEL and NUL",
         std::string("d\x7F"
                     "e\0f",
                     5),
         "d" + R + "e" + R + "f"},
        {"right-to-left override",
         "abc\xE2\x80\xAE"
         "fed",
         "abc" + R + "fed"},
        {"isolate", "\xE2\x81\xA6x", R + "x"},
        {"stray continuation byte", "a\x80z", "a" + R + "z"},
        {"byte that starts nothing", "a\xFFz", "a" + R + "z"},
        {"overlong slash", "\xC0\xAF", R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"sequence cut short at the end", "ab\xE2\x98", "ab" + R + R},
    };
    for (const TextCase& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.name;
}

TEST(PrintableText, LineBreaksAndTabsPassOnlyWhereKept) {
    EXPECT_EQ(printableText("a\tb\nc\rd", LineBreaks::Keep), "a\tb\nc\rd");
    EXPECT_EQ(printableText("a\tb\nc\rd"), "a" + R + "b" + R + "c" + R + "d");
}

// The limit is in bytes and the cut moves back to a character's start: in "a" + e, byte 2 falls
// between C3 and A9, so only "a" is left. A limit beyond the end returns the whole text.
TEST(CutOnCharacter, NeverSplitsAValidSequence) {
    const std::string e = "\xC3\xA9";  // two bytes
    const struct {
        std::string text;
        std::size_t bytes;
        std::string cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a" + e, 2, "a"},
        {"a" + e, 3, "a" + e},
        {e + e, 3, e},
        {"a\xFF"
         "b",
         2, "a\xFF"},  // an invalid byte is one byte
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cutOnCharacter(c.text, c.bytes), c.cut) << c.text;
}

}  // namespace
