// Analyses at once in one process: eight ladder maps analysed by the entry point in
// eight threads, against the same eight one after another on one thread, in turns
// within one run. Prints the medians, the speed-up (one after another / at once) and
// its bound with cores to spare: one after another / the longest map alone.
// The machine's other load moves the figures: run it on an otherwise idle machine.
//
// Usage: concurrent_analyses_bench [repetitions [maps-folder]]
// The settings are the repository's data/ folder, read once before the timings.
// Loading writes temporary files into the working directory, so the program works in
// a fresh temporary one.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_arguments.h"
#include "bench_support.h"
#include "job/analyse_map.h"
#include "model/log.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kMaps[] = {"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE", "AbyssalReefLE",
                             "AcidPlantLE", "BlueshiftLE",   "EastwatchLE",   "DefendersLandingLE"};

bool analysedQuietly(const std::string& path, const AnalysisSettings& settings) {
    const QuietProgress quiet;
    return analyseMap(path, settings).map != nullptr;
}

// Each map's own time goes to `each`, one entry per map.
bool oneAfterAnother(const std::vector<std::string>& paths, const AnalysisSettings& settings,
                     std::vector<std::vector<double>>& each) {
    bool all = true;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        each[i].push_back(secondsOf([&] { all = analysedQuietly(paths[i], settings) && all; }));
    }
    return all;
}

bool allAtOnce(const std::vector<std::string>& paths, const AnalysisSettings& settings) {
    std::vector<char> analysed(paths.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        threads.emplace_back([&, i] { analysed[i] = analysedQuietly(paths[i], settings); });
    }
    for (std::thread& thread : threads) thread.join();
    return std::all_of(analysed.begin(), analysed.end(), [](char ok) { return ok != 0; });
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 7, {MAPVANE_MAPS_DIR});
    const std::string workingDirectory = benchWorkingDirectory();
    if (workingDirectory.empty()) return 1;
    std::vector<std::string> paths;
    for (const char* name : kMaps) paths.push_back(arguments.folders[0] + "/" + name + ".SC2Map");
    const AnalysisSettings settings{MAPVANE_SOURCE_DIR "/data"};
    FILE* out = reportStream();
    settingsFor(settings);  // read before the timings
    std::vector<double> sequential;
    std::vector<double> concurrent;
    std::vector<std::vector<double>> each(paths.size());
    bool ok = true;
    for (int i = 0; i < arguments.count && ok; ++i) {
        // In turns which goes first, so that neither always finds the caches warm.
        const bool sequentialFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == sequentialFirst) {
                sequential.push_back(
                    secondsOf([&] { ok = oneAfterAnother(paths, settings, each) && ok; }));
            } else {
                concurrent.push_back(secondsOf([&] { ok = allAtOnce(paths, settings) && ok; }));
            }
        }
    }
    rmdir(workingDirectory.c_str());
    if (!ok) {
        std::fprintf(out, "a map of %s could not be analysed\n", arguments.folders[0].c_str());
        return 1;
    }
    const double apart = medianOf(sequential) * 1000.0;
    const double together = medianOf(concurrent) * 1000.0;
    double longest = 0.0;
    for (const std::vector<double>& times : each) longest = std::max(longest, medianOf(times));
    longest *= 1000.0;
    std::fprintf(out, "%zu maps, median of %d repetitions, %u hardware threads\n", paths.size(),
                 arguments.count, std::thread::hardware_concurrency());
    std::fprintf(out, "%-28s %10.1f ms\n", "one after another, 1 thread", apart);
    std::fprintf(out, "%-28s %10.1f ms\n", "at once, one thread per map", together);
    std::fprintf(out, "%-28s %10.1f ms\n", "longest map alone", longest);
    std::fprintf(out, "%-28s %10.2f\n", "speed-up", apart / together);
    std::fprintf(out, "%-28s %10.2f\n", "at most (apart / longest)", apart / longest);
    return 0;
}
