// The shipped files are found wherever the program starts: the working directory
// first, then the data folders in their order; the start-up says which footprints
// file it read.
#include "config/shipped_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "model/own_files.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// The one footprint every test file defines, named after the place that holds it.
std::string footprintsNaming(const std::string& place) { return "unit " + place + "\n{\n0 0\n}\n"; }

// A working directory and three data folders (variable, installed, source tree),
// each given footprints.txt and img/0.png as a case asks; the working directory is
// entered for the test and left afterwards.
class ShippedDataTest : public testing::Test {
  protected:
    void SetUp() override {
        root = makeTempDirectory("shipped-data");
        for (const char* place : {"work", "variable", "installed", "source"}) {
            fs::create_directories(root + "/" + place + "/img");
        }
        folders.folders = {root + "/variable", root + "/installed", root + "/source"};
        previous = fs::current_path();
        fs::current_path(root + "/work");
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }

    void give(const std::string& place, const std::string& name) const {
        std::ofstream(root + "/" + place + "/" + name) << footprintsNaming(place);
    }

    std::string root;
    ShippedDataFolders folders;
    fs::path previous;
};

struct LookupCase {
    std::vector<std::string> placesHolding;  // where footprints.txt and img/0.png are
    std::string found;                       // the place read from; empty: none
};

TEST_F(ShippedDataTest, TheWorkingDirectoryWinsThenTheFoldersInTheirOrder) {
    const std::vector<LookupCase> cases = {
        {{"work", "variable", "installed", "source"}, "work"},
        {{"variable", "installed", "source"}, "variable"},
        {{"installed", "source"}, "installed"},
        {{"source"}, "source"},
        {{"work", "source"}, "work"},
        {{}, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.found.empty() ? "nowhere" : c.found);
        for (const char* place : {"work", "variable", "installed", "source"}) {
            fs::remove(root + "/" + place + "/footprints.txt");
            fs::remove(root + "/" + place + "/img/0.png");
        }
        for (const std::string& place : c.placesHolding) {
            give(place, "footprints.txt");
            give(place, "img/0.png");
        }
        for (const char* name : {"footprints.txt", "img/0.png"}) {
            const std::string expected = c.found.empty()     ? ""
                                         : c.found == "work" ? std::string("./") + name
                                                             : root + "/" + c.found + "/" + name;
            EXPECT_EQ(findShippedFile(name, folders), expected) << name;
        }
    }
}

TEST_F(ShippedDataTest, AFolderOfTheFilesNameIsNoFile) {
    fs::create_directories(root + "/work/footprints.txt");
    give("installed", "footprints.txt");
    EXPECT_EQ(findShippedFile("footprints.txt", folders), root + "/installed/footprints.txt");
}

// Start-up reads the footprints file found and says so on one line, and finds the
// game's data table the same way; without either it warns once for each.
TEST_F(ShippedDataTest, StartUpNamesTheFootprintsFileReadOrWarnsThatNoneWas) {
    give("installed", "footprints.txt");
    give("source", "game-data.txt");
    Configuration found;
    testing::internal::CaptureStderr();
    loadStartUpSettings(folders, found);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Footprints read from " + root + "/installed/footprints.txt\n");
    EXPECT_EQ(found.footprints["unit"].count("installed"), 1u);
    EXPECT_EQ(found.gameDataPath, root + "/source/game-data.txt");

    fs::remove(root + "/installed/footprints.txt");
    fs::remove(root + "/source/game-data.txt");
    Configuration none;
    testing::internal::CaptureStderr();
    loadStartUpSettings(folders, none);
    const std::string places =
        "the working directory, " + root + "/variable, " + root + "/installed, " + root + "/source";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: No footprints.txt or game-data.txt in " + places +
                  ": placed objects will not be stamped.\n");
    EXPECT_TRUE(none.footprintShapes.empty());
    EXPECT_EQ(none.gameDataPath, "");
}

// The other settings files stay the working directory's alone.
TEST_F(ShippedDataTest, OtherSettingsFilesAreReadFromTheWorkingDirectoryOnly) {
    give("installed", "footprints.txt");
    std::ofstream(root + "/installed/locales.txt") << "deDE\n";
    std::ofstream(root + "/work/constants.txt") << "float chokeDetectionThreshold = 10\n";
    Configuration configuration;
    testing::internal::CaptureStderr();
    loadStartUpSettings(folders, configuration);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(configuration.locales.empty());
    EXPECT_EQ(configuration.floatConstants["chokeDetectionThreshold"], 10.0f);
}

struct InstalledCase {
    std::string executable;
    std::string dataFolder;
};

TEST(InstalledDataFolder, IsShareMapvaneBesideTheExecutablesFolder) {
    const std::vector<InstalledCase> cases = {
        {"/usr/bin/mapvane", "/usr/share/mapvane"},
        {"/tmp/prefix/bin/mapvane", "/tmp/prefix/share/mapvane"},
        {"/home/u/build/src/mapvane", "/home/u/build/share/mapvane"},
        {"/bin/mapvane", "/share/mapvane"},
        {"", ""},
    };
    for (const InstalledCase& c : cases) {
        EXPECT_EQ(installedDataFolder(c.executable), c.dataFolder) << c.executable;
    }
}

// A library in a multiarch folder finds the data of its prefix, whatever the depth.
TEST(FolderBeside, IsTheRelativeFolderFromTheCodesFolderWithoutDotSteps) {
    EXPECT_EQ(folderBeside("/usr/lib/x86_64-linux-gnu/libmapvane.so.0", "../../share/mapvane"),
              "/usr/share/mapvane");
    EXPECT_EQ(folderBeside("/opt/p/lib/libmapvane.so.0", "../share/mapvane"),
              "/opt/p/share/mapvane");
    EXPECT_EQ(folderBeside("/usr/bin/mapvane", "../libexec/mapvane"), "/usr/libexec/mapvane");
    EXPECT_EQ(folderBeside("/usr/bin/mapvane", "./"), "/usr/bin");
    EXPECT_EQ(folderBeside("", "../share/mapvane"), "");
}

// This process's folders: the variable's when set, then the installed folder of the
// running executable, then the source tree's data/.
// The library's installed data comes after the program's, unless they are one folder
// (in the build tree, the program and the library share one).
TEST(ShippedDataFolders, AreTheVariablesTheInstalledAndTheSourceTreesInThatOrder) {
    const std::string executable = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> installed{installedDataFolder(executable)};
    const std::string besideLibrary = libraryDataFolder(ownCodeFilePath());
    if (besideLibrary != installed[0]) installed.push_back(besideLibrary);
    const std::string sourceTree = sourceDirectory() + "/data";
    std::vector<std::string> expected = installed;
    expected.push_back(sourceTree);
    unsetenv(kDataFolderVariable);
    EXPECT_EQ(shippedDataFolders().folders, expected);
    setenv(kDataFolderVariable, "/some/data", 1);
    expected.insert(expected.begin(), "/some/data");
    EXPECT_EQ(shippedDataFolders().folders, expected);
    unsetenv(kDataFolderVariable);
}

}  // namespace
