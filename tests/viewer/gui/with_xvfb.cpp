// Runs one command with DISPLAY set to a private Xvfb, and returns its exit status;
// 77 (the tests' skip code) when Xvfb is not installed.
//   usage: mapvane_with_xvfb COMMAND [ARGUMENTS...]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "xvfb_server.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kSkipStatus = 77;

int runCommand(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0) return 1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    if (!xvfbInstalled()) {
        std::fprintf(stderr, "Xvfb is not installed: skipped\n");
        return kSkipStatus;
    }
    XvfbServer server;
    if (!startXvfb(1280, 1024, server)) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", server.displayName().c_str(), 1);
    const int status = runCommand(argv + 1);
    stopXvfb(server);
    return status;
}
