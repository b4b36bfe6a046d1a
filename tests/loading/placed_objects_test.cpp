// Reading the Objects file of both dialects into object lists and pending work.
#include "loading/placed_objects.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "support/analysis_fault.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A 32 x 32 map whose playable area starts at whole-map cell (2, 4); every vertex
// has cliff level 1 except vertex (12, 22), which has level 2.
struct PlacedObjectTest : testing::Test {
    // Must stay declared before map, whose initializer uses it. Both share one Configuration, so
    // constants set in SetUp reach the map too.
    std::shared_ptr<Configuration> settings = std::make_shared<Configuration>();
    MapAnalysis map{"", "Test", "Test.SC2Map", settings};
    // Successive reads add to this and to the lists of the map, so tests that loop over cases
    // clear what they count before each read.
    PendingStamps pending;

    void SetUp() override {
        map.frame = MapFrame{2, 4};
        map.playableWidth = map.playableHeight = 32;
        // 32 cells in a row have 33 vertices, which is also the row length of cliffLevels.
        map.playableVertexCountX = map.playableVertexCountY = 33;
        map.cliffLevels.assign(33 * 33, 1);
        // Vertices are stored by playable position, so the frame is subtracted first: 10 + 18 * 33
        // is index 604.
        map.cliffLevels[(12 - 2) + (22 - 4) * 33] = 2;
        // One byte for each of the seven layers of each cell, all open.
        map.pathing.assign(32 * 32 * 7, 1);
        // Two unlike values that no object below states itself, so an amount shows whether a
        // default was taken and which one.
        settings->floatConstants["defaultMineralAmount"] = 1111.0f;
        settings->floatConstants["defaultGeyserAmount"] = 2222.0f;
    }

    // Returns the reader's status: 0 when the file was read, even if single objects were skipped,
    // and -1 when the file as a whole was refused.
    int read(const std::string& xml) {
        return readPlacedObjectsXml(map, std::vector<std::uint8_t>(xml.begin(), xml.end()),
                                    pending);
    }
};

// An Objects file of one dialect: "version" (lower-case names) or "Version".
std::string objectsFile(const std::string& versionAttribute, const std::string& body) {
    // The case of the version attribute alone selects the dialect; the number 27 is the same in
    // both.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlacedObjects " + versionAttribute +
           "=\"27\">\n" + body + "</PlacedObjects>\n";
}

// The extra text goes into the tag as it is, so it must be complete attributes. The position lies
// half a cell in, at whole-map cell (10, 20).
std::string lowerCaseUnit(const std::string& type, const std::string& extra = "") {
    return "<Unit id=\"7\" position=\"10.5,20.5,0\" unitType=\"" + type + "\" " + extra + "/>\n";
}

std::string capitalisedUnit(const std::string& type, const std::string& extra = "") {
    return "<ObjectUnit Id=\"7\" Position=\"10.5,20.5,0\" UnitType=\"" + type + "\" " + extra +
           "/>\n";
}

// Keeps the order of the requests, so a comparison checks the order of stamping as well as the
// kinds.
std::vector<std::string> kindsOf(const std::vector<StampRequest>& requests) {
    std::vector<std::string> kinds;
    for (const StampRequest& request : requests) kinds.push_back(request.kind);
    return kinds;
}

// What a single unit queues, in this order. A watchtower or a resource queues the same six as a
// plain unit.
const std::vector<std::string> kUnitKinds{"destruct",    "unit",    "resource",
                                          "nobuildmain", "nobuild", "losb"};

