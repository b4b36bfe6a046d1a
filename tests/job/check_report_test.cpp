// `--check`: the verdict lines and the JSON's checks of one run agree, and the
// document of --analyze carries no checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

using nlohmann::json;

namespace {

// Runs the program on a real map with --check and holds its two outputs against each other: the
// JSON on standard output and the verdict lines on standard error. The JSON leads, and each rule
// and finding in it is looked up in the text. A second run with --analyze shows that its document
// has no checks. Without the real maps the test is skipped.
TEST(CheckReport, PrintsAVerdictLinePerRuleAsTheJsonGivesIt) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string data = sourceDirectory() + "/data";
    const ProgramRun run =
        runProgram({MAPVANE_PROGRAM, "--check", realMapPath("EastwatchLE"), "--json", "-"}, data);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json document = json::parse(run.output);
    const json& checks = document["checks"];
    ASSERT_TRUE(checks.is_array());
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks[0]["id"], "symmetry");
    const std::string& text = run.errors;                       // the check, beside the log's lines
    EXPECT_EQ(text.find("Rush distances"), std::string::npos);  // the check, not the report
    for (const json& check : checks) {
        const std::string id = check["id"];
        SCOPED_TRACE(id);
        const std::string verdict = check["verdict"];
        EXPECT_TRUE(verdict == "pass" || verdict == "warn" || verdict == "fail");
        std::string start = "  " + id;
        // Verdicts start after 18 columns: "  symmetry" is 10 characters and gets 8 spaces. An id
        // longer than 16 characters would be cut here and no longer match.
        start.resize(18, ' ');
        EXPECT_NE(text.find(start + verdict), std::string::npos);
        for (const json& finding : check["findings"]) {
            EXPECT_TRUE(finding["x"].is_number());
            EXPECT_TRUE(finding["y"].is_number());
            EXPECT_NE(text.find(finding["what"].get<std::string>()), std::string::npos);
        }
    }
    const ProgramRun analyzed =
        runProgram({MAPVANE_PROGRAM, "--analyze", realMapPath("EastwatchLE"), "--json", "-"}, data);
    ASSERT_EQ(analyzed.exitStatus, 0);
    EXPECT_FALSE(json::parse(analyzed.output).contains("checks"));
}

}  // namespace
