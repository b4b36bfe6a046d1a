#include "loading/archive_reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "loading/map_file_frames.h"
#include "model/log.h"
#include "model/own_files.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

void closeDescriptor(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads the pipe against one deadline for the whole exchange.
struct DeadlineReader {
    int fd;
    Clock::time_point deadline;

    // Waits until the pipe has something to read (data or its end); false at the deadline.
    bool waitForInput() const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{fd, POLLIN, 0};
            const int ready = poll(&watched, 1, static_cast<int>(left.count()));
            if (ready > 0) return true;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    // Up to size bytes; 0 at the end of the pipe, -1 on an error or the deadline.
    long readSome(std::uint8_t* out, std::size_t size) const {
        for (;;) {
            if (!waitForInput()) return -1;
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

std::vector<char*> argumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return argv;
}

// This process's environment with the variable naming it as the reader's parent.
std::vector<std::string> readerEnvironment() {
    const std::string name = std::string(kArchiveReaderParentVariable) + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, name.c_str(), name.size()) != 0) variables.emplace_back(*variable);
    }
    variables.push_back(name + std::to_string(getpid()));
    return variables;
}

// Starts the program with its standard output on writeEnd and standard input on
// /dev/null; exec follows at once (the window's process has threads). -1 on failure.
pid_t spawnReader(const std::string& program, std::vector<std::string> arguments, int writeEnd) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child starts with no blocked signals and SIGPIPE at its default, whatever
    // the parent uses, so that it dies when nobody reads what it writes.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv = argumentVector(arguments);
    std::vector<std::string> variables = readerEnvironment();
    std::vector<char*> envp = argumentVector(variables);
    pid_t child = -1;
    const int status =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? child : -1;
}

// Waits for the child; true when it exited normally with status 0.
bool reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    const std::filesystem::path besideProgram =
        std::filesystem::path(self).parent_path() / kArchiveReaderProgram;
    // A program of someone else's uses the reader installed with libmapvane
    // (<prefix>/lib/libmapvane.so, <prefix>/bin/), or built beside it.
    const std::filesystem::path library = std::filesystem::path(ownCodeFilePath()).parent_path();
    for (const std::filesystem::path& candidate :
         {besideProgram, library.parent_path() / "bin" / kArchiveReaderProgram,
          library / kArchiveReaderProgram}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return besideProgram.string();
}

bool readArchiveIsolated(const std::string& archivePath, const std::vector<std::string>& names,
                         MapFiles& files) {
    return readArchiveWith(archiveReaderPath(), kArchiveReaderTimeLimit, archivePath, names, files);
}

bool readArchiveWith(const std::string& program, std::chrono::milliseconds timeLimit,
                     const std::string& archivePath, const std::vector<std::string>& names,
                     MapFiles& files) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    int readEnd = ends[0];
    int writeEnd = ends[1];
    std::vector<std::string> arguments{program, archivePath};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const pid_t child = spawnReader(program, arguments, writeEnd);
    // Only the child may hold the write end, so that its death ends the pipe.
    closeDescriptor(writeEnd);
    if (child < 0) {
        closeDescriptor(readEnd);
        logWarning("Could not start the archive reader %s.\n", program.c_str());
        return false;
    }
    const DeadlineReader reader{readEnd, Clock::now() + timeLimit};
    MapFiles received;
    const bool framed = decodeMapFrames(
        [&](std::uint8_t* out, std::size_t size) { return reader.readExactly(out, size); }, names,
        received);
    const bool complete = framed && reader.atEnd();
    // A child that is late, or wrote what it should not, is not waited for.
    if (!complete) kill(child, SIGKILL);
    closeDescriptor(readEnd);
    const bool exitedCleanly = reap(child);
    if (!complete || !exitedCleanly) return false;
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
