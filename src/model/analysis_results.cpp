#include "model/analysis_results.h"

AnalysisResults analysisResults;
MapSummary mapSummary;
