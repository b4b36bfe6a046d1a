/*
 * Starts child processes joined to this one by a pipe or a socket pair, and talks to, kills and
 * reaps them. A child is either a program started with posix_spawn or a function run after a fork;
 * both ways fill in a ChildProcess with the pid, this side's descriptor, the start time and
 * whether the child leads its own process group. The parent closes its copy of the child's end, so
 * that end of file tells of the child's death. reapChild comes last: it closes the descriptor and
 * clears the pid, after which killChild does nothing.
 */
#include "loading/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace mapvane_internal {

namespace {

// Resetting to -1 makes a second call on the same variable harmless, where closing the old number
// again could hit a descriptor opened since.
void closeDescriptor(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until the spawn
// is done. The closing null pointer is how posix_spawn finds the end of the list.
std::vector<char*> argumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with the actions and attributes set up, and destroys both; the
// child's pid, or -1 with errno set.
pid_t spawnWith(const std::string& program, std::vector<std::string>& arguments,
                std::vector<std::string>& environment, posix_spawn_file_actions_t& actions,
                posix_spawnattr_t& attributes) {
    std::vector<char*> argv = argumentVector(arguments);
    std::vector<char*> envp = argumentVector(environment);
    pid_t pid = -1;
    const int status =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error instead of setting errno. It is stored after the two destroy
    // calls, so that they cannot overwrite it.
    errno = status;
    return status == 0 ? pid : -1;
}

pid_t spawnWithOutput(const std::string& program, std::vector<std::string>& arguments,
                      std::vector<std::string>& environment, int writeEnd) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The copy made by dup2 stays open across the exec, while the close-on-exec original goes
    // away.
    posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Blocked and ignored signals are inherited across an exec. The child starts with none blocked
    // and with SIGPIPE at its default, so writing to a pipe nobody reads ends it.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    return spawnWith(program, arguments, environment, actions, attributes);
}

}  // namespace

// An inherited entry for the variable is dropped, so the child sees one value, this process's pid.
// The comparison includes the equals sign: for the variable A, "A=1" is dropped and "AB=1" kept.
std::vector<std::string> environmentNamingParent(const char* variable) {
    const std::string name = std::string(variable) + "=";
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, name.c_str(), name.size()) != 0) variables.emplace_back(*entry);
    }
    variables.push_back(name + std::to_string(getpid()));
    return variables;
}

bool spawnChild(const std::string& program, std::vector<std::string> arguments,
                std::vector<std::string> environment, ChildProcess& child) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    child.pid = spawnWithOutput(program, arguments, environment, ends[1]);
    // Only the child may hold the write end, so that its death ends the pipe.
    closeDescriptor(ends[1]);
    if (child.pid < 0) {
        closeDescriptor(ends[0]);
        return false;
    }
    // This descriptor stays blocking, unlike those of the other ways to start a child:
    // readAvailable on it would return only at the end of the pipe.
    child.output = ends[0];
    child.ownGroup = false;
    child.started = ChildClock::now();
    return true;
}

namespace {

// ends[0] stays in the parent, ends[1] goes to the child.
bool forkWithEnds(const std::function<int(int)>& inChild, int ends[2], ChildProcess& child,
                  std::string& reason) {
    // Taken before the fork, so that the child can tell whether its parent is still the same.
    const pid_t parent = getpid();
    // Text still buffered would be copied into the child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        reason = std::string("no process: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        // It ends with its parent, which would otherwise leave it running unseen.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the prctl call sends no signal; the changed parent pid gives
        // that away.
        if (getppid() != parent) std::_Exit(1);
        close(ends[0]);
        // _Exit skips the exit handlers and static destructors copied from the parent.
        std::_Exit(inChild(ends[1]));
    }
    setpgid(pid, pid);  // also here, so that a kill never races the child's own call
    close(ends[1]);
    // Non-blocking, so that readAvailable can stop when the descriptor is empty for now.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    child.pid = pid;
    child.output = ends[0];
    child.ownGroup = true;
    child.started = ChildClock::now();
    return true;
}

}  // namespace

