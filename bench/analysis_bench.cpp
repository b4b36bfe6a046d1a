// Times the analysis of the ladder maps pass by pass and sets it against a plain
// breadth-first baseline: as many breadth-first searches, over the same layers and
// from the same sources, as the analysis made shortest-path runs (full and route
// runs, bounded ones, distances-only ones: columns full, bound, dist). A baseline
// search for a run that stopped short (at a radius or at its targets) stops as soon
// as it has expanded as many nodes as that run settled, so that the floor does the
// same amount of work.
//
// Usage: analysis_bench [repetitions [settings-folder [maps-folder]]]
// Every repetition analyses a fresh map; the figures are medians. Each map runs in
// a child process so that its peak memory is its own. Loading writes temporary
// files into the working directory, so the program works in a fresh temporary one.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "bench_arguments.h"
#include "bench_support.h"
#include "config/configuration.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"LeyLinesAIE",   "MagannathaAIE",  "PersephoneAIE",
                                   "AbyssalReefLE", "AcidPlantLE",    "BackwaterLE",
                                   "BlueshiftLE",   "CactusValleyLE", "DefendersLandingLE",
                                   "EastwatchLE",   "FrostLE",        "HonorgroundsLE"};

// Wall time of the load and of each pass of the pass table, in seconds.
struct StageTimes {
    double load = 0;
    std::array<double, kAnalysisPasses.size()> pass{};
    double baseline = 0;
    int fullRuns = 0, boundedRuns = 0, distanceRuns = 0;
    double passes() const { return std::accumulate(pass.begin(), pass.end(), 0.0); }
};

struct SearchSource {
    int layer;
    int nodeIndex;
    std::size_t nodeLimit;  // nodes the run settled; the layer's size for a full run
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run taken only as far as its routes' ends settled the nodes it gave distances.
std::size_t settledNodes(const SourcePaths& run) {
    if (run.complete) return run.distances.size();
    return static_cast<std::size_t>(std::count_if(run.distances.begin(), run.distances.end(),
                                                  [](float d) { return d < unreachedDistance; }));
}

std::vector<SearchSource> searchSources(const PathSearch& search, StageTimes& times) {
    std::vector<SearchSource> sources;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const auto& full = search.fullRuns[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (full[i]) {
                sources.push_back({layer, static_cast<int>(i), settledNodes(*full[i])});
                ++times.fullRuns;
            }
        }
        const auto& bounded = search.boundedRuns[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < bounded.size(); ++i) {
            if (bounded[i].radius > 0.0f) {
                sources.push_back({layer, static_cast<int>(i), bounded[i].nodeIndices.size()});
                ++times.boundedRuns;
            }
        }
        const auto& distances = search.distanceRuns[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < distances.size(); ++i) {
            if (distances[i]) {
                sources.push_back({layer, static_cast<int>(i), distances[i]->settledCount});
                ++times.distanceRuns;
            }
        }
    }
    return sources;
}

// The baseline search: the nodes reachable from the source, by links, in rings,
// expanding at most nodeLimit of them.
int breadthFirstReach(const LayerLinks& links, std::size_t nodeCount, int source,
                      std::size_t nodeLimit) {
    std::vector<char> seen(nodeCount, 0);
    std::vector<int> queue;
    queue.reserve(nodeCount);
    queue.push_back(source);
    seen[static_cast<std::size_t>(source)] = 1;
    for (std::size_t head = 0; head < queue.size() && head < nodeLimit; ++head) {
        const PathNode& node = links.nodes[static_cast<std::size_t>(queue[head])];
        const int cell = cellOf(links, node);
        for (unsigned bits = node.links; bits != 0; bits &= bits - 1) {
            const int next = linkedIndex(links, cell, __builtin_ctz(bits));
            if (seen[static_cast<std::size_t>(next)]) continue;
            seen[static_cast<std::size_t>(next)] = 1;
            queue.push_back(next);
        }
    }
    return static_cast<int>(queue.size());
}

double timeBaseline(const MapAnalysis& map, const std::vector<SearchSource>& sources) {
    long reached = 0;
    const double seconds = secondsOf([&] {
        for (const SearchSource& s : sources) {
            reached += breadthFirstReach(layerLinks(map, s.layer),
                                         map.layerNodes[static_cast<std::size_t>(s.layer)].size(),
                                         s.nodeIndex, s.nodeLimit);
        }
    });
    if (reached < 0) std::abort();  // keeps the searches from being optimised away
    return seconds;
}

