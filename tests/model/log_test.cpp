/*
 * Checks what the log functions write, on which stream and in what form, by running small closures
 * and comparing the captured text. Table cases pass through one helper that captures both streams
 * round each closure, while cases that end the process run as death tests, which look at the
 * child's exit status and standard error. A live LogCapture turns on the counting of repeated
 * lines and keeps the latest messages of its thread. QuietProgress and CollapsedWarnings are
 * tested as scopes too: their effect lasts as long as the object does.
 */
#include "model/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Taken from the logger itself, so the expected texts follow the footer's wording wherever it
// changes.
std::string footer() { return errorFooter(); }

// Escapes the characters an extended regular expression would read specially.
std::string literalPattern(const std::string& text) {
    std::string pattern;
    for (char character : text) {
        // A backslash before a special character makes it stand for itself: "kind 9." becomes
        // "kind 9\." and the dot no longer matches just anything. Newlines pass through unchanged.
        if (std::string("\\^$.|?*+()[]{}").find(character) != std::string::npos) pattern += '\\';
        pattern += character;
    }
    return pattern;
}

struct LogCase {
    const char* description;
    // A std::function rather than a plain pointer, so that a case can be wrapped in another
    // closure, as the repeated-line test does.
    std::function<void()> write;
    std::string expectedStdout;
    std::string expectedStderr;
};

// Runs each case with both streams captured and compares what each received.
void expectEachWrites(const std::vector<LogCase>& cases) {
    for (const LogCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        testCase.write();
        // Both captures are closed before anything is compared; a failure reported while standard
        // output is still captured would end up in the captured text.
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, testCase.expectedStdout);
        EXPECT_EQ(err, testCase.expectedStderr);
    }
}

TEST(Log, AddsOnlyThePrefixAndTheErrorFooter) {
    const std::vector<LogCase> cases = {
        {"a warning", [] { logWarning("%s is invalid.\n", "MapInfo"); }, "",
         "Warning: MapInfo is invalid.\n"},
        {"information goes to standard output, unprefixed",
         [] { logInfo("  map name found for preferred locale: [%s]\n", "Ley Lines"); },
         "  map name found for preferred locale: [Ley Lines]\n", ""},
        {"or to standard error where standard output holds a report",
         [] {
             // With the switch on, logInfo moves to standard error while logReport stays on
             // standard output. The closure turns it off again, since later cases expect
             // information on standard output.
             setInfoOnStandardError(true);
             logInfo("  No PaintedPathingLayer file, continuing...\n");
             logReport("  Playable area %d x %d\n", 146, 126);
             setInfoOnStandardError(false);
         },
         "  Playable area 146 x 126\n", "  No PaintedPathingLayer file, continuing...\n"},
        {"an error ends with the footer", [] { logError("Heap broken at %d.\n", 3); }, "",
         "ERROR: Heap broken at 3.\n" + footer()},
        {"a message without a newline puts the footer on its line",
         [] { logError("Placed object %s has unknown type %s.", "Rock", "Thing"); }, "",
         "ERROR: Placed object Rock has unknown type Thing." + footer()},
        {"no newline is added to a warning", [] { logWarning("partial"); }, "", "Warning: partial"},
    };
    expectEachWrites(cases);
}

TEST(LogDeathTest, FatalErrorExitsWithMinusOneAfterTheFooter) {
    // Status 255 is what the system keeps of -1, its low eight bits. The two anchors make the
    // pattern cover the child's whole standard error, so extra text before the message or after
    // the footer fails.
    EXPECT_EXIT(fatalError("Impossible resource kind %d.\n", 9), testing::ExitedWithCode(255),
                "^" + literalPattern("ERROR: Impossible resource kind 9.\n" + footer()) + "$");
}

// A death test matches only the child's standard error, which is why standard output is redirected
// there first. Status 3 shows that the child got as far as _Exit.
TEST(LogDeathTest, InformationIsFlushedBeforeAnAbruptExit) {
    // Standard output sent into the captured stream; without the flush a message
    // lacking its newline would be lost by _Exit.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            logInfo("progress without newline");
            std::_Exit(3);
        },
        testing::ExitedWithCode(3), "progress without newline");
}

// Every message of the capture tests goes to the captured streams, not the test log.
void quietly(const std::function<void()>& write) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    write();
    // The texts are dropped, but the captures must still be closed: gtest allows one capture per
    // stream at a time.
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
}

