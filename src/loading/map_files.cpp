/*
 * Answers lookups in a map's gathered files: a file's state becomes a yes or no, or its bytes with
 * a 0 or -1 code.
 */
#include "loading/map_files.h"

#include "model/log.h"

namespace mapvane_internal {

bool hasMapFile(const MapFiles& files, const std::string& name) {
    const auto found = files.files.find(name);
    return found != files.files.end() && found->second.state != MapFileState::Absent;
}

int readMapFile(const MapFiles& files, const std::string& name, std::vector<std::uint8_t>& data) {
    const auto found = files.files.find(name);
    if (found == files.files.end()) return -1;
    const MapFile& file = found->second;
    switch (file.state) {
        case MapFileState::Absent:
            return -1;
        case MapFileState::Present:
            // Copied, so the record keeps its bytes for the next reader; on the failing paths data
            // keeps whatever the caller had in it.
            data = file.bytes;
            return 0;
        case MapFileState::EmptyOrInvalid:
            logWarning("%s is empty or invalid.\n", name.c_str());
            return -1;
        case MapFileState::ReadFailed:
            logWarning("Could not read %s from archive.\n", name.c_str());
            return -1;
        case MapFileState::ReadShort:
            logWarning("Could not read %s from archive. [NOT EXPECTING TO SEE THIS WARNING!]\n",
                       name.c_str());
            return -1;
    }
    // Reached only by a state outside the enumerators above, which fails without a warning.
    return -1;
}

}  // namespace mapvane_internal
