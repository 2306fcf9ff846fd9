// Generating a level's rows from its file: row counts, the forced rescue, hit numbers and the targets.
#include "board/MapLevel.h"
#include "core/LevelController.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>

using namespace tarrow;

namespace {

class MapLevelTest : public GameTest {
protected:
    void SetUp() override {
        engine::NewGameObject("LevelController")->AddComponent<LevelController>();
        map = engine::NewGameObject("MapLevel")->AddComponent<MapLevel>();
        engine::Random::Seed(7);
    }

    // Serves `text` as the file of level 99 and reads it.
    bool Load(const std::string& text) {
        // One file per test process: CTest runs the tests of this fixture side by side.
        auto file = std::filesystem::temp_directory_path() /
                    ("tarrow_level99_" + std::to_string(getpid()) + ".txt");
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::OverrideText("Level/Level99", file);
        map->level = 99;
        return map->InitMap();
    }
    std::vector<std::vector<int>> Rows() {
        std::vector<std::vector<int>> rows;  // in the order they enter the board
        for (auto copy = map->stackData; !copy.empty(); copy.pop()) rows.push_back(copy.top());
        return rows;
    }

    engine::Engine engine;
    MapLevel* map = nullptr;
};

int Tiles(const std::vector<std::vector<int>>& rows) {
    return std::accumulate(rows.begin(), rows.end(), 0, [](int n, const auto& r) { return n + int(r.size()); });
}

}  // namespace

TEST_F(MapLevelTest, FirstLineExampleGivesBasesFiveThenSix) {
    ASSERT_TRUE(Load("2 10 2 30 5 2 1 1\n0\n0 0 1")) << map->levelError;
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Tiles(rows), 10);
    for (const auto& row : rows) EXPECT_GE(row.size(), 3u);
    // Every tile is kind 2 (the only weight, and the rescue kind): 8 per tile of row 0, 7 of row 1.
    const int sum = int(rows[0].size()) * MapLevel::HitNumber(2, 5) + int(rows[1].size()) * MapLevel::HitNumber(2, 6);
    EXPECT_EQ(MapLevel::HitNumber(2, 6), 8);
    EXPECT_EQ(map->targets.scoreTarget, 10 * 10 + sum);
    EXPECT_EQ(map->targets.numberRescue, 10);
    EXPECT_EQ(map->targets.numberWeapon, 30);
    EXPECT_EQ(MapLevel::indexRescue, 2);
}

TEST_F(MapLevelTest, RowCountsStayWithinSevenAndSumToTotal) {
    struct Case {
        const char* text;
        int min, max;  // tiles per row
    };
    for (const Case& c : {Case{"1 20 5 10 1 1 1 1\n0\n1", 2, 7}, Case{"1 35 5 10 1 1 1 1\n0\n1", 7, 7},
                          Case{"1 3 5 10 1 1 1 1\n0\n1", 0, 2}}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            map->stackData = {};
            ASSERT_TRUE(Load(c.text)) << map->levelError;
            auto rows = Rows();
            EXPECT_EQ(Tiles(rows), map->total) << c.text;
            for (const auto& row : rows) {
                EXPECT_GE(int(row.size()), c.min) << c.text;
                EXPECT_LE(int(row.size()), c.max) << c.text;
            }
        }
    }
}

TEST_F(MapLevelTest, RowZeroCarriesOneForcedRescue) {
    ASSERT_TRUE(Load("4 20 5 10 1 1 1 1\n0\n0 5"));  // the rescue kind 4 is never drawn from the bag
    auto rows = Rows();
    EXPECT_EQ(std::count(rows.back().begin(), rows.back().end(), 4), 1) << "row 0 enters last";
    EXPECT_EQ(map->targets.numberRescue, 1);
}

TEST_F(MapLevelTest, EmptyFirstRowHasNoForcedRescue) {
    // Three tiles on five rows: the spread gives row 0 nothing, row 1 two and row 2 the last one.
    std::vector<uint32_t> words = {0, 0xFFFFFFFFu, 0xFFFFFFFFu};
    std::size_t next = 0;
    engine::Random::SetSource([&] { return next < words.size() ? words[next++] : 0u; });
    ASSERT_TRUE(Load("4 3 5 10 1 1 1 1\n0\n0 5"));
    engine::Random::Seed(1);
    auto rows = Rows();
    EXPECT_TRUE(rows.back().empty());
    EXPECT_EQ(map->targets.numberRescue, 0);
    EXPECT_EQ(Tiles(rows), 3);
}

TEST_F(MapLevelTest, GetNumberTable) {
    const float expected[] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f};
    for (int kind = 0; kind < 13; ++kind) EXPECT_FLOAT_EQ(MapLevel::GetNumber(kind), expected[kind]);
    EXPECT_EQ(MapLevel::HitNumber(6, 5), 7);  // trunc(7.5)
    EXPECT_EQ(MapLevel::HitNumber(1, 5), 6);
}

TEST_F(MapLevelTest, RefusedLevelsLeaveAClearMessage) {
    EXPECT_FALSE(Load("2 10 2 30 5 2 1 1\n0"));
    EXPECT_EQ(map->levelError, "Level/Level99: 2 line(s), a level needs three");
    EXPECT_FALSE(Load("20 10 2 30 5 2 1 1\n0\n1"));
    EXPECT_EQ(map->levelError, "Level/Level99, line 1: value 1 \"20\": no tile kind 20 in the tile table");
    engine::Resources::ClearOverrides();
    map->level = 4242;
    EXPECT_FALSE(map->InitMap());
    EXPECT_NE(map->levelError.find("Level/Level4242: the level file cannot be read"), std::string::npos);
    EXPECT_TRUE(map->stackData.empty());
}
