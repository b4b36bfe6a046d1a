// Programs the GUI tests start: the window program, the drag source, xdotool.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildProcess {
    pid_t pid = -1;
    bool exited = false;  // reaped; `status` is valid
    int status = 0;       // waitpid status
};

struct LaunchRequest {
    std::vector<std::string> arguments;  // program first
    std::string directory;               // working directory; empty keeps ours
    std::string outputPath;              // file for stdout and stderr; empty keeps ours
};

bool launch(const LaunchRequest& request, ChildProcess& child);

// Polls for the child's end; false when it still runs after timeoutSeconds.
bool waitForExit(ChildProcess& child, double timeoutSeconds);

// Kills a child that still runs (this one process only) and reaps it.
void killChild(ChildProcess& child);

// Runs a program to its end and returns its exit code (-1 when it did not start or
// was killed); its standard output goes to `output`.
int runAndCapture(const std::vector<std::string>& arguments, std::string& output);

std::string readWholeFile(const std::string& path);
