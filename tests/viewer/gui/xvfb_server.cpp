/*
 * Runs Xvfb as a child process and learns its display number through a pipe. startXvfb forks,
 * leaves the child the pipe's write end and reads the number from the other; only after that does
 * displayName give a usable name. The recorded pid is what stopXvfb ends and reaps, also when the
 * server started but reported no display.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kStartTimeoutMs = 30000;  // a loaded 2-core machine can be slow to start X

bool findOnPath(const std::string& program, std::string& found) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry means the current folder: "/opt/bin::/usr/bin" tries /opt/bin/Xvfb,
        // ./Xvfb, then /usr/bin/Xvfb.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// Reads the display number Xvfb writes once it is ready; -1 on timeout or end of file.
int readDisplayNumber(int fd) {
    std::string text;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 200) <= 0) continue;
        char chunk[32];
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count <= 0) return -1;
        text.append(chunk, static_cast<size_t>(count));
        // The number can arrive in pieces, and the newline marks its end: "1" and then "07" with a
        // newline gives 107.
        if (text.find('\n') != std::string::npos) return std::atoi(text.c_str());
    }
    return -1;
}

}  // namespace

bool xvfbInstalled() {
    std::string found;
    return findOnPath("Xvfb", found);
}

bool startXvfb(int width, int height, XvfbServer& server) {
    std::string program;
    if (!findOnPath("Xvfb", program)) return false;
    int channel[2];
    if (pipe(channel) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(channel[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // If the parent kept the write end open, a dying Xvfb would not produce end of file and the
    // read would wait out the full 30 seconds.
    close(channel[1]);
    if (pid < 0) {
        close(channel[0]);
        return false;
    }
    server.pid = pid;
    server.displayNumber = readDisplayNumber(channel[0]);
    close(channel[0]);
    if (server.displayNumber < 0) {
        stopXvfb(server);
        return false;
    }
    return true;
}

void stopXvfb(XvfbServer& server) {
    // Covers a server never started or already stopped; kill with -1 would signal every process
    // this user may signal.
    if (server.pid <= 0) return;
    kill(server.pid, SIGTERM);
    int status = 0;
    // Up to 100 waits of 50 ms, about 5 seconds, before SIGKILL.
    for (int tries = 0; tries < 100; ++tries) {
        if (waitpid(server.pid, &status, WNOHANG) == server.pid) {
            server.pid = -1;
            return;
        }
        usleep(50000);
    }
    kill(server.pid, SIGKILL);
    waitpid(server.pid, &status, 0);
    server.pid = -1;
}
