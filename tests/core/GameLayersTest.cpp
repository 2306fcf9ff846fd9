// The game's layers: the numbers the level rules rely on, and what a ball's cast looks for.
#include "core/GameLayers.h"

#include <gtest/gtest.h>

using tarrow::GameLayers;

TEST(GameLayersTest, TheGameNamesItsLayersEightToThirteenWithTilesOnThirteen) {
    const struct {
        const std::string& name;
        int layer;
    } cases[] = {{GameLayers::kSideWall1, 8}, {GameLayers::kSideWall2, 9}, {GameLayers::kSideWall3, 10},
                 {GameLayers::kPlatform, 11}, {GameLayers::kItem, 12},     {GameLayers::kTile, 13}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameLayers::Number(c.name), c.layer) << c.name;
        EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name);
        EXPECT_TRUE(GameLayers::BallMask().Contains(c.layer)) << c.name;
    }
    for (int other : {0, 2, 5, 14}) EXPECT_FALSE(GameLayers::BallMask().Contains(other)) << other;
}
