/*
 * Defines the two process-wide objects that hold the analysis results.
 */
#include "job/analysis_results.h"

AnalysisResults analysisResults;
MapSummary mapSummary;