// The number leaves out the first, written line: five equal warnings give repeated(4).
std::string repeated(long more) {
    return "(The message above was repeated " + std::to_string(more) + " more times.)\n";
}

// In a map's analysis a line said again right after itself is counted and the
// count said once, when the next message comes; a crafted map once wrote one error
// 6,700,000 times. Outside one every line is written.
TEST(Log, SaysARepeatedLineOnceWithACountInsideACapture) {
    // Not const, because each closure is replaced by a wrapped one below.
    std::vector<LogCase> cases = {
        {"a warning five times",
         [] {
             for (int i = 0; i < 5; ++i) logWarning("PlacedObject id=%s has no %s.\n", "7", "type");
             logWarning("next\n");
         },
         "", "Warning: PlacedObject id=7 has no type.\n" + repeated(4) + "Warning: next\n"},
        {"an error keeps one footer",
         [] {
             // The message that ends the run goes to standard output, yet the count still appears
             // on standard error, where the repeated error was written.
             for (int i = 0; i < 3; ++i) logError("No position.\n");
             logInfo("done\n");
         },
         "done\n", "ERROR: No position.\n" + footer() + repeated(2)},
        {"alternating lines are all written",
         [] {
             // A line is compared only with the one right before it, so a, b, a, b holds no
             // repeat.
             for (int i = 0; i < 2; ++i) {
                 logWarning("a\n");
                 logWarning("b\n");
             }
         },
         "", "Warning: a\nWarning: b\nWarning: a\nWarning: b\n"},
        {"the same text on the other stream is another line",
         [] {
             logInfo("same\n");
             logNote("same\n");
             logWarning("end\n");
         },
         "same\n", "same\nWarning: end\n"},
        {"pieces of a line are never counted",
         [] {
             // Text without a newline is not yet a line, so three equal dots are written as three
             // dots.
             for (int i = 0; i < 3; ++i) logInfo(".");
             logInfo("\n");
         },
         "...\n", ""},
        {"a thread outside the analysis writes its line and ends the run",
         [] {
             // Of these two, one is written and one counted. The first line from the other thread
             // brings out that count, and as that thread has no capture, both its lines are
             // written.
             logWarning("shared\n");
             logWarning("shared\n");
             std::thread([] {
                 logWarning("shared\n");
                 logWarning("shared\n");
             }).join();
         },
         "", "Warning: shared\n" + repeated(1) + "Warning: shared\nWarning: shared\n"},
        {"the same line from another analysis running at once is written",
         [] {
             // The two promises fix the order: the other capture exists before this thread writes,
             // and this line is written before the other thread says the same. Both captures are
             // alive at that moment.
             std::promise<void> capturing;
             std::promise<void> written;
             std::thread other([&] {
                 LogCapture otherAnalysis;
                 capturing.set_value();
                 written.get_future().wait();
                 logWarning("same\n");
             });
             capturing.get_future().wait();
             logWarning("same\n");
             written.set_value();
             // Joined before the closure returns, because the thread uses both promises by
             // reference.
             other.join();
         },
         "", "Warning: same\nWarning: same\n"},
    };
    // Each case inside an analysis of its own.
    for (LogCase& testCase : cases) {
        // The old closure is copied into the new one. Held by reference, it would be the wrapper
        // itself by the time it ran, and would call itself without end.
        testCase.write = [write = testCase.write] {
            LogCapture analysis;
            write();
        };
    }
    expectEachWrites(cases);
}

