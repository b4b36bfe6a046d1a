// Reading the asked-for internal files out of an MPQ archive with the archive
// library, in this process. Only the archive reader program calls it on maps from
// outside; tests and benchmarks call it to compare.
#pragma once

#include <StormLib.h>

#include <string>
#include <vector>

#include "loading/map_files.h"

namespace mapvane_internal {

// One internal file of an open archive, whole.
MapFile readMpqFile(HANDLE archive, const std::string& name);

// What the archive reader program does once its limits are set and the header
// checked: opens the archive and writes the named files to standard output in the
// framed form (map_file_frames.h), one file at a time, so that at most one file's
// bytes are held. The program's exit status: 0 every file was written, 1 the
// archive did not open, 4 the output could not be written.
int writeMpqFilesFramed(const std::string& path, int count, char** names);

// Opens the archive read-only and reads every named file into files; false when
// the archive does not open.
bool readMpqArchive(const std::string& path, const std::vector<std::string>& names,
                    MapFiles& files);

}  // namespace mapvane_internal
