/*
 * Turns one map's figures into text: four per-map CSV tables and the map's row in a batch's
 * aggregate file. Each table function starts with its header as row 0 and appends rows below it;
 * writeCsvTable joins the rows into one text and hands it to replaceFile. The aggregate row takes
 * two steps: aggregateFigures makes the middle columns, and aggregateFields puts a record's own
 * fields around them. Headers and rows match by position alone, so a new column must go in at the
 * same place in both.
 */
#include "job/map_tables.h"

#include <cstdio>
#include <iterator>

#include "job/csv_text.h"
#include "model/atomic_file.h"

namespace mapvane_internal {

namespace {

// Positions and distances as the report prints them; amounts whole.
std::string decimal(float value) { return csvNumber(value, 1); }
// Cuts the fraction off rather than rounding it: 1799.9 becomes "1799". The value must be finite
// and fit a long long, or the cast is undefined.
std::string whole(float value) { return std::to_string(static_cast<long long>(value)); }
std::string number(int value) { return std::to_string(value); }

// The clock name of a base's owner; empty for none.
std::string ownerOf(const MapFigures& figures, int baseNumber) {
    // Base numbers count from 1 and follow the order of the list, so base 1 is bases[0]. The
    // number must lie between 1 and bases.size(): the index is not checked, and 0 would wrap round
    // to a huge one.
    return figures.bases[static_cast<std::size_t>(baseNumber - 1)].owner;
}

CsvTable basesTable(const MapFigures& figures) {
    CsvTable table{"bases.csv",
                   {{"base", "x", "y", "resources", "minerals", "gas", "owner", "role",
                     "town_hall_x", "town_hall_y", "blocked_by_destructibles"}}};
    for (const mapvane::Base& base : figures.bases) {
        // A base without a town-hall spot gets two empty fields in place of the coordinates, which
        // keeps the last column where the header has it.
        table.rows.push_back(
            {number(base.number), decimal(base.position.x), decimal(base.position.y),
             number(static_cast<int>(base.resources.size())), whole(base.minerals), whole(base.gas),
             base.owner, base.role, base.townHall ? decimal(base.townHall->x) : "",
             base.townHall ? decimal(base.townHall->y) : "", base.blockedBy ? "yes" : "no"});
    }
    return table;
}

// Has a row for each resource, not for each base: a base with eight resources gives eight rows
// that share its number, and a base with none gives no row.
CsvTable resourcesTable(const MapFigures& figures) {
    CsvTable table{"resources.csv", {{"base", "kind", "x", "y", "amount"}}};
    for (const mapvane::Base& base : figures.bases) {
        for (const mapvane::Resource& resource : base.resources) {
            table.rows.push_back({number(base.number), resource.kind, decimal(resource.position.x),
                                  decimal(resource.position.y), whole(resource.amount)});
        }
    }
    return table;
}

CsvTable startLocationsTable(const MapFigures& figures) {
    CsvTable table{"start-locations.csv",
                   {{"start_location", "clock", "x", "y", "choke_x", "choke_y", "main_base",
                     "natural_base", "third_base", "space_in_main", "ccs_in_main"}}};
    for (const mapvane::StartLocation& start : figures.startLocations) {
        const std::optional<mapvane::Point>& choke = start.mainChoke;
        // Without a main choke both its fields stay empty; a 0.0 there would read as a real
        // position.
        table.rows.push_back({start.label, number(start.clockNumber), decimal(start.position.x),
                              decimal(start.position.y), choke ? decimal(choke->x) : "",
                              choke ? decimal(choke->y) : "", csvReference(start.mainBase),
                              csvReference(start.naturalBase), csvReference(start.thirdBase),
                              number(start.spaceInMain), number(start.commandCentresInMain)});
    }
    return table;
}

// The columns of a pair's distances (mapvane::Distances), in pairs.csv and twice in each
// aggregate row; the hall-to-hall columns are the first six, at Normal speed.
const char* const kDistanceColumns[] = {"air",
                                        "ground",
                                        "cliff",
                                        "overlord_s",
                                        "probe_s",
                                        "reaper_s",
                                        "overlord_s_faster",
                                        "probe_s_faster",
                                        "reaper_s_faster"};
// Taken from the array, so a name added there widens every header that uses the full set.
// distanceFields must then gain its value at the same position.
constexpr std::size_t kDistanceFieldCount = std::size(kDistanceColumns);
// Counts from the front of the list, for names and values alike, so the first six entries of both
// must stay the hall-to-hall ones.
constexpr std::size_t kHallFieldCount = 6;

// The order must be that of kDistanceColumns. A swap here would still build and would put figures
// under the wrong names.
std::vector<std::string> distanceFields(const mapvane::Distances& figures) {
    return {decimal(figures.air),
            decimal(figures.ground),
            decimal(figures.cliff),
            decimal(figures.overlordSeconds),
            decimal(figures.probeSeconds),
            decimal(figures.reaperSeconds),
            decimal(figures.overlordSecondsFaster),
            decimal(figures.probeSecondsFaster),
            decimal(figures.reaperSecondsFaster)};
}

// `count` distance columns or fields, `prefix` before each column's name.
void appendColumns(std::vector<std::string>& header, const std::string& prefix, std::size_t count) {
    // The prefix "hall_" with a count of 6 gives hall_air up to hall_reaper_s. The count must not
    // exceed kDistanceFieldCount, as the array is read without a check.
    for (std::size_t i = 0; i < count; ++i) header.push_back(prefix + kDistanceColumns[i]);
}

// The row grows by exactly `count` fields, with or without figures, so whatever is appended
// afterwards stays under its own column.
void appendFields(std::vector<std::string>& row, const mapvane::Distances* figures,
                  std::size_t count) {
    if (!figures) {
        row.insert(row.end(), count, "");
        return;
    }
    const std::vector<std::string> fields = distanceFields(*figures);
    row.insert(row.end(), fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
}

// The header has 5 + 9 + 6 = 20 columns: the pair itself, its distances, then the hall-to-hall
// ones. The row is put together in the same three steps.
CsvTable pairsTable(const MapFigures& figures) {
    CsvTable table{"pairs.csv", {{"kind", "from", "to", "from_base", "to_base"}}};
    appendColumns(table.rows[0], "", kDistanceFieldCount);
    appendColumns(table.rows[0], "hall_", kHallFieldCount);
    for (const mapvane::Pair& pair : figures.pairs) {
        std::vector<std::string> row = {pair.kind, ownerOf(figures, pair.firstBase),
                                        ownerOf(figures, pair.secondBase), number(pair.firstBase),
                                        number(pair.secondBase)};
        appendFields(row, &pair.distances, kDistanceFieldCount);
        // Empty when either base has no town-hall spot.
        appendFields(row, pair.hallToHall ? &*pair.hallToHall : nullptr, kHallFieldCount);
        table.rows.push_back(row);
    }
    return table;
}

// The aggregate row's closest pair of each kind.
const char* const kAggregatePairKinds[] = {kMainKind, kNaturalKind};

}  // namespace

// Builds all four tables in memory and touches no file; each still has to go through
// writeCsvTable.
std::vector<CsvTable> mapCsvTables(const MapFigures& figures) {
    return {basesTable(figures), resourcesTable(figures), startLocationsTable(figures),
            pairsTable(figures)};
}

bool writeCsvTable(const CsvTable& table, int folder, std::string& error) {
    // The whole table becomes one string first, so replaceFile gets the complete contents in a
    // single call. On success `error` keeps whatever it held before.
    std::string text;
    for (const std::vector<std::string>& row : table.rows) text += csvRecord(row);
    std::string reason;
    if (replaceFile(FileTarget{folder, table.fileName, false}, text, reason)) return true;
    error = "could not write " + table.fileName + ": " + reason;
    return false;
}

// With two kinds of pair this makes 10 + 2 + 2 * 9 + 1 = 31 columns.
std::vector<std::string> aggregateHeader() {
    std::vector<std::string> header = {"map",
                                       "file",
                                       "folder",
                                       "playable_width",
                                       "playable_height",
                                       "start_locations",
                                       "bases",
                                       "total_minerals",
                                       "total_gas",
                                       "average_openness"};
    // Both pair counts come before either group of distances. aggregateFigures runs the same two
    // loops in the same order, so the two functions must change together.
    for (const char* kind : kAggregatePairKinds) header.push_back(std::string(kind) + "_pairs");
    for (const char* kind : kAggregatePairKinds)
        appendColumns(header, std::string(kind) + "_", kDistanceFieldCount);
    header.push_back("status");
    return header;
}

// The four left out are map, file, folder and status: 31 - 4 = 27. Counting from the header lets a
// new figure column be picked up by itself, while a new column outside the figures needs the 4
// changed.
std::size_t aggregateFigureCount() { return aggregateHeader().size() - 4; }

std::vector<std::string> aggregateFigures(const MapFigures& figures) {
    const mapvane::Summary& summary = figures.summary;
    // These seven stand in the header's order from playable_width to average_openness. The
    // openness keeps six decimals, where distances have one.
    std::vector<std::string> row = {number(summary.playableWidth),
                                    number(summary.playableHeight),
                                    number(static_cast<int>(figures.startLocations.size())),
                                    number(static_cast<int>(figures.bases.size())),
                                    whole(summary.totalMinerals),
                                    whole(summary.totalGas),
                                    csvNumber(summary.averageOpenness, 6)};
    for (const char* kind : kAggregatePairKinds) row.push_back(number(pairCount(figures, kind)));
    for (const char* kind : kAggregatePairKinds) {
        // A null pair leaves its nine distance fields empty, so the next kind's columns do not
        // move up.
        const mapvane::Pair* closest = closestPair(figures, kind);
        appendFields(row, closest ? &closest->distances : nullptr, kDistanceFieldCount);
    }
    return row;
}

std::vector<std::string> aggregateFields(const AggregateRecord& record) {
    std::vector<std::string> fields = {record.map, record.file, record.folder};
    if (record.figures.empty()) {
        // A record without figures gets 27 empty fields, so its status still lands in the last
        // column.
        fields.insert(fields.end(), aggregateFigureCount(), "");
    } else {
        // Copied as they are, with no check on their number: a list that is not empty must hold
        // aggregateFigureCount() fields, or the status moves to another column.
        fields.insert(fields.end(), record.figures.begin(), record.figures.end());
    }
    fields.push_back(record.status);
    return fields;
}

}  // namespace mapvane_internal
