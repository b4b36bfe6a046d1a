// The map archive is read in a process of its own, the archive reader program
// (mapvane-archive-reader, installed in libexec/mapvane/): the archive library has
// faults of its own on crafted archives (reads past its buffers, assertions,
// allocations of many gigabytes), and a map from a stranger must never end the
// window or the batch. The program gets the archive path and the wanted internal
// names on its command line, reads them under a memory and a time limit, and hands
// them back over a pipe in the framed form of map_file_frames.h. Whatever else
// happens to it (a signal, an abort, a limit, garbage on the pipe) is a failed read.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "loading/map_files.h"

namespace mapvane_internal {

constexpr char kArchiveReaderProgram[] = "mapvane-archive-reader";
// Names the program instead, for tests and benchmarks.
constexpr char kArchiveReaderVariable[] = "MAPVANE_ARCHIVE_READER";
// Set for the reader to the process id of the process that started it.
constexpr char kArchiveReaderParentVariable[] = "MAPVANE_ARCHIVE_READER_PARENT";

// The reader's limits: address space and time. Reading a real map takes a few
// milliseconds and megabytes.
constexpr std::uint64_t kArchiveReaderMemoryLimit = 1024ull * 1024ull * 1024ull;
constexpr std::chrono::seconds kArchiveReaderTimeLimit{20};

// The program named by the variable, else the first there is of: the one installed
// with the running executable (libexec/mapvane/ of its prefix), the one installed with
// libmapvane (the same from its lib/), the one beside the running executable, the one
// beside libmapvane (both as built); the first when there is none.
std::string archiveReaderPath();

// Reads the named internal files of the archive at archivePath through the reader
// program into files; false on any failure (the archive does not open, the
// program does not start or ends abnormally, the frames are wrong or late). The
// program is always reaped, and every pipe end closed, before this returns.
bool readArchiveIsolated(const std::string& archivePath, const std::vector<std::string>& names,
                         MapFiles& files);

// The same with a given program and wall-clock limit.
bool readArchiveWith(const std::string& program, std::chrono::milliseconds timeLimit,
                     const std::string& archivePath, const std::vector<std::string>& names,
                     MapFiles& files);

// Called first thing by the reader program: its death (SIGKILL) with the process
// that started it, also when that one is gone already; the memory limit (left out
// in builds with a sanitizer, which reserve terabytes of address space), the
// CPU-time limit, and no core files.
void applyArchiveReaderLimits();

}  // namespace mapvane_internal
