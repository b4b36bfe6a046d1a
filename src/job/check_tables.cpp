/*
 * Flattens each check and its findings into rows of equal width, repeating the rule's cells for
 * every finding.
 */
#include "job/check_tables.h"

#include "job/csv_text.h"

namespace mapvane_internal {

CsvTable checksCsvTable(const MapFigures& figures) {
    CsvTable table{"checks.csv",
                   {{"check", "verdict", "figure", "threshold", "x", "y", "finding"}}};
    for (const MapCheck& check : figures.checks) {
        const std::vector<std::string> rule = {check.id, verdictName(check.verdict), check.figure,
                                               check.threshold};
        if (check.findings.empty()) {
            std::vector<std::string> row = rule;
            // Three blanks after the rule's four cells keep the row at the header's seven columns;
            // without this row a check with no findings would vanish from the table.
            row.insert(row.end(), {"", "", ""});
            table.rows.push_back(row);
        }
        for (const CheckFinding& finding : check.findings) {
            std::vector<std::string> row = rule;
            row.insert(row.end(), {csvNumber(finding.x, 1), csvNumber(finding.y, 1), finding.what});
            table.rows.push_back(row);
        }
    }
    return table;
}

}  // namespace mapvane_internal
