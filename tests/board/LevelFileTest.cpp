// Reading level files: the eight values, the item and weight lines, and every file the game refuses.
#include "board/LevelFile.h"

#include <gtest/gtest.h>

using namespace tarrow;

namespace {
// The kind of every ticket of the bag, in order: what a bag of one entry per unit of weight would hold.
std::vector<int> Tickets(const TileBag& bag) {
    // Asks for tickets 0 to Weight() - 1 one by one, so an empty bag gives an empty list. The work
    // grows with the weight, which suits small bags only.
    std::vector<int> kinds;
    for (int64_t t = 0; t < bag.Weight(); ++t) kinds.push_back(bag.At(t));
    return kinds;
}
}  // namespace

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
    // The third line gives weights by position: kinds 0 and 1 have one ticket each and kind 2 has
    // three.
    EXPECT_EQ(Tickets(l.Bag()), (std::vector<int>{0, 1, 2, 2, 2}));
}

// The text decides and not the number: "0" leaves a kind out, while "00" enters it with the value
// 0. The two differ in play, since an item listed with chance 0 can still be placed on a draw of
// 0.
TEST(LevelFileTest, ZeroSkipsAKindButDoubleZeroDoesNot) {
    auto r = ParseLevelFile("0 5 5 10 1 1 1 1\n00 0 30\n0 4 0 0 0 0 0 0 0 2", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 0}, {2, 30}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{1, 4}, {9, 2}}));
    EXPECT_TRUE(r.level->check_Exist_TileMoving);
}

// Two spaces in a row enclose an empty value. It uses up kind 1 without an entry, so 20 goes to
// kind 2. On the first line an empty value is refused instead.
TEST(LevelFileTest, AnExtraSpaceShiftsLaterKinds) {
    auto r = ParseLevelFile("0 5 5 10 1 1 1 1\n10  20\n3  4", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 10}, {2, 20}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{0, 3}, {2, 4}}));
}

// The ninth value on the first line and anything from the fourth line on are left unread, and a
// carriage return does not become part of the last value.
TEST(LevelFileTest, CarriageReturnsAndExtraLinesAreHarmless) {
    auto r = ParseLevelFile("1 20 5 10 1 1 1 1 99\r\n5 0 7\r\n2 2\r\nanything at all\n", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->numberAddIndexWhenRow, 1);
    EXPECT_EQ(r.level->dictionaryItem, (std::map<int, int>{{0, 5}, {2, 7}}));
    EXPECT_EQ(r.level->tileWeights, (std::map<int, int>{{0, 2}, {1, 2}}));
}

// The empty second line is allowed and means no items. Kind 0 has weight -2 and gets no ticket, so
// the single ticket belongs to kind 1.
TEST(LevelFileTest, WeightsOfZeroOrBelowAddNothingToTheBag) {
    auto r = ParseLevelFile("0 3 1 10 1 1 1 1\n\n-2 1", "L");
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(Tickets(r.level->Bag()), (std::vector<int>{1}));
}

