// One internal file of a map from the fuzzer's bytes, the rest of a small sound map
// around it, through the whole load: every reader and the footprint stamping run as
// they do on a map from outside. FUZZED_FILE names the file the bytes replace, with
// slashes for the backslashes of internal names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/configuration.h"
#include "fuzz_maps.h"
#include "loading/map_archive.h"
#include "loading/map_name.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

MapFiles soundMap;
std::string fuzzedName;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSettings();
    soundMap = mapFilesOf(makeFuzzBaseMap());
    fuzzedName = FUZZED_FILE;
    std::replace(fuzzedName.begin(), fuzzedName.end(), '/', '\\');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MapFiles files = soundMap;
    MapFile& fuzzed = files.files[fuzzedName];
    fuzzed.state = size == 0 ? MapFileState::EmptyOrInvalid : MapFileState::Present;
    fuzzed.bytes.assign(data, data + size);
    MapAnalysis map("/nowhere/", "fuzz", "fuzz.SC2Map", fuzzSettings());
    loadFromMapFiles(map, files);
    return 0;
}
