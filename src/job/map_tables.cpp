#include "job/map_tables.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "job/csv_text.h"

namespace {

// Positions and distances as the report prints them; amounts whole.
std::string decimal(float value) { return csvNumber(value, 1); }
std::string whole(float value) { return std::to_string(static_cast<long long>(value)); }
std::string number(int value) { return std::to_string(value); }
std::string baseReference(int number) { return number == 0 ? "" : std::to_string(number); }

CsvTable basesTable(const MapFigures& figures) {
    CsvTable table{"bases.csv",
                   {{"base", "x", "y", "resources", "minerals", "gas", "owner", "role",
                     "town_hall_x", "town_hall_y", "blocked_by_destructibles"}}};
    for (const BaseFigures& base : figures.bases) {
        table.rows.push_back({number(base.number), decimal(base.x), decimal(base.y),
                              number(static_cast<int>(base.resources.size())), whole(base.minerals),
                              whole(base.gas), base.owner, base.role,
                              base.hasTownHall ? decimal(base.townHallX) : "",
                              base.hasTownHall ? decimal(base.townHallY) : "",
                              base.blockedByCells > 0 ? "yes" : "no"});
    }
    return table;
}

CsvTable resourcesTable(const MapFigures& figures) {
    CsvTable table{"resources.csv", {{"base", "kind", "x", "y", "amount"}}};
    for (const BaseFigures& base : figures.bases) {
        for (const ResourceFigures& resource : base.resources) {
            table.rows.push_back({number(base.number), resource.kind, decimal(resource.x),
                                  decimal(resource.y), whole(resource.amount)});
        }
    }
    return table;
}

CsvTable startLocationsTable(const MapFigures& figures) {
    CsvTable table{"start-locations.csv",
                   {{"start_location", "clock", "x", "y", "choke_x", "choke_y", "main_base",
                     "natural_base", "third_base", "space_in_main", "ccs_in_main"}}};
    for (const StartFigures& start : figures.startLocations) {
        table.rows.push_back({start.label, number(start.clockNumber), decimal(start.x),
                              decimal(start.y), start.hasChoke ? decimal(start.chokeX) : "",
                              start.hasChoke ? decimal(start.chokeY) : "",
                              baseReference(start.mainBase), baseReference(start.naturalBase),
                              baseReference(start.thirdBase), number(start.spaceInMain),
                              number(start.commandCentresInMain)});
    }
    return table;
}

// The figures of one pair, in pairs.csv and twice in each aggregate row.
constexpr int kPairFieldCount = 9;

std::vector<std::string> pairFields(const PairRow& pair) {
    return {decimal(pair.air),
            decimal(pair.ground),
            decimal(pair.cliff),
            decimal(pair.overlordSeconds),
            decimal(pair.probeSeconds),
            decimal(pair.reaperSeconds),
            decimal(pair.overlordSecondsFaster),
            decimal(pair.probeSecondsFaster),
            decimal(pair.reaperSecondsFaster)};
}

// The hall-to-hall figures, empty fields when either base has no spot.
std::vector<std::string> hallFields(const PairRow& pair) {
    if (!pair.hasHallToHall) return std::vector<std::string>(6, "");
    const DistanceFigures& hall = pair.hallToHall;
    return {decimal(hall.air),          decimal(hall.ground),
            decimal(hall.cliff),        decimal(hall.overlordSeconds),
            decimal(hall.probeSeconds), decimal(hall.reaperSeconds)};
}

CsvTable pairsTable(const MapFigures& figures) {
    CsvTable table{"pairs.csv",
                   {{"kind",
                     "from",
                     "to",
                     "from_base",
                     "to_base",
                     "air",
                     "ground",
                     "cliff",
                     "overlord_s",
                     "probe_s",
                     "reaper_s",
                     "overlord_s_faster",
                     "probe_s_faster",
                     "reaper_s_faster",
                     "hall_air",
                     "hall_ground",
                     "hall_cliff",
                     "hall_overlord_s",
                     "hall_probe_s",
                     "hall_reaper_s"}}};
    for (const PairRow& pair : figures.pairs) {
        std::vector<std::string> row = {pair.kind, pair.firstOwner, pair.secondOwner,
                                        number(pair.firstBase), number(pair.secondBase)};
        for (std::string& field : pairFields(pair)) row.push_back(field);
        for (std::string& field : hallFields(pair)) row.push_back(field);
        table.rows.push_back(row);
    }
    return table;
}

void appendPair(std::vector<std::string>& row, const PairRow* pair) {
    if (!pair) {
        row.insert(row.end(), kPairFieldCount, "");
        return;
    }
    for (std::string& field : pairFields(*pair)) row.push_back(field);
}

int pairCount(const MapFigures& figures, const char* kind) {
    int count = 0;
    for (const PairRow& pair : figures.pairs) count += pair.kind == kind ? 1 : 0;
    return count;
}

}  // namespace

std::vector<CsvTable> mapCsvTables(const MapFigures& figures) {
    return {basesTable(figures), resourcesTable(figures), startLocationsTable(figures),
            pairsTable(figures)};
}

bool writeCsvTable(const CsvTable& table, const std::string& folder, std::string& error) {
    const std::string path = (std::filesystem::path(folder) / table.fileName).string();
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::vector<std::string>& row : table.rows) file << csvRecord(row);
    file.close();
    if (!file) {
        error = "could not write " + table.fileName;
        if (errno != 0) error += std::string(": ") + std::strerror(errno);
        return false;
    }
    return true;
}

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
                                       "average_openness",
                                       "main_pairs",
                                       "natural_pairs"};
    for (const char* kind : {"main", "natural"}) {
        for (const char* figure : {"air", "ground", "cliff", "overlord_s", "probe_s", "reaper_s",
                                   "overlord_s_faster", "probe_s_faster", "reaper_s_faster"})
            header.push_back(std::string(kind) + "_" + figure);
    }
    header.push_back("status");
    return header;
}

std::size_t aggregateFigureCount() { return aggregateHeader().size() - 4; }

std::vector<std::string> aggregateFigures(const MapFigures& figures) {
    std::vector<std::string> row = {number(figures.playableWidth),
                                    number(figures.playableHeight),
                                    number(static_cast<int>(figures.startLocations.size())),
                                    number(static_cast<int>(figures.bases.size())),
                                    whole(figures.totalMinerals),
                                    whole(figures.totalGas),
                                    csvNumber(figures.averageOpenness, 6),
                                    number(pairCount(figures, "main")),
                                    number(pairCount(figures, "natural"))};
    appendPair(row, closestPair(figures, "main"));
    appendPair(row, closestPair(figures, "natural"));
    return row;
}

std::vector<std::string> aggregateFields(const AggregateRecord& record) {
    std::vector<std::string> fields = {record.map, record.file, record.folder};
    if (record.figures.empty()) {
        fields.insert(fields.end(), aggregateFigureCount(), "");
    } else {
        fields.insert(fields.end(), record.figures.begin(), record.figures.end());
    }
    fields.push_back(record.status);
    return fields;
}
