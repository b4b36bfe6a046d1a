// A child process that answers over a pipe: started, read until a deadline, killed
// when late or no longer wanted, and always reaped. The archive reader (a program
// spawned) and the batch (a forked analysis per map) both run their children
// through it; each keeps its own policy (limits, reasons, order).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace mapvane_internal {

using ChildClock = std::chrono::steady_clock;

struct ChildProcess {
    pid_t pid = -1;
    int output = -1;  // the parent's end of the pipe (or socket) the child writes; -1 once closed
    bool ownGroup = false;  // the child leads a process group of its own, killed whole
    ChildClock::time_point started;
};

// Starts `program` with `arguments` (the first is its name) and `environment`
// ("NAME=value" entries), its standard output on the pipe and standard input on
// /dev/null, no signal blocked and SIGPIPE at its default, so that it dies when
// nobody reads it. Exec follows at once, so a parent with threads may call it.
// False when no pipe or process could be made.
bool spawnChild(const std::string& program, std::vector<std::string> arguments,
                std::vector<std::string> environment, ChildProcess& child);

// This process's environment with `variable` set to this process's id (any value it
// had left out): how a child learns which process started it.
std::vector<std::string> environmentNamingParent(const char* variable);

// Forks a child that runs `inChild(writeEnd)` and exits with what it returns. The
// child leads its own process group (so that a kill also ends what it started) and
// dies with the parent. The pipe is close-on-exec and non-blocking at the read end.
// False with the reason when no pipe or no process could be made.
bool forkChild(const std::function<int(int writeEnd)>& inChild, ChildProcess& child,
               std::string& reason);

// The same over a stream socket instead of a pipe, so that the parent may also send
// requests to the child on `output` (sendToChild); the child's end is blocking.
bool forkDuplexChild(const std::function<int(int socket)>& inChild, ChildProcess& child,
                     std::string& reason);

// Starts `program` as a child that answers on a stream socket, as forkDuplexChild's
// children do: the socket on descriptor 3, `keptFd` (a descriptor of the parent's to
// share) on 4, standard input on /dev/null, the other streams shared, in a process
// group of its own and with no signal blocked or ignored but those the parent
// ignores. The program itself sees to dying with its parent. False with the reason
// when no socket or process could be made.
bool spawnDuplexChild(const std::string& program, std::vector<std::string> arguments,
                      std::vector<std::string> environment, int keptFd, ChildProcess& child,
                      std::string& reason);

// The descriptors spawnDuplexChild hands its program.
constexpr int kChildSocketFd = 3;
constexpr int kChildKeptFd = 4;

// Writes all of `text` to the child's socket without raising SIGPIPE; false when the
// child is gone or its socket is full (a child that does not read its requests).
bool sendToChild(const ChildProcess& child, const std::string& text);

// Waits until `fd` can be read (data or its end) or the deadline passes; false at
// the deadline or on an error. Interrupted waits go on.
bool waitReadable(int fd, ChildClock::time_point deadline);

// Appends what the non-blocking pipe holds now; true once nothing more can come
// (its end, or an error).
bool readAvailable(ChildProcess& child, std::string& into);

// SIGKILL, to the whole group when the child leads one.
void killChild(const ChildProcess& child);

// Closes the pipe and waits for the child to end; its wait status, or -1 when
// there is no child to wait for.
int reapChild(ChildProcess& child);

// Whether a wait status is a normal exit with status 0.
bool exitedCleanly(int status);

}  // namespace mapvane_internal
