// The fifty level files the game ships: each one loads, and each special tile kind first comes on the level
// whose guide presents it.
#include "board/LevelFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Level files 1 to 50 are read straight from the source assets and parsed with ParseLevelFile, so
// the checks fall on the parsed values and no board is built. Shipped fetches one level and Brings
// decides whether a tile kind can appear on it. The tests share no fixture or state and parse the
// files afresh each time they need them.
constexpr int kLastLevel = 50;

tarrow::LevelFileResult Shipped(int level) {
    const std::string path =
        std::string(TARROW_SOURCE_ASSETS) + "/Level/Level" + std::to_string(level) + ".txt";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that did not open adds nothing here, so the parser gets an empty text and the path
    // for its message.
    text << file.rdbuf();
    return tarrow::ParseLevelFile(text.str(), path);
}

bool Brings(const tarrow::LevelFile& level, int kind) {
    // A kind listed with weight 0 does not count, but the rescue kind counts even without a
    // weight, since a level can force one onto its rows.
    auto weight = level.tileWeights.find(kind);
    return (weight != level.tileWeights.end() && weight->second > 0) || level.indexRescue == kind;
}

}  // namespace

TEST(ShippedLevelsTest, EveryLevelLoadsWithRealisticValuesAndGrowsWithTheLevel) {
    for (int n = 1; n <= kLastLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        tarrow::LevelFileResult r = Shipped(n);
        // Stops the test here on a refused level, because the next line dereferences it.
        ASSERT_TRUE(r.level) << r.error;
        const tarrow::LevelFile& l = *r.level;
        EXPECT_GE(l.indexRescue, 0);
        EXPECT_LE(l.indexRescue, 12);
        EXPECT_GE(l.total, 1);
        EXPECT_LE(l.numberWeapon, 100);
        EXPECT_GE(l.numberMovingStart, 1);
        EXPECT_LE(l.numberMovingStart, l.numberRow);
        EXPECT_TRUE(Brings(l, l.indexRescue)) << "the rescue kind is in the bag, so rows draw rescues";
    }
    // The last level asks for more than the first, on every count a player feels.
    const tarrow::LevelFile first = *Shipped(1).level, last = *Shipped(kLastLevel).level;
    EXPECT_GT(last.total, first.total);
    EXPECT_GT(last.numberRow, first.numberRow);
    EXPECT_GT(last.numberWeapon, first.numberWeapon);
    EXPECT_GT(last.indexTileGenerator, first.indexTileGenerator);
}

TEST(ShippedLevelsTest, EachGuidedTileKindIsAbsentBeforeItsGuideLevelAndPresentOnItAndAfter) {
    const struct { int kind, guideLevel; } guides[] = {{7, 13}, {11, 21}, {8, 30}, {9, 36}, {10, 46}};
    for (const auto& g : guides) {
        SCOPED_TRACE("kind " + std::to_string(g.kind));
        int laterLevels = 0;
        for (int n = 1; n <= kLastLevel; ++n) {
            const bool brings = Brings(*Shipped(n).level, g.kind);
            if (n < g.guideLevel) {
                EXPECT_FALSE(brings) << "level " << n;
            } else if (n == g.guideLevel) {
                EXPECT_TRUE(brings) << "level " << n;
            } else {
                laterLevels += brings;
            }
        }
        // The half is rounded down: kind 7 needs 18 of the 37 levels after 13, kind 10 needs 2 of
        // the 4 after 46.
        EXPECT_GE(laterLevels, (kLastLevel - g.guideLevel) / 2) << "a kind once presented keeps coming";
    }
}