TEST_F(PlacedObjectTest, WatchtowersDependOnTheDialect) {
    struct Case {
        const char* label;
        std::string file;
        std::size_t towers;
        std::size_t stamps;
    };
    // The same type name means different things in the two dialects. Only the capitalised
    // Observatory queues no stamps at all; the lower-case XelNagaTower loses its vision but is
    // still stamped.
    const std::vector<Case> cases{
        {"capitalised tower", objectsFile("Version", capitalisedUnit("XelNagaTower")), 1, 6},
        {"capitalised Observatory is ignored",
         objectsFile("Version", capitalisedUnit("Observatory")), 0, 0},
        {"lower-case Observatory is a tower", objectsFile("version", lowerCaseUnit("Observatory")),
         1, 6},
        {"lower-case XelNagaTower is a plain unit",
         objectsFile("version", lowerCaseUnit("XelNagaTower")), 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        map.watchtowers.clear();
        pending.stamps.clear();
        ASSERT_EQ(read(c.file), 0);
        ASSERT_EQ(map.watchtowers.size(), c.towers);
        ASSERT_EQ(pending.stamps.size(), c.stamps);
        if (c.towers == 1) {
            EXPECT_FLOAT_EQ(map.watchtowers[0]->x, 10.5f);
            EXPECT_FLOAT_EQ(map.watchtowers[0]->y, 20.5f);
            // Playable cells have the frame taken off: 10.5 - 2 is 8.5, so cell 8, and 20.5 - 4 is
            // 16.5, so cell 16.
            EXPECT_EQ(map.watchtowers[0]->playableCellX, 8);
            EXPECT_EQ(map.watchtowers[0]->playableCellY, 16);
            EXPECT_FLOAT_EQ(map.watchtowers[0]->visionRadius, 22.0f);
        }
        if (c.stamps == 6) {
            EXPECT_EQ(kindsOf(pending.stamps), kUnitKinds);
            EXPECT_FLOAT_EQ(pending.stamps[0].position.x, 10.5f);
            // Stamp positions stay in whole-map cells, so this is 20 and not 16.
            EXPECT_EQ(pending.stamps[0].position.cellY, 20);
        }
    }
}

TEST_F(PlacedObjectTest, RotationInRadiansBecomesAFacingInDegrees) {
    struct Case {
        const char* rotationAttribute;  // empty: none
        float degrees;
    };
    // The facing is the rotation in degrees less 90, brought into 0 to 360. For 0.7851 radians
    // that is 44.9829 - 90 = -45.0171, which becomes 314.9829. A missing attribute counts as
    // rotation 0, hence 270.
    const std::vector<Case> cases{
        {"Rotation=\"1.5707964\"", 0.0f},
        {"Rotation=\"0\"", 270.0f},
        {"", 270.0f},
        {"Rotation=\"3.1415927\"", 90.0f},
        {"Rotation=\"4.712389\"", 180.0f},
        {"Rotation=\"0.7851\"", 314.9829f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotationAttribute);
        pending.stamps.clear();
        ASSERT_EQ(read(objectsFile("Version", capitalisedUnit("Rock", c.rotationAttribute))), 0);
        ASSERT_EQ(pending.stamps.size(), 6u);
        // The conversion from radians is not exact, so a small tolerance is needed. 1.5707964 lies
        // just above a quarter turn, which keeps its result near 0 and not just below 360.
        EXPECT_NEAR(pending.stamps[0].rotation, c.degrees, 1e-3);
    }
}

TEST_F(PlacedObjectTest, ResourceKindsAndAmounts) {
    struct Case {
        std::string file;
        bool isResource;
        int kind;
        float amount;
    };
    // The amount is taken from the Resources attribute first, then from a number at the end of the
    // type name, then from the default for minerals or geysers. MineralField750 with Resources
    // 100.5 therefore gives 100.5, and without the attribute 750.
    const std::vector<Case> cases{
        {objectsFile("Version", capitalisedUnit("MineralField")), true, MineralField, 1111.0f},
        {objectsFile("Version", capitalisedUnit("MineralField", "Resources=\"750\"")), true,
         MineralField, 750.0f},
        {objectsFile("Version", capitalisedUnit("MineralField750")), true, MineralField, 750.0f},
        {objectsFile("Version", capitalisedUnit("MineralField750", "Resources=\"100.5\"")), true,
         MineralField, 100.5f},
        {objectsFile("Version", capitalisedUnit("MineralFieldOpaque900")), true, MineralField,
         900.0f},
        {objectsFile("Version", capitalisedUnit("LabMineralField")), true, MineralField, 1111.0f},
        {objectsFile("Version", capitalisedUnit("RichMineralField")), true, RichMineralField,
         1111.0f},
        {objectsFile("Version", capitalisedUnit("PurifierRichMineralField750")), true,
         RichMineralField, 750.0f},
        {objectsFile("Version", capitalisedUnit("VespeneGeyser")), true, VespeneGeyser, 2222.0f},
        {objectsFile("Version", capitalisedUnit("ShakurasVespeneGeyser")), true, VespeneGeyser,
         2222.0f},
        {objectsFile("Version", capitalisedUnit("SpacePlatformGeyser")), true, VespeneGeyser,
         2222.0f},
        {objectsFile("Version", capitalisedUnit("PurifierRichVespeneGeyser")), true,
         RichVespeneGeyser, 2222.0f},
        {objectsFile("Version", capitalisedUnit("HighYieldMineralField")), false, 0, 0.0f},
        {objectsFile("Version", capitalisedUnit("DestructibleRock6x6")), false, 0, 0.0f},
        {objectsFile("version", lowerCaseUnit("HighYieldMineralField")), true, RichMineralField,
         1111.0f},
        {objectsFile("version", lowerCaseUnit("MineralField", "resources=\"900\"")), true,
         MineralField, 900.0f},
        {objectsFile("version", lowerCaseUnit("RichVespeneGeyser")), true, RichVespeneGeyser,
         2222.0f},
        // The older dialect knows neither the capitalised rich field nor current types.
        {objectsFile("version", lowerCaseUnit("RichMineralField")), false, 0, 0.0f},
        {objectsFile("version", lowerCaseUnit("MineralField750")), false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        map.resources.clear();
        ASSERT_EQ(read(c.file), 0);
        // A type that the dialect does not count as a resource adds no entry, so there is nothing
        // to compare after this line.
        ASSERT_EQ(map.resources.size(), c.isResource ? 1u : 0u);
        if (!c.isResource) continue;
        EXPECT_EQ(map.resources[0]->kind, c.kind);
        EXPECT_FLOAT_EQ(map.resources[0]->amount, c.amount);
        EXPECT_FLOAT_EQ(map.resources[0]->x, 10.5f);
    }
}

TEST_F(PlacedObjectTest, ResourceTakesTheCliffLevelOfItsNearestVertex) {
    // The two fields differ only in x, on either side of the midpoint between two vertices: 11.6
    // goes to vertex 12 and 11.4 to 11. The y of 21.5 lies halfway and goes up to 22.
    ASSERT_EQ(
        read(objectsFile("Version",
                         "<ObjectUnit Position=\"11.6,21.5,0\" UnitType=\"MineralField\"/>\n"
                         "<ObjectUnit Position=\"11.4,21.5,0\" UnitType=\"MineralField\"/>\n")),
        0);
    ASSERT_EQ(map.resources.size(), 2u);
    EXPECT_EQ(map.resources[0]->cliffLevel, 2);  // vertex (12, 22)
    EXPECT_EQ(map.resources[1]->cliffLevel, 1);  // vertex (11, 22)
}

TEST_F(PlacedObjectTest, DoodadFootprintFlag) {
    struct Case {
        const char* label;
        std::string file;
        std::size_t stamps;
    };
    // HeightOffset comes first with value 1, so the case with the footprint flag at 0 also shows
    // that another flag's value is not mistaken for it.
    const std::string flagged =
        "<ObjectDoodad Id=\"1\" Position=\"5,6,0\" Type=\"MarSaraTree\">"
        "<Flag Index=\"HeightOffset\" Value=\"1\"/>"
        "<Flag Index=\"NoDoodadFootprint\" Value=\"%s\"/></ObjectDoodad>\n";
    // Copies the template before filling in the value, so it can be used again for the next case.
    auto withValue = [&](const std::string& value) {
        std::string body = flagged;
        body.replace(body.find("%s"), 2, value);
        return objectsFile("Version", body);
    };
    // Only the capitalised dialect's flag with value 1 drops the stamps, and it drops all three. A
    // flag without a value counts as not set.
    const std::vector<Case> cases{
        {"footprint switched off", withValue("1"), 0},
        {"flag present but 0", withValue("0"), 3},
        {"no flags",
         objectsFile("Version", "<ObjectDoodad Position=\"5,6,0\" Type=\"MarSaraTree\"/>\n"), 3},
        {"index without value",
         objectsFile("Version",
                     "<ObjectDoodad Position=\"5,6,0\" Type=\"T\"><Flag "
                     "Index=\"NoDoodadFootprint\"/></ObjectDoodad>\n"),
         3},
        {"lower-case dialect has no flags",
         objectsFile("version",
                     "<Doodad position=\"5,6,0\" type=\"T\"><Flag Index=\"NoDoodadFootprint\" "
                     "Value=\"1\"/></Doodad>\n"),
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pending.stamps.clear();
        ASSERT_EQ(read(c.file), 0);
        ASSERT_EQ(pending.stamps.size(), c.stamps);
        if (c.stamps == 3) {
            EXPECT_EQ(kindsOf(pending.stamps),
                      (std::vector<std::string>{"doodad", "nobuild", "losb"}));
            EXPECT_FLOAT_EQ(pending.stamps[2].position.y, 6.0f);
        }
    }
}

TEST_F(PlacedObjectTest, PointsByType) {
    // The type decides, compared with its case: the name "Anything" does not matter, and
    // "startloc" is not a start location. A Normal point leaves no trace.
    ASSERT_EQ(
        read(objectsFile(
            "Version",
            "<ObjectPoint Id=\"1\" Position=\"20.5,30.5,0\" Name=\"Anything\" Type=\"StartLoc\"/>\n"
            "<ObjectPoint Id=\"2\" Position=\"8,9,0\" Type=\"BlockPathing\"/>\n"
            "<ObjectPoint Id=\"3\" Position=\"8,9,0\" Type=\"Normal\"/>\n"
            "<ObjectPoint Id=\"4\" Position=\"8,9,0\" Type=\"startloc\"/>\n")),
        0);
    ASSERT_EQ(map.startLocations.size(), 1u);
    EXPECT_FLOAT_EQ(map.startLocations[0]->x, 20.5f);
    // 30.5 - 4 is 26.5, so playable cell 26.
    EXPECT_EQ(map.startLocations[0]->playableCellY, 26);
    ASSERT_EQ(pending.blockPathingPoints.size(), 1u);
    // Still a whole-map cell; with the frame taken off it would be 6.
    EXPECT_EQ(pending.blockPathingPoints[0].cellX, 8);
    // Blocking points go to a list of their own and never become stamp requests.
    EXPECT_TRUE(pending.stamps.empty());

    ASSERT_EQ(
        read(objectsFile("version", "<Point position=\"3,4,0\" name=\"x\" type=\"StartLoc\"/>\n")),
        0);
    // The second file adds its start location to the one already there.
    EXPECT_EQ(map.startLocations.size(), 2u);
}

TEST_F(PlacedObjectTest, FileLevelFailuresAddNothing) {
    struct Case {
        const char* label;
        std::string file;
        const char* message;
    };
    // A complete tower, so if a refused file were read anyway, a watchtower and stamps would turn
    // up in the checks below.
    const std::string tower = capitalisedUnit("XelNagaTower");
    const std::vector<Case> cases{
        {"no version attribute", "<PlacedObjects>" + tower + "</PlacedObjects>",
         "Warning: Objects has an unknown version.\n"},
        {"no PlacedObjects element", "<Other Version=\"2\">" + tower + "</Other>",
         "Warning: Objects is not valid.\n"},
        {"not XML", "<PlacedObjects Version=\"2\"><ObjectUnit",
         "ERROR: Could not parse Objects as XML.\n"},
        {"empty", "", "ERROR: Could not parse Objects as XML.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::internal::CaptureStderr();
        // An EXPECT, so that a wrong status does not leave the test before the captured error
        // stream is taken back.
        EXPECT_EQ(read(c.file), -1);
        const std::string errors = testing::internal::GetCapturedStderr();
        // rfind from position 0 tests for a prefix. The whole text cannot be compared, as the log
        // writes a footer after an error.
        EXPECT_EQ(errors.rfind(c.message, 0), 0u) << errors;
        EXPECT_TRUE(map.watchtowers.empty());
        EXPECT_TRUE(pending.stamps.empty());
    }
}

TEST_F(PlacedObjectTest, IncompleteObjectsAreSkippedAndTheRestRead) {
    testing::internal::CaptureStderr();
    // The first three objects lack a usable position and are reported by id, whether it is spelled
    // Id or id. The next three have a position but no type. The complete tower comes last to show
    // that reading goes on past all of them.
    ASSERT_EQ(
        read(objectsFile("Version",
                         "<ObjectUnit Id=\"41\" UnitType=\"MineralField\"/>\n"
                         "<Unit id=\"42\" UnitType=\"MineralField\"/>\n"
                         "<ObjectUnit Id=\"43\" Position=\"garbage\" UnitType=\"MineralField\"/>\n"
                         "<ObjectUnit Position=\"1,2,0\"/>\n"
                         "<ObjectDoodad Position=\"1,2,0\"/>\n"
                         "<ObjectPoint Position=\"1,2,0\"/>\n"
                         "<Group Id=\"5\"/>\n"
                         "<ObjectCamera Position=\"1,2,0\"/>\n"
                         "<ObjectUnit Position=\"12,13,0\" UnitType=\"XelNagaTower\"/>\n")),
        0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ERROR: PlacedObject id=41 has no position.\n"), std::string::npos);
    EXPECT_NE(errors.find("ERROR: PlacedObject id=42 has no position.\n"), std::string::npos);
    EXPECT_NE(errors.find("ERROR: PlacedObject id=43 has no position.\n"), std::string::npos);
    EXPECT_EQ(errors.find("id=(none)"), std::string::npos)
        << "Group has no position and is no object";
    EXPECT_TRUE(map.resources.empty());
    ASSERT_EQ(map.watchtowers.size(), 1u);
    // All six belong to the tower; a unit or doodad without a type would have added more.
    EXPECT_EQ(pending.stamps.size(), 6u);
}

TEST_F(PlacedObjectTest, PositionsNotFiniteOrBeyondAMillionAreMissing) {
    struct Case {
        const char* position;
        bool kept;
    };
    // The limit is inclusive: 1000000 is kept and -1000001 is not. 0x1p40 reads as 2 to the power
    // 40, far beyond it. A position such as -3,40 is off the map but still kept, since only the
    // size of the numbers counts here.
    const std::vector<Case> cases{
        {"inf,5,0", false},           {"5,nan,0", false},     {"3e8,5,0", false},
        {"5,-1000001,0", false},      {"-inf,-inf,0", false}, {"0x1p40,5,0", false},
        {"1000000,-1000000,0", true}, {"-3,40,0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        map.watchtowers.clear();
        pending.stamps.clear();
        testing::internal::CaptureStderr();
        ASSERT_EQ(read(objectsFile("Version", std::string("<ObjectUnit Id=\"9\" Position=\"") +
                                                  c.position + "\" UnitType=\"XelNagaTower\"/>\n")),
                  0);
        const std::string errors = testing::internal::GetCapturedStderr();
        // An error is followed by the log's footer.
        const std::string message = c.kept ? "" : "ERROR: PlacedObject id=9 has no position.\n";
        // With an empty message this compares nothing with nothing, so the kept cases need the
        // full comparison below.
        EXPECT_EQ(errors.substr(0, message.size()), message);
        if (c.kept) {
            EXPECT_EQ(errors, "");
        }
        EXPECT_EQ(map.watchtowers.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(pending.stamps.size(), c.kept ? 6u : 0u);
    }
}

TEST_F(PlacedObjectTest, AmountsThatAreNoPlainNumberInRangeTakeTheDefault) {
    struct Case {
        const char* resources;
        float amount;
        bool warned;
    };
    // The whole text must be a plain decimal number from 0 to 1000000, so the trailing space in
    // "750 " and the hexadecimal 0x10 are refused. An empty attribute is invalid, not absent, and
    // warns. A stated 0 is kept and not replaced by the default.
    const std::vector<Case> cases{
        {"inf", 1111.0f, true},  {"nan", 1111.0f, true},       {"1e30", 1111.0f, true},
        {"0x10", 1111.0f, true}, {"-5", 1111.0f, true},        {"750 ", 1111.0f, true},
        {"", 1111.0f, true},     {"1000000.5", 1111.0f, true}, {"1e3", 1000.0f, false},
        {"+12.5", 12.5f, false}, {"0", 0.0f, false},           {"1000000", 1000000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        map.resources.clear();
        testing::internal::CaptureStderr();
        ASSERT_EQ(read(objectsFile("Version",
                                   capitalisedUnit("MineralField", std::string("Resources=\"") +
                                                                       c.resources + "\""))),
                  0);
        const std::string errors = testing::internal::GetCapturedStderr();
        // The full text can be compared here because a warning, unlike an error, brings no footer.
        EXPECT_EQ(errors, c.warned ? std::string("Warning: PlacedObject id=7 has an invalid "
                                                 "resource amount '") +
                                         c.resources + "', using the default.\n"
                                   : "");
        ASSERT_EQ(map.resources.size(), 1u);
        EXPECT_FLOAT_EQ(map.resources[0]->amount, c.amount);
    }
}

TEST(PlacedObjectFault, UnknownModeIsAnAnalysisFault) {
    // Calls processPlacedObject directly, without the fixture, because the mode is an argument of
    // that function and not something an Objects file states.
    MapAnalysis map{"", "Test", "Test.SC2Map", std::make_shared<const Configuration>()};
    PendingStamps pending;
    pugi::xml_document document;
    // The node belongs to the document, which must therefore live until the call is over.
    const pugi::xml_node unit = document.append_child("ObjectUnit");
    EXPECT_EQ(faultOf([&] { processPlacedObject(map, 3, unit, pending); }).reason,
              "Unknown object processing mode?");
}

}  // namespace
