// Reading level files: the eight values, the item and weight lines, and every file the game refuses.
#include "board/LevelFile.h"

#include <gtest/gtest.h>

using namespace tarrow;

TEST(LevelFileTest, ReadsTheFirstLineInOrder) {
    auto r = ParseLevelFile("2 10 2 30 5 2 1 1\n0 0 0\n1 1 3", "Level/Level1");
    ASSERT_TRUE(r.level) << r.error;
    const LevelFile& l = *r.level;
    EXPECT_EQ(l.indexRescue, 2);
    EXPECT_EQ(l.total, 10);
    EXPECT_EQ(l.numberRow, 2);
    EXPECT_EQ(l.numberWeapon, 30);
    EXPECT_EQ(l.indexTileGenerator, 5);
    EXPECT_EQ(l.numberMovingStart, 2);
    EXPECT_EQ(l.numberGeneratorItem, 1);
    EXPECT_EQ(l.numberAddIndexWhenRow, 1);
    EXPECT_EQ(l.Bag(), (std::vector<int>{0, 1, 2, 2, 2}));
}

TEST(LevelFileTest, ZeroSkipsAKindButDoubleZeroDoesNot) {
    auto r = ParseLevelFile("0 5 5 10 1 1 1 1\n00 0 30\n0 4 0 0 0 0 0 0 0 2", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 0}, {2, 30}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{1, 4}, {9, 2}}));
    EXPECT_TRUE(r.level->check_Exist_TileMoving);
}

TEST(LevelFileTest, AnExtraSpaceShiftsLaterKinds) {
    auto r = ParseLevelFile("0 5 5 10 1 1 1 1\n10  20\n3  4", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 10}, {2, 20}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{0, 3}, {2, 4}}));
}

TEST(LevelFileTest, CarriageReturnsAndExtraLinesAreHarmless) {
    auto r = ParseLevelFile("1 20 5 10 1 1 1 1 99\r\n5 0 7\r\n2 2\r\nanything at all\n", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->numberAddIndexWhenRow, 1);
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 5}, {2, 7}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{0, 2}, {1, 2}}));
}

TEST(LevelFileTest, WeightsOfZeroOrBelowAddNothingToTheBag) {
    auto r = ParseLevelFile("0 3 1 10 1 1 1 1\n\n-2 1", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->Bag(), (std::vector<int>{1}));
}

TEST(LevelFileTest, RefusesWhatCannotBePlayedNamingFileLineAndValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"2 10 2 30 5 2 1 1\n0 0", "Level/Level9: 2 line(s), a level needs three"},
        {"2 10 2 30 5 2 1\n0\n1", "Level/Level9, line 1: 7 value(s), eight are needed (base increment is missing)"},
        {"2 10 x 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"x\" is not a whole number (row count)"},
        {"2 10  2 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"\" is not a whole number (row count)"},
        {"2 99999999999 2 30 5 2 1 1\n0\n1",
         "Level/Level9, line 1: value 2 \"99999999999\" is not a whole number (tile count)"},
        {"2 36 5 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 2 \"36\": 36 tiles do not fit on 5 rows of 7"},
        {"2 0 0 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"0\": a level needs at least one row"},
        {"2 10 2 30 5 2 1 1\n0 5% 0\n1", "Level/Level9, line 2: value 2 \"5%\" is not a whole number"},
        {"2 10 2 30 5 2 1 1\n0\n0 0 -1", "Level/Level9, line 3: no tile kind has a positive weight, but the level has 10 tiles to draw"},
    };
    for (const Case& c : cases) {
        auto r = ParseLevelFile(c.text, "Level/Level9");
        EXPECT_FALSE(r.level) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(LevelFileTest, AnEmptyBagIsFineWithoutTiles) {
    EXPECT_TRUE(ParseLevelFile("2 0 2 30 5 2 1 1\n0\n0", "L").level);
}

TEST(LevelFileTest, IntegerParseMatchesASigned32BitParse) {
    EXPECT_EQ(ParseInt32("+5"), 5);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
    for (const char* bad : {"", "+", "++5", "2147483648", "1.5", "0x10", " 1", "1 "}) EXPECT_FALSE(ParseInt32(bad)) << bad;
}
