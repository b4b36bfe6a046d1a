// The batch's output options as output.txt names them (docs/batch.md lists them):
// the one spelling of each name, whether it is on without an output.txt, and what
// it writes. Code names an option by its constant, so a misspelt one does not build.
#pragma once

#include <string>

namespace mapvane_internal {

constexpr const char* kWriteCsvAggregate = "writeCSVaggr";
constexpr const char* kWriteCsvPerMap = "writeCSVpermap";
constexpr const char* kWriteJsonPerMap = "writeJSONpermap";
constexpr const char* kWriteGridsPerMap = "writeGridsPerMap";
constexpr const char* kWriteChecksCsv = "writeChecksCSV";
constexpr const char* kRenderTerrain = "renderTerrain";
constexpr const char* kRenderPathing = "renderPathing";
constexpr const char* kRenderBases = "renderBases";
constexpr const char* kRenderOpenness = "renderOpenness";
constexpr const char* kRenderShortest = "renderShortest";
constexpr const char* kRenderInfluence = "renderInfluence";
constexpr const char* kRenderInfluenceHeatMap = "renderInfluenceHeatMap";
constexpr const char* kRenderStructure = "renderStructure";
constexpr const char* kRenderSummary = "renderSummary";

enum class OutputWrites {
    BatchFile,  // one file for the whole batch
    MapFiles,   // files in each map's folder
    Picture,    // a PNG in each map's folder, drawn by the drawing side
};

struct OutputOption {
    const char* name;
    bool onByDefault;  // on when no output.txt is read
    OutputWrites writes;
};

inline constexpr OutputOption kOutputOptions[] = {
    {kWriteCsvAggregate, true, OutputWrites::BatchFile},
    {kWriteCsvPerMap, true, OutputWrites::MapFiles},
    {kWriteJsonPerMap, false, OutputWrites::MapFiles},
    {kWriteGridsPerMap, false, OutputWrites::MapFiles},
    {kWriteChecksCsv, false, OutputWrites::MapFiles},
    {kRenderTerrain, false, OutputWrites::Picture},
    {kRenderPathing, false, OutputWrites::Picture},
    {kRenderBases, false, OutputWrites::Picture},
    {kRenderOpenness, false, OutputWrites::Picture},
    {kRenderShortest, true, OutputWrites::Picture},
    {kRenderInfluence, false, OutputWrites::Picture},
    {kRenderInfluenceHeatMap, false, OutputWrites::Picture},
    {kRenderStructure, false, OutputWrites::Picture},
    {kRenderSummary, true, OutputWrites::Picture},
};

// True for an option of kOutputOptions that draws a picture.
bool isPictureOption(const std::string& name);

}  // namespace mapvane_internal
