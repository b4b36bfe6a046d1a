// The map maker's check: one verdict per rule that map makers and contest judges
// apply, with the figure it was judged on, the rule's threshold and the places where
// it fails. Made by the analysis' checks pass (analysis/map_checks.h) from the map's
// figures and layers; read by the check's outputs.
#pragma once

#include <string>
#include <vector>

namespace mapvane_internal {

enum class Verdict : int { Pass = 0, Warn = 1, Fail = 2 };

// "pass", "warn" or "fail".
const char* verdictName(Verdict verdict);

// One place that breaks a rule, or that a rule reports.
struct CheckFinding {
    float x = 0.0f;  // map position, cells
    float y = 0.0f;
    std::string what;  // one line, no newline: "mineral (1800) has no partner under 180°"
};

struct MapCheck {
    std::string id;  // "symmetry", "bases", ...: stable, for programs
    Verdict verdict = Verdict::Pass;
    std::string figure;     // what was measured, in words and units
    std::string threshold;  // the rule it was judged by
    std::vector<CheckFinding> findings;
};

// The worst verdict of a list; pass for none.
Verdict worstVerdict(const std::vector<MapCheck>& checks);

}  // namespace mapvane_internal
