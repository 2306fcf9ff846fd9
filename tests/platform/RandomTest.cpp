// The game's random numbers: repeatable seeds, the half-open integer range and the inclusive float range.
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

using namespace engine;

namespace {

// The two extreme words of a 32-bit source; as a constant source they pin a draw to the ends of
// its range.
constexpr uint32_t kLowest = 0;
constexpr uint32_t kHighest = 0xFFFFFFFF;

class RandomTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so a test's own seed must not carry over into
    // the next test, even when the test fails.
    ~RandomTest() override { Random::Seed(1); }
    static void Always(uint32_t word) {
        Random::SetSource([word] { return word; });
    }
};

// Interleaves the three kinds of draw, thirty values in all. The integers stay below 1000, so they
// turn into floats without rounding and sequences can be compared exactly.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 10; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-1.0f, 1.1f));
        draws.push_back(Random::value());
    }
    return draws;
}

}  // namespace

TEST_F(RandomTest, SameSeedGivesTheSameDraws) {
    Random::Seed(42);
    std::vector<float> first = Draws();
    Random::Seed(42);
    EXPECT_EQ(Draws(), first);
    Random::Seed(43);
    EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, IntegerRangeIncludesTheFirstEndOnly) {
    struct Case {
        int a, b;
        int lowestWord, highestWord;  // what the extreme draws give
    };
    // The last two rows span 2^32 - 1 values, more than an int can hold, so a plain signed
    // subtraction of the ends would overflow.
    const Case cases[] = {
        {0, 3, 0, 2},
        {-2, 2, -2, 1},
        {5, 5, 5, 5},  // equal ends: the first
        {3, 0, 3, 1},  // reversed: from 3 down, 0 excluded
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        Always(kLowest);
        EXPECT_EQ(Random::Range(c.a, c.b), c.lowestWord);
        Always(kHighest);
        EXPECT_EQ(Random::Range(c.a, c.b), c.highestWord);
    }
}

TEST_F(RandomTest, SeededIntegersCoverTheRangeAndNeverItsEnd) {
    Random::Seed(7);
    std::set<int> seen;
    // With 1000 draws over three values, missing one by chance is practically impossible.
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    struct Case {
        float a, b;
    };
    for (const Case& c : {Case{-1.0f, 1.1f}, Case{1.1f, -1.0f}, Case{0.5f, 0.5f}, Case{1.0f, 3.0f}}) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        // Both ends are compared exactly: a result that rounding leaves just beside `a` or `b`
        // fails.
        Always(kLowest);
        EXPECT_EQ(Random::Range(c.a, c.b), c.a);
        Always(kHighest);
        EXPECT_EQ(Random::Range(c.a, c.b), c.b);
        Random::Seed(3);
        for (int i = 0; i < 200; ++i) {
            float draw = Random::Range(c.a, c.b);
            EXPECT_GE(draw, std::min(c.a, c.b));
            EXPECT_LE(draw, std::max(c.a, c.b));
        }
    }
    Always(kLowest);
    EXPECT_EQ(Random::value(), 0.0f);
    Always(kHighest);
    EXPECT_EQ(Random::value(), 1.0f);
}
