// Reading the asked-for internal files out of an MPQ archive with the archive
// library, in this process. Only the archive reader program calls it on maps from
// outside; tests and benchmarks call it to compare.
#pragma once

#include <StormLib.h>

#include <string>
#include <vector>

#include "loading/map_files.h"

// One internal file of an open archive, whole.
MapFile readMpqFile(HANDLE archive, const std::string& name);

// Opens the archive read-only and reads every named file into files; false when
// the archive does not open.
bool readMpqArchive(const std::string& path, const std::vector<std::string>& names,
                    MapFiles& files);