bool forkChild(const std::function<int(int writeEnd)>& inChild, ChildProcess& child,
               std::string& reason) {
    // Close-on-exec: a program the child starts must not hold the pipe open.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        reason = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    return forkWithEnds(inChild, ends, child, reason);
}

bool forkDuplexChild(const std::function<int(int socket)>& inChild, ChildProcess& child,
                     std::string& reason) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        reason = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    return forkWithEnds(inChild, ends, child, reason);
}

namespace {

// Copies above the descriptors the child is given, so that moving one into place
// never overwrites the other.
int copyAboveChildFds(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, kChildKeptFd + 1); }

// Both descriptors must come from copyAboveChildFds: were keptFd equal to kChildSocketFd, the
// first dup2 would replace it before the second could copy it. Standard output is left as
// inherited.
pid_t spawnWithSocket(const std::string& program, std::vector<std::string>& arguments,
                      std::vector<std::string>& environment, int socket, int keptFd) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, socket, kChildSocketFd);
    posix_spawn_file_actions_adddup2(&actions, keptFd, kChildKeptFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 means a new group numbered after the child's pid, which killChild relies on when
    // ownGroup is set.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    return spawnWith(program, arguments, environment, actions, attributes);
}

}  // namespace

// keptFd itself stays open and remains the caller's; only the copy made here is closed.
bool spawnDuplexChild(const std::string& program, std::vector<std::string> arguments,
                      std::vector<std::string> environment, int keptFd, ChildProcess& child,
                      std::string& reason) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        reason = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    const int socket = copyAboveChildFds(ends[1]);
    const int kept = copyAboveChildFds(keptFd);
    closeDescriptor(ends[1]);
    const pid_t pid = socket < 0 || kept < 0
                          ? -1
                          : spawnWithSocket(program, arguments, environment, socket, kept);
    // Saved at once, as the closing below may change errno before the reason is written.
    const int error = errno;
    // Only the child may hold its end, so that its death ends the socket.
    int copies[2] = {socket, kept};
    for (int& copy : copies) closeDescriptor(copy);
    if (pid < 0) {
        reason = "could not start " + program + ": " + std::strerror(error);
        closeDescriptor(ends[0]);
        return false;
    }
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    child.pid = pid;
    child.output = ends[0];
    child.ownGroup = true;
    child.started = ChildClock::now();
    return true;
}

// A send may take part of the text: if 4 of 10 bytes go, the next round starts at offset 4 with 6
// left. MSG_NOSIGNAL turns a vanished child into a false result instead of a SIGPIPE here. It
// needs a socket, so a child from one of the duplex functions.
bool sendToChild(const ChildProcess& child, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t sent =
            send(child.output, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool waitReadable(int fd, ChildClock::time_point deadline) {
    for (;;) {
        // Worked out anew each round, so interruptions do not stretch the deadline. Less than a
        // whole millisecond counts as none left.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ChildClock::now());
        if (left.count() <= 0) return false;
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        // Also true on a hang-up or error; the read that follows reports which.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// True means that nothing more will come, false that the descriptor is empty for now. Bytes read
// before either are already in the string.
bool readAvailable(ChildProcess& child, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        return true;  // end of file, or an error: either way nothing more comes
    }
}

void killChild(const ChildProcess& child) {
    // The check matters: kill with pid -1 would signal every process it may. For a group leader
    // with pid 4321, -4321 reaches its whole group.
    if (child.pid > 0) kill(child.ownGroup ? -child.pid : child.pid, SIGKILL);
}

int reapChild(ChildProcess& child) {
    // Closed before the wait, so that a child stuck writing to a full pipe fails instead of
    // keeping both waiting.
    closeDescriptor(child.output);
    if (child.pid <= 0) return -1;
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            child.pid = -1;
            return -1;
        }
    }
    // The system may reuse the number once reaped, so it is forgotten here.
    child.pid = -1;
    return status;
}

bool exitedCleanly(int status) {
    // The -1 of a failed reapChild is ruled out first; a death by signal or an exit code such as 3
    // is also false.
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace mapvane_internal
