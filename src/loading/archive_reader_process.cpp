#include "loading/archive_reader_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "loading/child_process.h"
#include "loading/map_file_frames.h"
#include "model/log.h"
#include "model/own_files.h"

namespace mapvane_internal {

// From the install's bin/ and lib/ folders to the reader's folder (set by the build).
#ifndef MAPVANE_BINDIR_TO_LIBEXEC
#define MAPVANE_BINDIR_TO_LIBEXEC "../libexec/mapvane"
#endif
#ifndef MAPVANE_LIBDIR_TO_LIBEXEC
#define MAPVANE_LIBDIR_TO_LIBEXEC "../libexec/mapvane"
#endif

namespace {

using Clock = ChildClock;

// Reads the pipe against one deadline for the whole exchange.
struct DeadlineReader {
    int fd;
    Clock::time_point deadline;

    // Up to size bytes; 0 at the end of the pipe, -1 on an error or the deadline.
    long readSome(std::uint8_t* out, std::size_t size) const {
        for (;;) {
            if (!waitReadable(fd, deadline)) return -1;
            const ssize_t got = read(fd, out, std::min<std::size_t>(size, 1u << 20));
            if (got >= 0) return static_cast<long>(got);
            if (errno != EINTR) return -1;
        }
    }

    bool readExactly(std::uint8_t* out, std::size_t size) const {
        while (size > 0) {
            const long got = readSome(out, size);
            if (got <= 0) return false;
            out += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    // True when the pipe ends with nothing more on it.
    bool atEnd() const {
        std::uint8_t extra = 0;
        return readSome(&extra, 1) == 0;
    }
};

// This process's environment with the variable naming it as the reader's parent.
std::vector<std::string> readerEnvironment() {
    return environmentNamingParent(kArchiveReaderParentVariable);
}

// Sets a resource limit, never above the limit already in force.
void lowerLimit(int resource, rlim_t soft, rlim_t hard) {
    rlimit current{};
    if (getrlimit(resource, &current) != 0) return;
    const rlimit lowered{std::min(soft, current.rlim_max), std::min(hard, current.rlim_max)};
    setrlimit(resource, &lowered);
}

}  // namespace

std::string archiveReaderPath() {
    if (const char* named = std::getenv(kArchiveReaderVariable)) {
        if (*named != '\0') return named;
    }
    const std::string self = runningExecutablePath();
    if (self.empty()) return kArchiveReaderProgram;
    const std::filesystem::path program = std::filesystem::path(self).parent_path();
    const std::filesystem::path library = std::filesystem::path(ownCodeFilePath()).parent_path();
    const std::filesystem::path besideProgram = program / kArchiveReaderProgram;
    // Installed, the reader is in libexec/mapvane/, found from the program's bin/ or,
    // for a program of someone else's, from libmapvane's lib/ folder; in the build
    // tree it is built beside both.
    const std::filesystem::path installedForProgram =
        (program / MAPVANE_BINDIR_TO_LIBEXEC / kArchiveReaderProgram).lexically_normal();
    for (const std::filesystem::path& candidate :
         {installedForProgram,
          (library / MAPVANE_LIBDIR_TO_LIBEXEC / kArchiveReaderProgram).lexically_normal(),
          besideProgram, library / kArchiveReaderProgram}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return installedForProgram.string();
}

bool readArchiveIsolated(const std::string& archivePath, const std::vector<std::string>& names,
                         MapFiles& files) {
    return readArchiveWith(archiveReaderPath(), kArchiveReaderTimeLimit, archivePath, names, files);
}

bool readArchiveWith(const std::string& program, std::chrono::milliseconds timeLimit,
                     const std::string& archivePath, const std::vector<std::string>& names,
                     MapFiles& files) {
    std::vector<std::string> arguments{program, archivePath};
    arguments.insert(arguments.end(), names.begin(), names.end());
    ChildProcess child;
    if (!spawnChild(program, arguments, readerEnvironment(), child)) {
        logWarning("Could not start the archive reader %s.\n", program.c_str());
        return false;
    }
    const DeadlineReader reader{child.output, child.started + timeLimit};
    MapFiles received;
    const bool framed = decodeMapFrames(
        [&](std::uint8_t* out, std::size_t size) { return reader.readExactly(out, size); }, names,
        received);
    const bool complete = framed && reader.atEnd();
    // A child that is late, or wrote what it should not, is not waited for.
    if (!complete) killChild(child);
    if (!exitedCleanly(reapChild(child)) || !complete) return false;
    files = std::move(received);
    return true;
}

void applyArchiveReaderLimits() {
    // Blocked on a pipe or a hung mount, the reader would otherwise outlive a parent
    // killed meanwhile, for ever: the CPU limit does not count a blocked process.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the request was made is not told of: the reader
    // then has another parent than the one that named itself.
    const char* parent = std::getenv(kArchiveReaderParentVariable);
    if (parent != nullptr && std::to_string(getppid()) != parent) raise(SIGKILL);
#ifndef MAPVANE_SANITIZED
    lowerLimit(RLIMIT_AS, kArchiveReaderMemoryLimit, kArchiveReaderMemoryLimit);
#endif
    const auto seconds = static_cast<rlim_t>(kArchiveReaderTimeLimit.count());
    // The soft limit sends SIGXCPU; the hard one, a second later, SIGKILL.
    lowerLimit(RLIMIT_CPU, seconds, seconds + 1);
    lowerLimit(RLIMIT_CORE, 0, 0);
}

}  // namespace mapvane_internal
