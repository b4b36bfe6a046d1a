// What `mapvane --analyze` says about a path that is no map it can read: the file
// and a reason the user can act on, on standard error, and exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct RefusalCase {
    const char* what;
    std::string path;
    std::string message;  // the whole warning line
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string firstBytesOf(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A count beyond the file's size gives the whole file, since substr stops at the end.
    return bytes.substr(0, count);
}

TEST(AnalyzeRefusals, EachNamesTheFileAndTheReason) {
    const std::string folder = makeTempDirectory("refusals");
    writeBytes(folder + "/notamap.txt", "hello\n");
    writeBytes(folder + "/Empty.SC2Map", "");
    writeBytes(folder + "/Renamed.SC2Map", "This is a text file, renamed.\n");
    std::filesystem::create_directories(folder + "/Maps");
    // Each message carries the last part of the path alone, without the temporary folder. The
    // cases differ in one property each: no file, a folder without the extension, a wrong
    // extension, no bytes, and bytes without an archive header.
    std::vector<RefusalCase> cases = {
        {"missing", folder + "/Missing.SC2Map", "Could not open map Missing.SC2Map: no such file"},
        {"a plain folder", folder + "/Maps",
         "Could not open map Maps: a folder, not a folder map (a folder map's name ends in "
         ".SC2Map)"},
        {"a text file", folder + "/notamap.txt",
         "Could not open map notamap.txt: not a map file (extension .txt; a map is a .SC2Map or "
         ".s2ma file)"},
        {"an empty file", folder + "/Empty.SC2Map",
         "Could not open map Empty.SC2Map: not a map archive (the file is empty)"},
        {"a text file renamed", folder + "/Renamed.SC2Map",
         "Could not open map Renamed.SC2Map: not a map archive (no archive header)"},
    };
    // The cut archive can only be made from a real map, so this case joins the table when that map
    // is present and the others run without it.
    const std::string real = realMapPath("AbyssalReefLE");
    if (std::filesystem::exists(real)) {
        // The first half keeps the start of the archive, so the reason expected is the missing end
        // and not a missing header as for the renamed text file.
        writeBytes(folder + "/Cut.SC2Map",
                   firstBytesOf(real, std::filesystem::file_size(real) / 2));
        cases.push_back({"a map cut in half", folder + "/Cut.SC2Map",
                         "Could not open map Cut.SC2Map: not a map archive (the archive is cut "
                         "short)"});
    }
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram({MAPVANE_PROGRAM, "--analyze", c.path}, folder, 60.0);
        EXPECT_EQ(run.exitStatus, 1);
        // The newline in the searched text pins the end of the line, so a message with more words
        // after the reason fails. Other lines may stand before or after it.
        EXPECT_NE(run.errors.find("Warning: " + c.message + "\n"), std::string::npos) << run.errors;
        // A refusal leaves standard output empty, so a caller that reads the report from there
        // gets no partial one.
        EXPECT_EQ(run.output, "");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
