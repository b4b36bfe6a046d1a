// Times the batch over a pool of 100 maps, the shared real maps copied until there
// are 100, with every output on: maps per second with one child at a time and with
// one per core, and the speed-up between the two, measured in the same run.
//
// Usage: batch_bench [jobs [maps-folder]]   (jobs: the parallel run's -j, default nproc)
// The program runs as a user runs it, in a fresh temporary working directory that
// holds the shipped footprints and an output.txt enabling every output.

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

const char* const kEveryOutput =
    "path = pool-output\nrenderTerrain\nrenderPathing\nrenderBases\nrenderOpenness\n"
    "renderShortest\nrenderInfluence\nrenderInfluenceHeatMap\nrenderSummary\nwriteCSVpermap\n"
    "writeCSVaggr\nwriteJSONpermap\n";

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
        execl(MAPVANE_PROGRAM, MAPVANE_PROGRAM, "--batch", "-j", jobsText.c_str(), "pool",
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

int main(int argc, char** argv) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const BenchArguments arguments = readBenchArguments(
        argc, argv, "[jobs [maps-folder]]", static_cast<int>(cores), {MAPVANE_MAPS_DIR});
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
    std::ofstream(work / "output.txt") << kEveryOutput;
    if (makePool(fs::absolute(maps), work / "pool") == 0) {
        std::fprintf(stderr, "no maps in %s\n", maps.c_str());
        return 1;
    }
    std::printf("%d maps (the maps of %s in turn), every output on, %u cores\n", kPoolSize,
                maps.c_str(), cores);
    std::printf("%-8s %9s %9s %9s\n", "jobs", "seconds", "maps/s", "speed-up");
    const double serial = timeBatch(work, 1);
    const double parallel = timeBatch(work, jobs);
    fs::remove_all(work);
    if (serial < 0.0 || parallel < 0.0) {
        std::fprintf(stderr, "a batch run failed\n");
        return 1;
    }
    std::printf("%-8d %9.2f %9.2f %9.2f\n", 1, serial, kPoolSize / serial, 1.0);
    std::printf("%-8d %9.2f %9.2f %9.2f\n", jobs, parallel, kPoolSize / parallel,
                serial / parallel);
    std::printf("speed-up per job used: %.2f (target at least 0.70)\n",
                serial / parallel / static_cast<double>(jobs));
    return 0;
}
