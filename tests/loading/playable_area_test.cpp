// The game's playable area from MapInfo's rectangle: odd sides move inward, and a
// loaded map takes its frame and its layers from the moved rectangle.
#include "loading/playable_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/loading_fixture.h"
#include "support/map_builder.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

MapInfoFields rectangle(std::uint32_t left, std::uint32_t bottom, std::uint32_t right,
                        std::uint32_t top) {
    MapInfoFields fields;
    fields.width = 200;
    fields.height = 184;
    fields.left = left;
    fields.bottom = bottom;
    fields.right = right;
    fields.top = top;
    return fields;
}

TEST(GamePlayableArea, MovesEachOddSideInwardToTheNextEvenCell) {
    struct Case {
        const char* label;
        MapInfoFields file;
        std::uint32_t left, bottom, right, top;
    };
    const std::vector<Case> cases{
        {"even sides stay", rectangle(24, 4, 176, 140), 24, 4, 176, 140},
        {"PersephoneAIE's odd bottom and top", rectangle(18, 17, 142, 163), 18, 18, 142, 162},
        {"every side odd", rectangle(9, 11, 191, 173), 10, 12, 190, 172},
        {"a side at the map's odd edge", rectangle(0, 0, 199, 183), 0, 0, 198, 182},
        {"one odd cell wide becomes empty", rectangle(5, 4, 6, 8), 6, 4, 6, 8},
        {"one cell between odd sides stays empty inside", rectangle(5, 7, 5, 7), 5, 7, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const MapInfoFields game = gamePlayableArea(c.file);
        EXPECT_EQ(game.left, c.left);
        EXPECT_EQ(game.bottom, c.bottom);
        EXPECT_EQ(game.right, c.right);
        EXPECT_EQ(game.top, c.top);
        EXPECT_EQ(game.width, c.file.width);
        EXPECT_LE(game.left, game.right);
        EXPECT_LE(game.bottom, game.top);
    }
}

class PlayableAreaLoading : public LoadingFixture {};

TEST_F(PlayableAreaLoading, AMapWithOddSidesIsLaidOutOnTheGamesArea) {
    // MapInfo says x 3 to 29 and y 2 to 21 on a 32 x 24 map; the game plays 4 to 28
    // and 2 to 20, every cell of it open on flat ground.
    TestMapParts parts = makeFlatMapParts(32, 24, 1, "");
    parts.mapInfo = makeMapInfo(39, 32, 24, 3, 2, 29, 21);
    const LoadOutcome outcome = writeAndLoad(parts);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(map->frame.left, 4);
    EXPECT_EQ(map->frame.bottom, 2);
    EXPECT_EQ(map->playableWidth, 24);
    EXPECT_EQ(map->playableHeight, 18);
    map->countPassable();
    EXPECT_EQ(map->passableCount[Ground], 24 * 18) << "no half block is left at a side";
}

}  // namespace
