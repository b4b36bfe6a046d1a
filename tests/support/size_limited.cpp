/*
 * Runs a caller's write in a forked child with a capped file size and passes its answer back
 * through a pipe. The child sends one digit, 1 or 0, then the reason. The parent reads to end of
 * file, reaps the child and splits that message, so its own limits stay as they were.
 */
#include "support/size_limited.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

LimitedWrite writeUnderSizeLimit(long limitBytes,
                                 const std::function<bool(std::string& reason)>& write) {
    LimitedWrite result;
    int answer[2];
    if (pipe(answer) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        const std::string said = (write(reason) ? "1" : "0") + reason;
        [[maybe_unused]] const ssize_t sent = ::write(answer[1], said.data(), said.size());
        // _exit leaves stream buffers and exit handlers inherited from the parent alone.
        _exit(0);
    }
    // While the parent held this end open, its read loop would never see end of file.
    close(answer[1]);
    std::string said;
    char buffer[256];
    ssize_t got = 0;
    while (child > 0 && (got = read(answer[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(answer[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || said.empty()) {
        return result;
    }
    result.ran = true;
    result.written = said[0] == '1';
    result.reason = said.substr(1);
    return result;
}
