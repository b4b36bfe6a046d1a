// The batch against hostile surroundings, run as a user would: a full disk, map
// names longer than a file name may be, links inside the output folder, the output
// folder swapped for a link during the run, an open-file limit far below -j, names
// that read as spreadsheet formulas, and names with bytes a terminal acts on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "job/map_tables.h"
#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& line : textLines(text)) {
        if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
}

class BatchHostile : public testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("batch-hostile");
        ASSERT_FALSE(directory.empty());
        fs::create_directories(at("maps"));
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string at(const std::string& relative) const {
        return (fs::path(directory) / relative).string();
    }

    void writeMaps(int count) const {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(writeTwoPlayerMap(at("maps/m" + std::to_string(i) + ".SC2Map"),
                                          "Map" + std::to_string(i)));
        }
    }

    // The batch through a shell that first runs `prelude` (a limit, a mount).
    ProgramRun batchAfter(const std::string& prelude, std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"/bin/sh", "-c", prelude + " && exec \"$0\" \"$@\"",
                                             MAPVANE_PROGRAM, "--batch"});
        return runProgram(arguments, directory);
    }

    std::vector<std::string> entriesOf(const std::string& folder) const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(at(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string directory;
};

// What a batch that ran out of room must leave: no "ok" but for a map whose
// outputs are whole, an aggregate file of whole records only, no work folder, the
// reason said, status 1.
void expectNothingClaimedThatWasNotWritten(const ProgramRun& run, const std::string& out,
                                           const std::string& reason) {
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE((run.output + run.errors).find(reason), std::string::npos)
        << run.output << run.errors;
    EXPECT_EQ(run.output.find(", 0 failed"), std::string::npos) << run.output;
    const std::vector<std::string> ok = linesStartingWith(run.output, "[");
    int analysed = 0;
    for (const std::string& line : ok) {
        const std::smatch found = [&] {
            std::smatch match;
            std::regex_search(line, match, std::regex(R"(^\[\d+/\d+\] (Map\d+) \(.*\)  ok  )"));
            return match;
        }();
        if (found.empty()) continue;
        ++analysed;
        const std::string report = contentsOf(out + "/" + found[1].str() + "/report.txt");
        EXPECT_NE(report.find("Rush distances"), std::string::npos) << line;
    }
    const std::string aggregate = contentsOf(out + "/aggregate.csv");
    ASSERT_FALSE(aggregate.empty());
    EXPECT_EQ(aggregate.substr(aggregate.size() - 2), "\r\n");
    int okRecords = 0;
    for (const std::string& record : textLines(aggregate)) {
        EXPECT_EQ(std::count(record.begin(), record.end(), ','),
                  static_cast<long>(aggregateHeader().size()) - 1)
            << record;
        okRecords += record.size() > 3 && record.substr(record.size() - 3) == ",ok" ? 1 : 0;
    }
    EXPECT_LE(okRecords, analysed);
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        EXPECT_NE(entry.path().filename().string().rfind(".work-", 0), 0u) << entry.path();
    }
}

// A real full disk: a small file system of its own (a tmpfs mounted in a mount
// namespace of the batch's own, so nothing stays mounted), where the privilege
// for it is at hand.
TEST_F(BatchHostile, AFullDiskFailsTheMapsAndTheBatchWithItsReason) {
    if (runProgram({"/usr/bin/unshare", "-m", "/bin/true"}, directory).exitStatus != 0) {
        GTEST_SKIP() << "no mount namespace here: see the file size limit's test";
    }
    writeMaps(40);
    fs::create_directories(at("out"));
    writeText(at("output.txt"), "path = out\nwriteCSVaggr\n");
    // What the batch left is copied out before the namespace, and its mount, goes.
    const ProgramRun run =
        runProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                    "mount -t tmpfs -o size=64k tmpfs out || exit 99; \"$0\" \"$@\"; status=$?; "
                    "cp -r out seen; exit $status",
                    MAPVANE_PROGRAM, "--batch", "-j", "4", "maps"},
                   directory);
    ASSERT_NE(run.exitStatus, 99) << run.errors;
    expectNothingClaimedThatWasNotWritten(run, at("seen"), "No space left on device");
}