TEST(LevelFileTest, RefusesWhatCannotBePlayedNamingFileLineAndValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Some cases turn on arithmetic or splitting: 5 rows of 7 hold 35 tiles, so 36 are too many;
    // the double space makes value 3 empty; and 99999999999 does not fit 32 bits, so it counts as
    // no whole number and not as out of range.
    const Case cases[] = {
        {"2 10 2 30 5 2 1 1\n0 0", "Level/Level9: 2 line(s), a level needs three"},
        {"2 10 2 30 5 2 1\n0\n1", "Level/Level9, line 1: 7 value(s), eight are needed (base increment is missing)"},
        {"2 10 x 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"x\" is not a whole number (row count)"},
        {"2 10  2 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"\" is not a whole number (row count)"},
        {"2 99999999999 2 30 5 2 1 1\n0\n1",
         "Level/Level9, line 1: value 2 \"99999999999\" is not a whole number (tile count)"},
        {"2 36 5 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 2 \"36\": 36 tiles do not fit on 5 rows of 7"},
        {"2 0 0 30 5 2 1 1\n0\n1", "Level/Level9, line 1: value 3 \"0\" (row count) is outside 1 to 500"},
        {"2 10 2 30 5 2 1 1\n0 5% 0\n1", "Level/Level9, line 2: value 2 \"5%\" is not a whole number (item chance)"},
        {"2 10 2 30 5 2 1 1\n0\n0 0 -1", "Level/Level9, line 3: no tile kind has a positive weight, but the level has 10 tiles to draw"},
    };
    for (const Case& c : cases) {
        auto r = ParseLevelFile(c.text, "Level/Level9");
        EXPECT_FALSE(r.level) << c.text;
        // The whole message is compared, so any change to its wording has to be made here too.
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(LevelFileTest, EveryValueHasARangeNamedInTheRefusal) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Most cases sit just outside a limit or far beyond it. With 3501 tiles on 600 rows both
    // values are out of range, and the earlier one is named. The tile limit of 3500 is what 500
    // rows of 7 can hold.
    const Case cases[] = {
        {"-1 10 2 30 5 2 1 1\n0\n1", "L, line 1: value 1 \"-1\" (rescue tile kind) is outside 0 to 99"},
        {"2 -1 2 30 5 2 1 1\n0\n1", "L, line 1: value 2 \"-1\" (tile count) is outside 0 to 3500"},
        {"2 3501 600 30 5 2 1 1\n0\n1", "L, line 1: value 2 \"3501\" (tile count) is outside 0 to 3500"},
        {"2 10 100000000 30 5 2 1 1\n0\n1", "L, line 1: value 3 \"100000000\" (row count) is outside 1 to 500"},
        {"2 10 2 0 5 2 1 1\n0\n1", "L, line 1: value 4 \"0\" (number of balls) is outside 1 to 1000"},
        {"2 10 2 -3 5 2 1 1\n0\n1", "L, line 1: value 4 \"-3\" (number of balls) is outside 1 to 1000"},
        {"2 10 2 65536 5 2 1 1\n0\n1", "L, line 1: value 4 \"65536\" (number of balls) is outside 1 to 1000"},
        {"2 10 2 30 2147483647 2 1 1\n0\n1",
         "L, line 1: value 5 \"2147483647\" (base hit number) is outside 1 to 10000"},
        {"2 10 2 30 5 0 1 1\n0\n1", "L, line 1: value 6 \"0\" (rows at start) is outside 1 to 10"},
        {"2 10 2 30 5 221 1 1\n0\n1", "L, line 1: value 6 \"221\" (rows at start) is outside 1 to 10"},
        {"2 10 2 30 5 2 2147483647 1\n0\n1", "L, line 1: value 7 \"2147483647\" (item passes) is outside 0 to 100"},
        {"2 10 2 30 5 2 1 -1\n0\n1", "L, line 1: value 8 \"-1\" (base increment) is outside 0 to 100"},
        {"2 10 2 30 5 2 1 1\n0 101\n1", "L, line 2: value 2 \"101\" (item chance) is outside 0 to 100"},
        {"2 10 2 30 5 2 1 1\n0 0 0 0 0 0 0 0 5\n1", "L, line 2: value 9 \"5\": only 8 kinds can be named"},
        {"2 10 2 30 5 2 1 1\n0\n1 1000000000",
         "L, line 3: value 2 \"1000000000\" (tile weight) is outside -1000000 to 1000000"},
    };
    for (const Case& c : cases) {
        auto r = ParseLevelFile(c.text, "L");
        EXPECT_FALSE(r.level) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
}

// Every value of the first line, and every item chance, stands at its upper limit, which must
// still be accepted.
TEST(LevelFileTest, TheWidestLevelIsAcceptedAndItsBagHoldsOneEntryPerKind) {
    auto r = ParseLevelFile("99 3500 500 1000 10000 10 100 100\n100 100 100 100 100 100 100 100\n"
                            "1000000 1000000 0 1",
                            "L");
    ASSERT_TRUE(r.level) << r.error;
    const TileBag bag = r.level->Bag();
    // The weights 1000000, 1000000, 0 and 1 add up to 2000001. Kind 0 owns tickets 0 to 999999,
    // kind 1 the next million, kind 2 none, and kind 3 the last one, 2000000. The lookups sit on
    // these borders, where a step too far would show.
    EXPECT_EQ(bag.Weight(), 2000001);
    EXPECT_EQ(bag.At(0), 0);
    EXPECT_EQ(bag.At(999999), 0);
    EXPECT_EQ(bag.At(1000000), 1);
    EXPECT_EQ(bag.At(2000000), 3);
}

// With a tile count of 0 nothing is ever drawn, so a weight line without a positive weight passes
// here, though it is refused for a level with tiles.
TEST(LevelFileTest, AnEmptyBagIsFineWithoutTiles) {
    EXPECT_TRUE(ParseLevelFile("2 0 2 30 5 2 1 1\n0\n0", "L").level);
}

TEST(LevelFileTest, IntegerParseMatchesASigned32BitParse) {
    EXPECT_EQ(ParseInt32("+5"), 5);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
    // One sign is allowed, but nothing else around the digits: spaces are not trimmed, and
    // 2147483648, one above the largest value, is refused and not wrapped round.
    for (const char* bad : {"", "+", "++5", "2147483648", "1.5", "0x10", " 1", "1 "}) EXPECT_FALSE(ParseInt32(bad)) << bad;
}
