// The program with the drawing side, mapvane-window, built and installed beside
// mapvane: the window, and the batch's workers when pictures are wanted. mapvane
// itself has no drawing side, so that the headless runs (the report, the batch
// without pictures) load no window, toolkit or OpenGL library.
#pragma once

#include <string>

namespace mapvane_internal {

constexpr char kDrawingProgram[] = "mapvane-window";
// Names the program instead, for tests and benchmarks.
constexpr char kDrawingProgramVariable[] = "MAPVANE_WINDOW_PROGRAM";

// The program named by the variable, else the one beside the running executable.
std::string drawingProgramPath();

// Replaces this process with the drawing program, given the same arguments after
// its own name. Returns only when it could not: the reason.
std::string handOverToDrawingProgram(char** argv);

}  // namespace mapvane_internal
