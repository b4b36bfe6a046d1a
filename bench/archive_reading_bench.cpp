// What reading the map archive in a process of its own costs per load: the files
// the load needs, read by the archive reader program over its pipe, against the
// same files read by the archive library in this process, in the same run. The
// readers on those files are timed too, and the load as a whole: the isolated read
// and the readers.
//
// Usage: archive_reading_bench [repetitions [maps-folder]]
// The reader is the one named by MAPVANE_ARCHIVE_READER, else the one just built.
// Figures are medians over the repetitions, reads alternating between the two ways.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_arguments.h"
#include "bench_support.h"
#include "config/configuration.h"
#include "loading/archive_reader_process.h"
#include "loading/map_archive.h"
#include "loading/mpq_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kMaps[] = {"MoveToBeacon", "LeyLinesAIE", "MagannathaAIE", "PersephoneAIE"};

// The readers on files already read, their progress lines sent away.
double loadMilliseconds(const std::string& path, const MapFiles& files,
                        const std::shared_ptr<const Configuration>& settings) {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const auto start = std::chrono::steady_clock::now();
    MapAnalysis map("", "bench", path, settings);
    loadFromMapFiles(map, files);
    const double taken =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    close(nowhere);
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 50, {MAPVANE_MAPS_DIR});
    const int repetitions = arguments.count;
    const std::string folder = arguments.folders[0];
    const auto settings = std::make_shared<const Configuration>();  // the built-in defaults
    const std::vector<std::string> names = mapFileNamesToRead(*settings);
    std::printf("Archive reading per load, median of %d (%zu internal names asked for)\n",
                repetitions, names.size());
    std::printf("%-16s %12s %12s %12s %8s %12s %12s\n", "map", "in-process", "isolated", "cost",
                "ratio", "readers", "load");
    bool allRead = true;
    for (const char* map : kMaps) {
        const std::string path = folder + "/" + map + ".SC2Map";
        std::vector<double> inProcess;
        std::vector<double> isolated;
        MapFiles files;
        for (int i = 0; i < repetitions; ++i) {
            inProcess.push_back(millisecondsOf(
                [&] {
                    MapFiles read;
                    return readMpqArchive(path, names, read);
                },
                allRead));
            isolated.push_back(millisecondsOf(
                [&] {
                    files = MapFiles{};
                    return readArchiveIsolated(path, names, files);
                },
                allRead));
        }
        const double plain = medianOf(inProcess);
        const double apart = medianOf(isolated);
        const double readers = loadMilliseconds(path, files, settings);
        std::printf("%-16s %9.3f ms %9.3f ms %9.3f ms %7.2fx %9.3f ms %9.3f ms\n", map, plain,
                    apart, apart - plain, apart / plain, readers, apart + readers);
    }
    std::printf(
        "ratio: the isolated read against the same read in process (the floor); load: the "
        "isolated read and the readers, target at most 8 ms\n");
    if (!allRead) std::printf("Some reads failed: are the maps at %s?\n", folder.c_str());
    return allRead ? 0 : 1;
}
