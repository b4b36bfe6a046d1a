// Runs the built program as a user would, in a working directory of the test's, and
// keeps what it wrote to its two streams.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int exitStatus = -1;  // -1 when it did not start, was killed or ran too long
    std::string output;   // standard output
    std::string errors;   // standard error
};

// Runs arguments[0] with the rest as its arguments in directory; kills it after
// timeoutSeconds.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& directory,
                      double timeoutSeconds = 120.0);
