/*
 * Builds the three CSV tables of a map's structure: its regions, chokes and ramps. Each table has
 * its header as row 0 and then one row per record, in the order the figures list them. The tables
 * refer to one another by number, a choke to its regions and ramp, a ramp to the regions above and
 * below it. Nothing here touches a file.
 */
#include "job/structure_tables.h"

#include <string>

#include "job/csv_text.h"

namespace mapvane_internal {

namespace {

// Positions and widths with two decimals: a choke's ends lie anywhere on a cell's side.
std::string decimal(float value) { return csvNumber(value, 2); }
std::string number(int value) { return std::to_string(value); }

// Base numbers joined by spaces, as one field.
std::string numberList(const std::vector<int>& numbers) {
    // The space goes before each number but the first, which is the one that finds the text still
    // empty: 3, 7 and 12 give "3 7 12". An empty list gives an empty field.
    std::string text;
    for (int value : numbers) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

// A region without bases keeps its row, with the last field empty.
CsvTable regionsTable(const MapFigures& figures) {
    CsvTable table{"regions.csv", {{"region", "cells", "x", "y", "bases"}}};
    for (const mapvane::Region& region : figures.regions) {
        table.rows.push_back({number(region.number), number(region.cells), decimal(region.centre.x),
                              decimal(region.centre.y), numberList(region.bases)});
    }
    return table;
}

CsvTable chokesTable(const MapFigures& figures) {
    CsvTable table{"chokes.csv",
                   {{"choke", "x", "y", "end1_x", "end1_y", "end2_x", "end2_y", "width", "region1",
                     "region2", "ramp", "closed_by_destructibles"}}};
    for (const mapvane::Choke& choke : figures.chokes) {
        // Values follow the header by position: ends[0] and regions[0] fill the columns numbered
        // 1, ends[1] and regions[1] those numbered 2. The last column holds 1 or 0, where the
        // yes-or-no column of bases.csv holds "yes" or "no".
        table.rows.push_back({number(choke.number), decimal(choke.centre.x),
                              decimal(choke.centre.y), decimal(choke.ends[0].x),
                              decimal(choke.ends[0].y), decimal(choke.ends[1].x),
                              decimal(choke.ends[1].y), decimal(choke.width),
                              number(choke.regions[0]), number(choke.regions[1]),
                              csvReference(choke.ramp), choke.closedByDestructibles ? "1" : "0"});
    }
    return table;
}

CsvTable rampsTable(const MapFigures& figures) {
    CsvTable table{"ramps.csv",
                   {{"ramp", "cells", "top_x", "top_y", "bottom_x", "bottom_y", "top_level",
                     "bottom_level", "width", "region_above", "region_below"}}};
    for (const mapvane::Ramp& ramp : figures.ramps) {
        // The top comes before the bottom in points and levels, and above before below in regions,
        // so both halves of a ramp read in the same direction.
        table.rows.push_back({number(ramp.number), number(ramp.cells), decimal(ramp.top.x),
                              decimal(ramp.top.y), decimal(ramp.bottom.x), decimal(ramp.bottom.y),
                              number(ramp.topLevel), number(ramp.bottomLevel), decimal(ramp.width),
                              csvReference(ramp.regionAbove), csvReference(ramp.regionBelow)});
    }
    return table;
}

}  // namespace

std::vector<CsvTable> structureCsvTables(const MapFigures& figures) {
    return {regionsTable(figures), chokesTable(figures), rampsTable(figures)};
}

}  // namespace mapvane_internal
