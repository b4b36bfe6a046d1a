#include "job/batch_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "job/analysis_job.h"
#include "job/analysis_json.h"
#include "job/analysis_report.h"
#include "job/map_figures.h"
#include "job/map_tables.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace {

constexpr const char* kJsonFileName = "figures.json";

bool wanted(const std::set<std::string>& outputs, const char* option) {
    return outputs.count(option) != 0;
}

// The child's standard output and error go to the report file of its work folder.
bool sendLogTo(const std::string& path) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
    return true;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool writeFileOutputs(const MapFigures& figures,
                      const std::set<std::string>& outputs, const std::string& folder,
                      std::string& reason) {
    if (wanted(outputs, "writeCSVpermap")) {
        for (const CsvTable& table : mapCsvTables(figures)) {
            if (!writeCsvTable(table, folder, reason)) return false;
        }
    }
    if (wanted(outputs, "writeJSONpermap")) {
        const std::string path = (std::filesystem::path(folder) / kJsonFileName).string();
        if (!writeAnalysisJson(figures, path, reason)) return false;
    }
    return true;
}

bool anyPictureWanted(const std::set<std::string>& outputs) {
    for (const std::string& option : outputs) {
        if (option.rfind("render", 0) == 0) return true;
    }
    return false;
}

ChildResult analyse(const std::string& mapPath, const std::string& folder,
                    const std::set<std::string>& outputs, const PictureWriter& writePictures) {
    ChildResult result;
    startAnalysis(mapPath.c_str());
    waitForAnalysis();
    MapAnalysis* map = analysisResults.currentMap.get();
    if (!map) {
        result.reason = mapSummary.failureReason.empty() ? "the map could not be loaded"
                                                         : mapSummary.failureReason;
        return result;
    }
    result.mapName = map->mapName;
    result.fileSafeName = map->fileSafeName;
    printLoadReport(*map);
    printAnalysisReport(*map);
    const MapFigures figures = collectMapFigures(*map);
    if (!writeFileOutputs(figures, outputs, folder, result.reason)) return result;
    if (writePictures && anyPictureWanted(outputs) &&
        !writePictures(*map, outputs, folder, result.reason)) {
        return result;
    }
    result.aggregateRow = aggregateRow(&figures, map->mapName, mapPath, "", "ok");
    result.analysed = true;
    return result;
}

}  // namespace

std::string childResultLine(const ChildResult& result) {
    const nlohmann::json line = {{"analysed", result.analysed},
                                 {"reason", result.reason},
                                 {"mapName", result.mapName},
                                 {"fileSafeName", result.fileSafeName},
                                 {"aggregateRow", result.aggregateRow}};
    // Names are raw bytes from the archive: invalid UTF-8 must not stop the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool parseChildResult(const std::string& text, ChildResult& result) {
    if (text.empty() || text.back() != '\n') return false;
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return false;
    try {
        result.analysed = line.at("analysed").get<bool>();
        result.reason = line.at("reason").get<std::string>();
        result.mapName = line.at("mapName").get<std::string>();
        result.fileSafeName = line.at("fileSafeName").get<std::string>();
        result.aggregateRow = line.at("aggregateRow").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

int analyseMapInChild(const std::string& mapPath, const std::string& workFolder,
                      const std::set<std::string>& outputs, const PictureWriter& writePictures,
                      int resultFd) {
    ChildResult result;
    std::error_code failure;
    std::filesystem::create_directories(workFolder, failure);
    const std::string report = (std::filesystem::path(workFolder) / kChildReportFileName).string();
    if (failure || !sendLogTo(report)) {
        result.reason = "could not make the work folder " + workFolder;
    } else {
        result = analyse(mapPath, workFolder, outputs, writePictures);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (!writeAll(resultFd, childResultLine(result))) return 1;
    return result.analysed ? 0 : 1;
}