// The same through a file size limit, which needs no privilege: every file the
// batch writes may hold 2 KiB, so the aggregate file runs out after a few records.
TEST_F(BatchHostile, AFileSizeLimitFailsTheMapsAndTheBatchWithItsReason) {
    writeMaps(16);
    writeText(at("output.txt"), "path = out\nwriteCSVaggr\nwriteCSVpermap\n");
    const ProgramRun run = batchAfter("ulimit -f 2", {"-j", "4", "maps"});
    expectNothingClaimedThatWasNotWritten(run, at("out"),
                                          "could not write out/aggregate.csv: File too large");
    // A limit of 1 KiB is below what a report takes: every map fails for it.
    const ProgramRun tighter = batchAfter("ulimit -f 1", {"-j", "4", "maps"});
    expectNothingClaimedThatWasNotWritten(tighter, at("out"),
                                          "failed: could not write report.txt: File too large");
    EXPECT_EQ(entriesOf("out"), std::vector<std::string>{"aggregate.csv"});
}

TEST_F(BatchHostile, NamesLongerThanAFileNameAreCutToFitThenNumbered) {
    const std::string cjk = "\xe5\x9c\xb0";
    const std::vector<std::string> names = {repeated("L", 300), repeated(cjk, 100),
                                            repeated(cjk, 100), "Short"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(writeTwoPlayerMap(at("maps/m" + std::to_string(i) + ".SC2Map"), names[i]));
    }
    writeText(at("output.txt"), "writeCSVaggr\nwriteCSVpermap\n");
    const ProgramRun run = batchAfter("true", {"maps"});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("  failed: "), std::string::npos) << run.output;
    const std::vector<std::string> folders = {repeated("L", 255), "sc2map" + repeated(cjk, 83),
                                              "sc2map" + repeated(cjk, 82) + "2", "Short"};
    for (const std::string& folder : folders) {
        EXPECT_TRUE(fs::is_regular_file(at("output/" + folder + "/bases.csv"))) << folder;
    }
    const std::vector<std::string> rows = textLines(contentsOf(at("output/aggregate.csv")));
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        EXPECT_NE(rows[i + 1].find(",maps/m" + std::to_string(i) + ".SC2Map," + folders[i] + ","),
                  std::string::npos)
            << rows[i + 1];
    }
}

// docs/batch.md promises that a name never leaves the output folder: a link named
// like a map's folder, or like the aggregate file, is replaced, not followed.
TEST_F(BatchHostile, LinksInTheOutputFolderAreNeverFollowed) {
    ASSERT_TRUE(writeTwoPlayerMap(at("maps/one.SC2Map"), "One"));
    writeText(at("output.txt"), "writeCSVaggr\nwriteCSVpermap\n");
    fs::create_directories(at("output"));
    fs::create_directories(at("elsewhere"));
    writeText(at("elsewhere/victim.txt"), "precious\n");
    fs::create_directory_symlink("../elsewhere", at("output/One"));
    fs::create_symlink("../elsewhere/victim.txt", at("output/aggregate.csv"));
    const ProgramRun run = batchAfter("true", {"maps"});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_NE(run.errors.find("link named One (to ../elsewhere)"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("output/aggregate.csv was a link"), std::string::npos) << run.errors;
    EXPECT_EQ(entriesOf("elsewhere"), std::vector<std::string>{"victim.txt"});
    EXPECT_EQ(contentsOf(at("elsewhere/victim.txt")), "precious\n");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(at("output/One"))));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at("output/One/pairs.csv"))));
    EXPECT_EQ(textLines(contentsOf(at("output/aggregate.csv"))).size(), 2u);
}

