// checks.csv: a row per finding under its rule's verdict, and a rule without
// findings still in a row of its own, so that every rule is in the file.
#include "job/check_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(ChecksCsv, HoldsARowPerFindingAndOneForARuleWithout) {
    MapFigures figures;
    figures.checks.push_back(
        {"symmetry", Verdict::Fail, "180°", "partners", {{10.5f, 20.3f, "a"}, {3.0f, 4.0f, "b"}}});
    figures.checks.push_back({"map-size", Verdict::Pass, "140 x 140", "at most 160", {}});
    const CsvTable table = checksCsvTable(figures);
    EXPECT_EQ(table.fileName, "checks.csv");
    const std::vector<std::vector<std::string>> rows = {
        {"check", "verdict", "figure", "threshold", "x", "y", "finding"},
        {"symmetry", "fail", "180°", "partners", "10.5", "20.3", "a"},
        {"symmetry", "fail", "180°", "partners", "3.0", "4.0", "b"},
        {"map-size", "pass", "140 x 140", "at most 160", "", "", ""},
    };
    EXPECT_EQ(table.rows, rows);
}

}  // namespace
