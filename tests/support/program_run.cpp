/*
 * Runs a program as a child process and returns its exit status and what it wrote. Both streams go
 * to temporary files that are read once the child has ended, so a child that writes a lot cannot
 * block on a full pipe.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void redirect(int stream, const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) dup2(file, stream);
}

}  // namespace

// The first argument is the program's path, and there must be one. execv does not search PATH, and
// a relative path is resolved from directory.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& directory,
                      double timeoutSeconds) {
    ProgramRun run;
    const std::string streams = makeTempDirectory("streams");
    const std::string outPath = streams + "/out";
    const std::string errPath = streams + "/err";
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        // _exit ends the child without running the exit handlers or flushing the stream buffers
        // copied from the test process.
        if (chdir(directory.c_str()) != 0) _exit(126);
        redirect(STDOUT_FILENO, outPath);
        redirect(STDERR_FILENO, errPath);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails.
        _exit(127);
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child so that no zombie remains; -1 then marks the timeout.
            waitpid(child, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After a timeout or a death by signal, exitStatus keeps its initial value.
    if (status != -1 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.output = contentsOf(outPath);
    run.errors = contentsOf(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    rmdir(streams.c_str());
    return run;
}
