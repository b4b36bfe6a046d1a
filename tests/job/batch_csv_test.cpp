// CSV as RFC 4180 writes it: only fields that need it are quoted, quotes doubled,
// records ended by CR LF. Map names come from the archive and may hold anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/csv_text.h"
#include "job/map_tables.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ley Lines AIE", "Ley Lines AIE"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" spaces kept ", " spaces kept "},
        {"Pool, \"A\"\nB", "\"Pool, \"\"A\"\"\nB\""},
        // A terminal's escapes and bytes that are not UTF-8 do not reach the file.
        {"a\x1B[2Jb\xFF", "a\xEF\xBF\xBD[2Jb\xEF\xBF\xBD"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(csvField(text), written) << text;
}

// Text a spreadsheet would run as a formula is marked as text; numbers stay numbers.
TEST(CsvText, MarksTextThatReadsAsAFormula) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=HYPERLINK(\"http://x\",\"Ley Lines\")",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"Ley Lines\"\")\""},
        {"+cmd", "'+cmd"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"-1", "-1"},
        {"-12.5", "-12.5"},
        {"+7", "+7"},
        {"-", "'-"},
        {"-.5", "'-.5"},
        {"a=b", "a=b"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(csvField(text), written) << text;
}

TEST(CsvText, ARowOfTheAggregateWithAnAwkwardMapName) {
    AggregateRecord record;
    record.map = "Ley, \"Lines\"\nAIE";
    record.file = "maps/a.SC2Map";
    record.status = "failed: no MapInfo";
    const std::vector<std::string> row = aggregateFields(record);
    ASSERT_EQ(row.size(), aggregateHeader().size());
    EXPECT_EQ(csvRecord(row), "\"Ley, \"\"Lines\"\"\nAIE\",maps/a.SC2Map" +
                                  std::string(row.size() - 2, ',') + "failed: no MapInfo\r\n");
}

}  // namespace