bool analyseOnce(const std::shared_ptr<const Configuration>& settings,
                 const std::string& mapsFolder, const std::string& name, StageTimes& times) {
    auto map = std::make_unique<MapAnalysis>(mapsFolder + "/", name, name + ".SC2Map", settings);
    int loaded = 0;
    times.load = secondsOf([&] { loaded = loadMap(*map); });
    if (loaded < 0) return false;
    // One search for the passes, as runAnalysisPasses makes it.
    PathSearch search(*map);
    for (std::size_t i = 0; i < kAnalysisPasses.size(); ++i) {
        times.pass[i] = secondsOf([&] { kAnalysisPasses[i].run(*map, search); });
    }
    times.baseline = timeBaseline(*map, searchSources(search, times));
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

StageTimes medianTimes(const std::vector<StageTimes>& runs) {
    auto of = [&](const std::function<double(const StageTimes&)>& field) {
        std::vector<double> values;
        for (const StageTimes& run : runs) values.push_back(field(run));
        return median(values);
    };
    StageTimes m;
    m.load = of([](const StageTimes& t) { return t.load; });
    for (std::size_t i = 0; i < m.pass.size(); ++i) {
        m.pass[i] = of([i](const StageTimes& t) { return t.pass[i]; });
    }
    m.baseline = of([](const StageTimes& t) { return t.baseline; });
    m.fullRuns = runs.front().fullRuns;
    m.boundedRuns = runs.front().boundedRuns;
    m.distanceRuns = runs.front().distanceRuns;
    return m;
}

// The regions, ramps and chokes, and each main's ramp.
bool isStructurePass(const AnalysisPass& pass) {
    return std::strcmp(pass.name, "struct") == 0 || std::strcmp(pass.name, "ramps") == 0;
}

// A column per pass of the table, named as the table names it.
void printHeader(FILE* out) {
    std::fprintf(out, "%-18s %7s", "map", "load");
    for (const AnalysisPass& pass : kAnalysisPasses) std::fprintf(out, " %7s", pass.name);
    std::fprintf(out, " %7s %7s %5s %5s %5s %8s %6s %6s %6s %7s\n", "passes", "total", "full",
                 "bound", "dist", "bfs", "pas/bf", "tot/bf", "tot/-s", "peakMB");
}

void printRow(FILE* out, const std::string& name, const StageTimes& t, double peakMegabytes) {
    auto ms = [](double seconds) { return seconds * 1000.0; };
    // tot/-s: the whole analysis against the same run without the structure passes.
    double structure = 0;
    for (std::size_t i = 0; i < kAnalysisPasses.size(); ++i) {
        if (isStructurePass(kAnalysisPasses[i])) structure += t.pass[i];
    }
    const double total = t.load + t.passes();
    std::fprintf(out, "%-18s %7.2f", name.c_str(), ms(t.load));
    for (double seconds : t.pass) std::fprintf(out, " %7.2f", ms(seconds));
    std::fprintf(out, " %7.2f %7.2f %5d %5d %5d %8.2f %6.2f %6.2f %6.3f %7.1f\n", ms(t.passes()),
                 ms(total), t.fullRuns, t.boundedRuns, t.distanceRuns, ms(t.baseline),
                 t.passes() / t.baseline, total / t.baseline, total / (total - structure),
                 peakMegabytes);
    std::fflush(out);
}

// Every repetition after the first loads the same map again and says the same; the
// first repetition's messages are kept.
void silenceStandardError() {
    std::fflush(stderr);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0) return;
    dup2(devNull, STDERR_FILENO);
    close(devNull);
}

// Child process: the repetitions of one map, the median row, exit status 0 on success.
int benchmarkMap(FILE* out, const std::shared_ptr<const Configuration>& settings,
                 const std::string& mapsFolder, const std::string& name, int repetitions) {
    std::vector<StageTimes> runs;
    for (int i = 0; i < repetitions; ++i) {
        if (i == 1) silenceStandardError();
        StageTimes times;
        if (!analyseOnce(settings, mapsFolder, name, times)) {
            std::fprintf(out, "%-14s could not be loaded from %s\n", name.c_str(),
                         mapsFolder.c_str());
            return 1;
        }
        runs.push_back(times);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    printRow(out, name, medianTimes(runs), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

int runInChild(FILE* out, const std::shared_ptr<const Configuration>& settings,
               const std::string& mapsFolder, const std::string& name, int repetitions) {
    // Unflushed text would be written once more by the child.
    std::fflush(out);
    const pid_t child = fork();
    if (child == 0) std::_Exit(benchmarkMap(out, settings, mapsFolder, name, repetitions));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [settings-folder [maps-folder]]]", 7,
                           {MAPVANE_SOURCE_DIR "/data", MAPVANE_MAPS_DIR});
    const int repetitions = arguments.count;
    const std::string settings = arguments.folders[0];
    const std::string mapsFolder = arguments.folders[1];
    const std::string workingDirectory = benchWorkingDirectory();
    if (workingDirectory.empty()) return 1;
    const std::shared_ptr<const Configuration> loaded = benchSettings(settings);

    FILE* out = reportStream();
    std::fprintf(out, "median of %d repetitions, milliseconds; settings %s\n", repetitions,
                 settings.c_str());
    printHeader(out);
    int failures = 0;
    for (const char* name : kLadderMaps)
        failures += runInChild(out, loaded, mapsFolder, name, repetitions);
    rmdir(workingDirectory.c_str());
    return failures == 0 ? 0 : 1;
}
