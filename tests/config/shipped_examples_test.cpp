// The commented examples of data/examples/ (docs/settings.md): each loads without a
// warning and sets what its comments say it sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/configuration.h"
#include "settings_fixture.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Copies the six example settings files from the source tree into the fixture's directory and
// loads them together through the base fixture. The resulting Configuration is then compared with
// literal values and with a second one that setDefaults fills. The copies are made in SetUp, so
// they are in place before the test body calls load.
class ShippedExamples : public SettingsFilesTest {
  protected:
    void SetUp() override {
        SettingsFilesTest::SetUp();
        const std::filesystem::path examples =
            std::filesystem::path(sourceDirectory()) / "data" / "examples";
        for (const char* name : {"constants.txt", "colors.txt", "locales.txt", "output.txt",
                                 "to-analyze.txt", "footprints.txt"}) {
            // copy_file throws when the source is missing or the target already exists, so a
            // renamed example fails here and not as a missing setting later.
            std::filesystem::copy_file(examples / name, std::filesystem::path(directory) / name);
        }
    }
};

TEST_F(ShippedExamples, EveryFileLoadsWithoutAWarning) {
    Configuration configuration;
    EXPECT_EQ(load(configuration), "");

    // The constants example holds every constant the analysis reads, at its default.
    Configuration defaults;
    setDefaults(defaults);
    // The loop below walks only the constants that were loaded, so one left out of the example
    // would go unnoticed without this count.
    EXPECT_EQ(configuration.floatConstants.size(), 23u);
    for (const auto& [name, value] : configuration.floatConstants) {
        // Has to stop the test, since at() on the next line throws for an unknown name.
        ASSERT_TRUE(defaults.floatConstants.count(name)) << name;
        EXPECT_EQ(value, defaults.floatConstants.at(name)) << name;
    }
    ASSERT_TRUE(configuration.colors.count("mainChoke"));
    EXPECT_TRUE(sameColor(configuration.colors.at("mainChoke"), Color{1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(sameColor(configuration.colors.at("shortestPathGround"),
                          defaults.colors.at("shortestPathGround")));
    EXPECT_EQ(configuration.locales, (std::vector<std::string>{"deDE", "enGB"}));
    EXPECT_EQ(configuration.outputPath, "results");
    EXPECT_EQ(configuration.outputs.size(), 6u);
    EXPECT_EQ(configuration.toAnalyze,
              (std::vector<std::string>{"maps/LeyLinesAIE.SC2Map", "maps/ladder"}));
    EXPECT_EQ(configuration.toAnalyzeR, (std::vector<std::string>{"maps/archive"}));
    EXPECT_EQ(configuration.footprints.at("resource").size(), 2u);
    EXPECT_EQ(
        configuration.footprints.at("destruct").at("Rocks2x2NonConjoined")->coordinates.size(), 8u);
}

}  // namespace