// The output folder renamed and its name taken by a link to another folder while
// the batch runs: every map's folder and the aggregate file stay in the folder the
// batch locked, nothing is written where the link points, and the batch says that
// its folder moved. A pipe named like a map is the first entry: its child, started
// last (it is the smallest), holds the maps' placing back until the test lets it go,
// so maps are both analysed and placed after the swap. Before, the maps analysed
// after the swap were written through the link and reported "ok".
TEST_F(BatchHostile, TheOutputFolderSwappedForALinkKeepsEveryFileInside) {
    writeMaps(12);
    ASSERT_EQ(mkfifo(at("blocking.SC2Map").c_str(), 0600), 0);
    fs::create_directories(at("elsewhere"));
    writeText(at("output.txt"), "path = out\nwriteCSVaggr\nwriteCSVpermap\n");
    ProgramRun run;
    std::thread batch([&] { run = batchAfter("true", {"-j", "1", "blocking.SC2Map", "maps"}); });
    const auto waitFor = [](const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < end) usleep(2000);
        return condition();
    };
    const bool started = waitFor([&] { return fs::exists(at("out/.work-4")); });
    if (started) {
        fs::rename(at("out"), at("out.old"));
        fs::create_directory_symlink("elsewhere", at("out"));
    }
    // Its reader sees the end of an empty file once a writer came and went.
    const bool released = waitFor([&] {
        const int fd = open(at("blocking.SC2Map").c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        return fd >= 0;
    });
    batch.join();
    ASSERT_TRUE(started && released) << run.output << run.errors;
    EXPECT_EQ(run.exitStatus, 1) << run.errors;  // the pipe is no map
    EXPECT_NE(run.output.find("Batch done: 12 of 13 maps analysed, 1 failed"), std::string::npos)
        << run.output;
    EXPECT_NE(run.errors.find("the output folder out was moved or replaced"), std::string::npos)
        << run.errors;
    EXPECT_EQ(entriesOf("elsewhere"), std::vector<std::string>{});
    const std::vector<std::string> kept = entriesOf("out.old");
    EXPECT_EQ(kept.size(), 13u);  // the twelve maps' folders and aggregate.csv
    for (int i = 0; i < 12; ++i) {
        const std::string map = "out.old/Map" + std::to_string(i);
        EXPECT_TRUE(fs::is_regular_file(at(map + "/pairs.csv"))) << map;
        EXPECT_TRUE(fs::is_regular_file(at(map + "/report.txt"))) << map;
    }
    EXPECT_EQ(textLines(contentsOf(at("out.old/aggregate.csv"))).size(), 14u);
}

// -j far beyond the open-file limit: the batch runs as many at once as the limit
// leaves room for, says so once, and ends as it would with fewer. With room for no
// child at all, each map fails with the reason, and the batch does not wait for
// children it has not got.
TEST_F(BatchHostile, ChildrenAreCappedAtWhatTheOpenFileLimitAllows) {
    writeMaps(48);
    writeText(at("output.txt"), "writeCSVaggr\nwriteCSVpermap\n");
    const ProgramRun run = batchAfter("ulimit -n 40", {"-j", "100", "maps"});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    const std::vector<std::string> said =
        linesStartingWith(run.errors, "mapvane: the open-file limit (40) allows ");
    EXPECT_EQ(said.size(), 1u) << run.errors;
    EXPECT_NE(run.output.find("Batch done: 48 of 48 maps analysed, 0 failed"), std::string::npos);
    EXPECT_EQ(entriesOf("output").size(), 49u);

    const auto started = std::chrono::steady_clock::now();
    const ProgramRun starved =
        batchAfter("ulimit -n 8", {"-j", "4", "maps/m0.SC2Map", "maps/m1.SC2Map"});
    // Far below the time limit of 60 s it would otherwise wait out.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
              30.0);
    EXPECT_TRUE(starved.exitStatus == 0 || starved.exitStatus == 1) << starved.errors;
    const std::vector<std::string> lines = linesStartingWith(starved.output, "[");
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.find("  ok  ") != std::string::npos ||
                    line.find("  failed: could not start its child process (") != std::string::npos)
            << line;
    }
    const std::vector<std::string> left = entriesOf("output");
    EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                             [](const std::string& name) { return name.rfind(".work-", 0) == 0; }));
}

