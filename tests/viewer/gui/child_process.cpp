/*
 * Starts programs with fork and exec and collects their exit status. A launched child is tracked
 * in a ChildProcess, which both waiting and killing update through one reaping helper, so its
 * status is collected once. Running with capture keeps no such record: it reads the program's
 * output through a pipe, then waits for the end itself.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "polling.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The pointers borrow the strings' storage, so `arguments` must outlive them unchanged. execvp
// needs the closing null: two arguments give three pointers.
std::vector<char*> argumentPointers(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// With WNOHANG, waitpid returns 0 for a running child, which differs from its pid and so gives
// false.
bool reap(ChildProcess& child, int options) {
    if (child.exited) return true;
    if (child.pid <= 0) return false;
    int status = 0;
    if (waitpid(child.pid, &status, options) != child.pid) return false;
    child.exited = true;
    child.status = status;
    return true;
}

}  // namespace

bool launch(const LaunchRequest& request, ChildProcess& child) {
    std::vector<char*> argv = argumentPointers(request.arguments);
    const pid_t pid = fork();
    if (pid == 0) {
        // The output path may be relative to our folder, so it is opened first.
        if (!request.outputPath.empty()) {
            const int output = open(request.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (output < 0) _exit(126);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        if (!request.directory.empty() && chdir(request.directory.c_str()) != 0) _exit(126);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. launch has still returned true in the parent, so the
        // failure shows only as exit code 127 in `status`.
        _exit(127);
    }
    if (pid < 0) return false;
    child = ChildProcess{};
    child.pid = pid;
    return true;
}

bool waitForExit(ChildProcess& child, double timeoutSeconds) {
    return waitUntil([&] { return reap(child, WNOHANG); }, timeoutSeconds);
}

void killChild(ChildProcess& child) {
    if (child.pid <= 0 || child.exited) return;
    kill(child.pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait can block without a timeout.
    reap(child, 0);
}

int runAndCapture(const std::vector<std::string>& arguments, std::string& output) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    std::vector<char*> argv = argumentPointers(arguments);
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        dup2(channel[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent holds a write end, read never reports end of file and the loop below would
    // hang.
    close(channel[1]);
    if (pid < 0) {
        close(channel[0]);
        return -1;
    }
    output.clear();
    char chunk[512];
    ssize_t count = 0;
    // Reading comes before waitpid because a child that fills the pipe blocks until someone drains
    // it.
    while ((count = read(channel[0], chunk, sizeof chunk)) > 0) {
        output.append(chunk, static_cast<size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file that cannot be opened gives an empty string, like an empty file.
std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
