// One settings file from the fuzzer's bytes, read as start-up reads the settings
// directory. FUZZED_SETTINGS names the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Set once at initialisation and used again for every input.
std::string directory;

// Aborts on failure, since going on would run the input against an earlier input's file. Opening
// with "wb" already empties the file, so size 0 needs no write.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The process id keeps fuzzers running side by side out of one another's files.
    const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                       ("mapvane-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    directory = made.string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(settingsPath(directory, FUZZED_SETTINGS), data, size);
    // A new object for each input, so no setting carries over from the last one.
    Configuration configuration;
    loadFromDirectory(directory, true, configuration);
    return 0;
}
