// The headless report's list of bases: one line for every base, in the bases' order,
// with what it holds and whose base it is; walls are in no line, but in the count of
// what was loaded.
#include "job/analysis_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "job/analysis_job.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A flat 48 x 32 map: a base beside each start location, a one-field base nearer
// the eastern one, and a wall of one 5-mineral field.
std::string threeBasesObjects() {
    return "<PlacedObjects Version=\"27\">\n" + startLocationElement(8.5f, 16.5f) +
           startLocationElement(39.5f, 16.5f) + unitElement("MineralField", 4.0f, 16.5f, 1800) +
           unitElement("MineralField", 4.0f, 18.5f, 900) +
           unitElement("VespeneGeyser", 6.5f, 23.5f, 2250) +
           unitElement("RichMineralField", 44.0f, 16.5f, 1000) +
           unitElement("RichVespeneGeyser", 41.5f, 23.5f, 2000) +
           unitElement("MineralField", 30.0f, 28.5f, 1500) +
           unitElement("MineralField", 16.0f, 6.5f, 5) + "</PlacedObjects>\n";
}

std::vector<std::string> linesOfSection(const std::string& report, const std::string& title) {
    std::vector<std::string> lines;
    std::istringstream in(report.substr(report.find("\n" + title + "\n") + title.size() + 2));
    for (std::string line; std::getline(in, line) && !line.empty();) lines.push_back(line);
    return lines;
}

class HeadlessReport : public testing::Test {
  protected:
    static void SetUpTestSuite() { startUpSettings(); }
    void TearDown() override {
        shutDownAnalysis();
        if (!directory.empty()) std::filesystem::remove_all(directory);
    }
    std::string directory;
};

TEST_F(HeadlessReport, ListsEveryBaseWithItsResourcesOwnerAndRole) {
    directory = makeTempDirectory("report");
    const std::string path = directory + "/bases.SC2Map";
    ASSERT_TRUE(writeTestMap(path, makeFlatMapParts(48, 32, 1, threeBasesObjects())));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = runHeadlessAnalysis(path.c_str(), "");
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);
    const std::vector<std::string> expected = {
        "  at (4.8, 19.5), 3 resources: 2 mineral fields, 1 geyser, 2700 minerals, 2250 gas, "
        "main of 9 o'clock; town hall at (8.5, 16.5)",
        "  at (30.0, 28.5), 1 resources: 1 mineral field, 0 geysers, 1500 minerals, 0 gas, "
        "natural of 3 o'clock; town hall at (29.5, 22.5)",
        "  at (42.8, 20.0), 2 resources: 1 mineral field (1 rich), 1 geyser (1 rich), "
        "1000 minerals, 2000 gas, main of 3 o'clock; town hall at (39.5, 16.5)",
    };
    EXPECT_EQ(linesOfSection(out, "Bases"), expected) << out;
    EXPECT_NE(out.find("Bases identified             3\n"), std::string::npos);
    // What was loaded counts every resource, the wall's field with the rest.
    EXPECT_NE(out.find("Resources                    4 mineral fields, 1 rich mineral fields, "
                       "1 geysers, 1 rich geysers\n"),
              std::string::npos);
}

}  // namespace
