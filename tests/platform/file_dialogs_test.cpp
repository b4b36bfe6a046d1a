// The dialogs' file patterns that match a suffix in any letter case.
#include "platform/file_dialogs.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(FileDialogs, AnyCaseSuffixPatternsMatchEveryLetterCaseOnly) {
    // Each letter becomes a bracket pair of both cases; the dot and the digit stand for
    // themselves.
    EXPECT_EQ(anyCaseSuffixPattern(".s2ma"), "*.[sS]2[mM][aA]");
    const std::string mapPattern = anyCaseSuffixPattern(".SC2Map");
    for (const char* name : {"a.SC2Map", "a.sc2map", "LEY.SC2MAP", "x.Sc2mAp"}) {
        EXPECT_EQ(fnmatch(mapPattern.c_str(), name, 0), 0) << name;
    }
    // fnmatch has to match the whole name, so a further ".bak" fails, as does a name without the
    // dot.
    for (const char* name : {"a.SC2Mod", "a.SC2Map.bak", "SC2Map", "a.SC3Map"}) {
        EXPECT_NE(fnmatch(mapPattern.c_str(), name, 0), 0) << name;
    }
}

}  // namespace
