// The library's entry point against the headless run it replaced: for each ladder
// map, in turns within one process, (a) the bare run: a map loaded and the pass
// table run on it, with the base pairs, as the headless run did before the entry
// point, on the job's worker thread; (b) the entry point, analyseMap, on a worker
// as the window's job runs it, and (c) on the calling thread, as --analyze and the
// library run it. Prints the medians and their ratios to (a); the entry point should
// stay within 5 % of the bare run. Run it pinned to one core (taskset -c N): on a
// busy machine the figures move by more than that. On the calling thread, repeated
// maps meet the main thread's heap, which glibc gives back to the system between
// maps; a process analysing one map, as --analyze does, does not.
//
// Usage: entry_point_bench [repetitions [maps-folder]]
// The settings are the repository's data/ folder. Loading writes temporary files
// into the working directory, so the program works in a fresh temporary one.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/summary_figures.h"
#include "bench_arguments.h"
#include "bench_support.h"
#include "job/analyse_map.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE"};

bool bareRun(const std::string& folder, const std::string& name, const AnalysisSettings& settings) {
    bool analysed = false;
    boost::thread worker([&] {
        auto map = std::make_unique<MapAnalysis>(folder + "/", name, name + ".SC2Map",
                                                 settingsFor(settings));
        LogCapture loadMessages;  // the job kept the load's last lines for its reason
        if (loadMap(*map) < 0) return;
        runAnalysisPasses(*map);
        std::vector<Base*> bases;
        for (const auto& base : map->bases) bases.push_back(base.get());
        analysed = !basePairsOf(bases).mains.empty() || !map->bases.empty();
    });
    worker.join();
    return analysed;
}

bool entryPointRun(const std::string& path, const AnalysisSettings& settings) {
    return analyseMap(path, settings).map != nullptr;
}

// The same on a worker, as the window's job runs it.
bool entryPointOnWorker(const std::string& path, const AnalysisSettings& settings) {
    bool analysed = false;
    boost::thread worker([&] { analysed = entryPointRun(path, settings); });
    worker.join();
    return analysed;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 9, {MAPVANE_MAPS_DIR});
    const int repetitions = arguments.count;
    const std::string mapsFolder = arguments.folders[0];
    const std::string workingDirectory = freshWorkingDirectory();
    if (workingDirectory.empty()) {
        std::fprintf(stderr, "cannot make a temporary working directory\n");
        return 1;
    }
    const AnalysisSettings settings{MAPVANE_SOURCE_DIR "/data"};
    FILE* out = reportStream();
    settingsFor(settings);  // read before the timings
    std::fprintf(out, "median of %d repetitions, milliseconds; ratios to the bare run\n",
                 repetitions);
    std::fprintf(out, "%-14s %9s %14s %7s %14s %7s\n", "map", "bare run", "entry (worker)", "ratio",
                 "entry (caller)", "ratio");
    int failures = 0;
    for (const char* name : kLadderMaps) {
        const std::string path = mapsFolder + "/" + name + ".SC2Map";
        const std::vector<std::function<bool()>> variants = {
            [&] { return bareRun(mapsFolder, name, settings); },
            [&] { return entryPointOnWorker(path, settings); },
            [&] { return entryPointRun(path, settings); }};
        std::vector<std::vector<double>> seconds(variants.size());
        bool ok = true;
        for (int i = 0; i < repetitions && ok; ++i) {
            // In turns which goes first, so that none always finds the caches warm.
            for (std::size_t k = 0; k < variants.size(); ++k) {
                const std::size_t v = (k + static_cast<std::size_t>(i)) % variants.size();
                seconds[v].push_back(secondsOf([&] { ok = variants[v]() && ok; }));
            }
        }
        if (!ok) {
            std::fprintf(out, "%-14s could not be analysed from %s\n", name, mapsFolder.c_str());
            ++failures;
            continue;
        }
        const double bare = medianOf(seconds[0]) * 1000.0;
        const double worker = medianOf(seconds[1]) * 1000.0;
        const double caller = medianOf(seconds[2]) * 1000.0;
        std::fprintf(out, "%-14s %9.2f %14.2f %7.3f %14.2f %7.3f\n", name, bare, worker,
                     worker / bare, caller, caller / bare);
        std::fflush(out);
    }
    rmdir(workingDirectory.c_str());
    return failures == 0 ? 0 : 1;
}