TEST(LogDeathTest, ARepeatCountIsSaidAtExit) {
    // std::exit does not destroy local objects, so the count cannot come from the capture's
    // destructor. Three warnings give one line and a count of two.
    EXPECT_EXIT(
        {
            LogCapture analysis;
            for (int i = 0; i < 3; ++i) logWarning("last words\n");
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^" + literalPattern("Warning: last words\n" + repeated(2)) + "$");
    // fatalError must bring out the waiting count before its own line. The pattern has no anchors,
    // which leaves room for the first warning before it and the footer after it.
    EXPECT_EXIT(
        {
            LogCapture analysis;
            logWarning("before the end\n");
            logWarning("before the end\n");
            fatalError("broken\n");
        },
        testing::ExitedWithCode(255), literalPattern(repeated(1) + "ERROR: broken\n"));
}

TEST(LogCapture, KeepsTheLastTwoMessagesOfItsThreadWithoutDecoration) {
    LogCapture capture;
    EXPECT_EQ(capture.last.text, "");
    // Three messages for two places: the error drops out, leaving the warning and the information.
    // The texts lack prefix and final newline, but keep their leading spaces.
    quietly([] {
        logError("Heap broken at %d.\n", 3);
        logWarning("%s is invalid.\n", "MapInfo");
        logInfo("  No MapInfo file.\n");
    });
    EXPECT_EQ(capture.beforeLast.level, LogLevel::Warning);
    EXPECT_EQ(capture.beforeLast.text, "MapInfo is invalid.");
    EXPECT_EQ(capture.last.level, LogLevel::Info);
    EXPECT_EQ(capture.last.text, "  No MapInfo file.");
    quietly([] { logError("Heap broken at %d.\n", 4); });
    EXPECT_EQ(capture.last.level, LogLevel::Error);
    EXPECT_EQ(capture.last.text, "Heap broken at 4.");
    quietly([] { std::thread([] { logWarning("from another thread\n"); }).join(); });
    EXPECT_EQ(capture.last.text, "Heap broken at 4.");
}

TEST(LogCapture, AnInnerCaptureTakesOverUntilItEnds) {
    LogCapture outer;
    {
        LogCapture inner;
        quietly([] { logWarning("inner\n"); });
        EXPECT_EQ(inner.last.text, "inner");
    }
    // Still empty: the inner capture did not hand its message on to the outer one.
    EXPECT_EQ(outer.last.text, "");
    quietly([] { logWarning("outer\n"); });
    EXPECT_EQ(outer.last.text, "outer");
}

}  // namespace

namespace {

TEST(QuietProgress, SilencesProgressOnItsThreadOnlyWhileItLives) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LogCapture capture;
    {
        const QuietProgress quiet;
        logInfo("  loading step\n");
        logWarning("kept\n");
        logInfo("  last step\n");
        // Silenced on the stream, the message is still recorded by the capture.
        EXPECT_EQ(capture.last.text, "  last step");
        std::thread other([] { logInfo("other thread\n"); });
        other.join();
    }
    logInfo("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: kept\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "other thread\nafter\n");
}

}  // namespace

namespace {

std::string lineOf(int count) {
    return "Warning: The entry m" + std::to_string(count) + " names no file or folder.\n";
}

// 600,000 warnings of one kind, as a list of missing entries gives: twenty, then one
// line with the count, whatever the list's length; another kind keeps its own count,
// and nothing is said of a kind that stayed within its twenty.
TEST(CollapsedWarnings, SaysTwentyOfEachKindThenHowManyMoreWereLeftOut) {
    testing::internal::CaptureStderr();
    {
        const CollapsedWarnings collapsed;
        for (int i = 0; i < 600000; ++i) {
            logWarning("The entry m%d names no file or folder.\n", i);
            // Runs for i = 0, 100000 and so on up to 500000, six times in all, so this kind stays
            // within its twenty and gets no closing count.
            if (i % 100000 == 0) logWarning("Line %d of %s: 100%% wrong.\n", i, "x.txt");
        }
        logWarning("Said once.\n");
    }
    logWarning("The entry m%d names no file or folder.\n", 7);  // its span has ended
    const std::string said = testing::internal::GetCapturedStderr();
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        expected += lineOf(i);
        // The second kind's first warning comes right after entry m0; its other five come after
        // the twentieth entry, once the first kind has gone silent.
        if (i == 0) expected += "Warning: Line 0 of x.txt: 100% wrong.\n";
    }
    for (int i = 1; i < 6; ++i)
        expected += "Warning: Line " + std::to_string(i * 100000) + " of x.txt: 100% wrong.\n";
    // 600000 entries less the twenty written leave 599980. The count comes when the scope ends, so
    // after "Said once." and before the last warning, which is written in full again.
    expected +=
        "Warning: Said once.\n"
        "Warning: 599980 more warnings like \"The entry m... names no file or folder.\" were "
        "left out.\n" +
        lineOf(7);
    EXPECT_EQ(said, expected);
    EXPECT_LT(said.size(), 2000u);
}

}  // namespace