// Copies of one map and maps that call themselves alike are told apart by their
// files; a name a spreadsheet would run as a formula is written as text.
TEST_F(BatchHostile, ProgressLinesNameTheFileAndFormulasStayText) {
    fs::create_directories(at("maps/other"));
    const std::string formula = "=HYPERLINK(\"http://example.invalid\",\"x\")";
    struct Map {
        std::string file;
        std::string name;
        std::string line;  // how the progress line names it
    };
    const std::vector<Map> maps = {
        {"maps/MacroEconomy.SC2Map", "MacroEconomy", "MacroEconomy  ok"},
        {"maps/copy.SC2Map", "MacroEconomy", "MacroEconomy (maps/copy.SC2Map)  ok"},
        {"maps/Ley_Lines_AIE.SC2Map", "Ley Lines AIE", "Ley Lines AIE  ok"},
        {"maps/formula.SC2Map", formula, formula + " (maps/formula.SC2Map)  ok"},
        {"maps/other/MacroEconomy.SC2Map", "MacroEconomy",
         "MacroEconomy (maps/other/MacroEconomy.SC2Map)  ok"},
    };
    for (const Map& map : maps) ASSERT_TRUE(writeTwoPlayerMap(at(map.file), map.name));
    std::string entries;
    for (const Map& map : maps) entries += map.file + "\n";
    writeText(at("to-analyze.txt"), entries);
    writeText(at("output.txt"), "writeCSVaggr\n");
    const ProgramRun run = batchAfter("true", {});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    const std::vector<std::string> lines = linesStartingWith(run.output, "[");
    ASSERT_EQ(lines.size(), maps.size()) << run.output;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("[" + std::to_string(i + 1) + "/5] " + maps[i].line + "  ", 0), 0u)
            << lines[i];
    }
    const std::vector<std::string> rows = textLines(contentsOf(at("output/aggregate.csv")));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(
        rows[4].rfind(
            "\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"x\"\")\",maps/formula.SC2Map,", 0),
        0u)
        << rows[4];
}

// Bytes a terminal would act on, in a map's name: none reaches the terminal or a file;
// the JSON keeps the name, escaped.
TEST_F(BatchHostile, NamesWithTerminalEscapesReachNeitherTheTerminalNorTheFiles) {
    // Clear the screen, set the title, a C1 escape, reversed text, bytes that are not UTF-8.
    const std::string name =
        "Evil\x1B[2J\x1B]0;owned\x07\xC2\x9B"
        "31m\xE2\x80\xAE\xFF\xFEMap";
    const auto hostileBytes = [](const std::string& text) {
        for (const char* bad : {"\x1B", "\x07", "\xC2\x9B", "\xE2\x80\xAE", "\xFF", "\xFE"}) {
            if (text.find(bad) != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(writeTwoPlayerMap(at("maps/evil.SC2Map"), name));
    writeText(at("output.txt"), "writeCSVaggr\nwriteCSVpermap\nwriteJSONpermap\n");
    const ProgramRun batch = batchAfter("true", {at("maps/evil.SC2Map")});
    ASSERT_EQ(batch.exitStatus, 0) << batch.output << batch.errors;
    EXPECT_FALSE(hostileBytes(batch.output)) << batch.output;
    EXPECT_FALSE(hostileBytes(batch.errors)) << batch.errors;
    EXPECT_NE(batch.output.find("Evil"), std::string::npos) << batch.output;
    const std::vector<std::string> folders = entriesOf("output");
    ASSERT_EQ(folders.size(), 2u);  // aggregate.csv and the map's folder
    // Control bytes and what is not UTF-8 left out; the printable rest kept.
    ASSERT_EQ(folders[0], "Evil[2J]0;owned31mMap");
    const std::string folder = "output/" + folders[0] + "/";
    EXPECT_FALSE(hostileBytes(contentsOf(at("output/aggregate.csv"))));
    EXPECT_FALSE(hostileBytes(contentsOf(at(folder + "report.txt"))));
    EXPECT_FALSE(hostileBytes(contentsOf(at(folder + "bases.csv"))));
    const std::string json = contentsOf(at(folder + "figures.json"));
    EXPECT_FALSE(hostileBytes(json));
    EXPECT_NE(json.find("\"name\": \"Evil\\u001b[2J\\u001b]0;owned\\u0007"), std::string::npos)
        << json.substr(0, 300);

    const ProgramRun analyze =
        runProgram({MAPVANE_PROGRAM, "--analyze", at("maps/evil.SC2Map")}, directory);
    ASSERT_EQ(analyze.exitStatus, 0) << analyze.errors;
    EXPECT_FALSE(hostileBytes(analyze.output)) << analyze.output;
    EXPECT_FALSE(hostileBytes(analyze.errors)) << analyze.errors;
    EXPECT_NE(analyze.output.find("Loaded map \"Evil"), std::string::npos);
}

}  // namespace
