// Times the batch over a pool of 100 maps, the shared real maps copied until there
// are 100, with the default outputs and with every output on: maps per second with
// one worker and with one per core, measured in the same run. The floor of the
// parallel run is perfect scaling of the one-worker run: its efficiency per core is
// (maps/s at -j N) / (N x maps/s at -j 1).
//
// Usage: batch_bench [jobs [maps-folder]]   (jobs: the parallel run's -j, default the
// cores this process may run on)
// The program runs as a user runs it, in a fresh temporary working directory that
// holds the shipped footprints and an output.txt naming the outputs. The variable
// MAPVANE_BENCH_PROGRAM names another program to time (an older build, say).

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_arguments.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPoolSize = 100;

struct OutputSet {
    const char* name;
    const char* outputFile;  // output.txt
};

// The defaults are the four options on without an output.txt.
const OutputSet kOutputSets[] = {
    {"default outputs",
     "path = pool-output\nrenderShortest\nrenderSummary\nwriteCSVpermap\nwriteCSVaggr\n"},
    {"every output",
     "path = pool-output\nrenderTerrain\nrenderPathing\nrenderBases\nrenderOpenness\n"
     "renderShortest\nrenderInfluence\nrenderInfluenceHeatMap\nrenderStructure\n"
     "renderSummary\nwriteCSVpermap\nwriteCSVaggr\nwriteJSONpermap\nwriteGridsPerMap\n"},
};

const char* program() {
    const char* named = std::getenv("MAPVANE_BENCH_PROGRAM");
    return named != nullptr && *named != '\0' ? named : MAPVANE_PROGRAM;
}

int usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return std::max(1, CPU_COUNT(&cores));
}

// The shared maps, copied in turn until the pool holds kPoolSize maps.
int makePool(const fs::path& source, const fs::path& pool) {
    std::vector<fs::path> maps;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (entry.path().extension() == ".SC2Map") maps.push_back(entry.path());
    }
    std::sort(maps.begin(), maps.end());
    if (maps.empty()) return 0;
    fs::create_directories(pool);
    for (int i = 0; i < kPoolSize; ++i) {
        const fs::path& map = maps[static_cast<std::size_t>(i) % maps.size()];
        const std::string name =
            "copy" + std::to_string(i / maps.size()) + "-" + map.filename().string();
        fs::copy_file(map, pool / name, fs::copy_options::overwrite_existing);
    }
    return kPoolSize;
}

// Runs the batch with -j jobs in the working directory; its wall time in seconds, or
// a negative value when it did not succeed. Its lines go to /dev/null.
double timeBatch(const fs::path& workingDirectory, int jobs) {
    fs::remove_all(workingDirectory / "pool-output");
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);  // or the child writes it once more
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(126);
        const std::string jobsText = std::to_string(jobs);
        execl(program(), program(), "--batch", "-j", jobsText.c_str(), "pool",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1.0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

}  // namespace

// One output set at -j 1 and -j jobs: its lines; false when a run failed.
bool timeOutputSet(const fs::path& work, const OutputSet& set, int jobs) {
    std::ofstream(work / "output.txt") << set.outputFile;
    const double serial = timeBatch(work, 1);
    const double parallel = timeBatch(work, jobs);
    if (serial < 0.0 || parallel < 0.0) {
        std::fprintf(stderr, "a batch run failed\n");
        return false;
    }
    const double speedUp = serial / parallel;
    std::printf("%-16s %5d %9.2f %9.2f %9.1f %9.2f\n", set.name, 1, serial, kPoolSize / serial,
                1000.0 * serial / kPoolSize, 1.0);
    std::printf("%-16s %5d %9.2f %9.2f %9.1f %9.2f\n", set.name, jobs, parallel,
                kPoolSize / parallel, 1000.0 * parallel / kPoolSize, speedUp);
    std::printf(
        "%s: efficiency per core %.2f against perfect scaling of -j 1 (target at least "
        "0.80)\n",
        set.name, speedUp / static_cast<double>(jobs));
    return true;
}

int main(int argc, char** argv) {
    const int cores = usableCores();
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[jobs [maps-folder]]", cores, {MAPVANE_MAPS_DIR});
    const int jobs = arguments.count;
    const fs::path maps = arguments.folders[0];
    char pattern[] = "/tmp/mapvane-batch-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary working directory\n");
        return 1;
    }
    const fs::path work(pattern);
    fs::copy_file(fs::path(MAPVANE_SOURCE_DIR) / "data" / "footprints.txt",
                  work / "footprints.txt");
    if (makePool(fs::absolute(maps), work / "pool") == 0) {
        std::fprintf(stderr, "no maps in %s\n", maps.c_str());
        fs::remove_all(work);
        return 1;
    }
    std::printf("%d maps (the maps of %s in turn), %d cores usable, program %s\n", kPoolSize,
                maps.c_str(), cores, program());
    std::printf("%-16s %5s %9s %9s %9s %9s\n", "outputs", "jobs", "seconds", "maps/s", "ms/map",
                "speed-up");
    bool timed = true;
    for (const OutputSet& set : kOutputSets) timed = timed && timeOutputSet(work, set, jobs);
    fs::remove_all(work);
    return timed ? 0 : 1;
}
