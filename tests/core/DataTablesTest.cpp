// The data tables: the shipped files cover every index the game uses, the lookups follow the selection,
// and a broken file is reported in one line that names it.
#include "core/DataItemSupport.h"
#include "core/DataPlay.h"
#include "core/DataTile.h"
#include "core/LevelController.h"
#include "core/SpriteLibrary.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using tarrow::LevelController;
using tarrow::SpriteLibrary;

namespace {

// Data tables are read from JSON, either one file at a time through each table's Load or all
// together by a new LevelController, and the results are checked along with what was logged. The
// two routes report differently: Load logs one error line and returns an empty table, while the
// controller keeps the text in dataError and logs nothing. The fixture diverts the log into a list
// of these records and gives each case a scratch folder. The log sink, the sprite library and the
// assets root outlive a case, so what a case changes there has to be put back. The last test
// covers the sprite library alone.
struct LoggedLine {
    Log::Level level;
    std::string text;
};

class DataTablesTest : public GameTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        // SetSink hands back the sink it replaces, which TearDown needs. The line arrives as a
        // view, so it is copied into a string to be kept after the call.
        previousSink = Log::SetSink([this](Log::Level level, std::string_view line) {
            logged.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        // The sink installed by SetUp captures this fixture, so it must be gone before the fixture
        // is destroyed.
        Log::SetSink(std::move(previousSink));
        SpriteLibrary::Clear();
    }
    // The tables are already filled when this returns: the cases read them without running a
    // frame.
    LevelController& MakeController() {
        return *NewGameObject("LevelController")->AddComponent<LevelController>();
    }
    // A picture of one pixel is enough, since the cases compare pointers and not pixels.
    static std::shared_ptr<Sprite> Picture(const std::string& name) {
        return Sprite::FromPixels(name, 1, 1, {0xFFFFFFFF});
    }

    Engine engine;
    // A folder of its own for the files a case writes.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarrow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    std::vector<LoggedLine> logged;
    Log::Sink previousSink;
};

}  // namespace

TEST_F(DataTablesTest, ShippedTablesCoverEveryIndexTheGameUses) {
    LevelController& controller = MakeController();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logged.empty()) << logged.front().text;

    // An ASSERT, because a short table makes the rest of the case pointless; kinds 0 to 12 make 13
    // records.
    ASSERT_EQ(controller.dataTile.listParamTile.size(), 13u) << "tile kinds 0 to 12";
    for (const auto& tile : controller.dataTile.listParamTile) EXPECT_FALSE(tile.strDescription.empty());

    const auto& skills = controller.dataItemSupport.listItemSupport;
    ASSERT_EQ(skills.size(), 7u) << "skills 0 to 6";
    for (const auto& skill : skills) {
        EXPECT_EQ(skill.arrCoinBuyX.size(), 3u) << "packs of 1, 3 and 5";
        EXPECT_FALSE(skill.description.empty());
    }

    const auto& sets = controller.data.listParamPlay;
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].arrIndexItemSupport, (std::vector<int32_t>{0, 5, 6}));
    for (const auto& set : sets) {
        EXPECT_FALSE(set.arrParamWeapon.empty());
        EXPECT_LE(set.arrIndexItemSupport.size(), 3u) << "the bar opens at most three";
        EXPECT_EQ(set.arrParamWeapon.front().coinWeapon, 0) << "ball 0 of every set is owned from the start";
        // These numbers index the skill table, so with seven skills only 0 to 6 are valid.
        for (int32_t skill : set.arrIndexItemSupport) {
            EXPECT_GE(skill, 0);
            EXPECT_LT(skill, static_cast<int32_t>(skills.size()));
        }
    }
}

TEST_F(DataTablesTest, WeaponLookupsFollowTheSelection) {
    // Names follow Ball<set>_<ball>: Ball1_2 is ball 2 of set 1, the selection made further down.
    auto firstBall = Picture("Ball0_0");
    auto laterBall = Picture("Ball1_2");
    SpriteLibrary::Register("Ball0_0", firstBall);
    SpriteLibrary::Register("Ball1_2", laterBall);
    LevelController& controller = MakeController();

    // A fresh install reads the first ball of the first set.
    const tarrow::Weapon_Play& first = controller.data.listParamPlay[0].arrParamWeapon[0];
    EXPECT_EQ(controller.GetSpriteWeaponSelect(), firstBall);
    EXPECT_EQ(controller.GetDamageWeaponSelect(), first.damageWeapon);
    EXPECT_EQ(controller.GetPercentWeaponSelect(), first.percentWeapon);
    EXPECT_EQ(controller.GetIntBackGround(), 0);

    // The selection is static and changes after the controller was made, so the lookups have to
    // read it at each call and not keep what they found first.
    LevelController::indexPlay = 1;
    LevelController::indexWeapon = 2;
    const tarrow::Weapon_Play& later = controller.data.listParamPlay[1].arrParamWeapon[2];
    EXPECT_EQ(controller.GetSpriteWeaponSelect(), laterBall);
    EXPECT_EQ(controller.GetDamageWeaponSelect(), later.damageWeapon);
    EXPECT_EQ(controller.GetPercentWeaponSelect(), later.percentWeapon);
    EXPECT_EQ(controller.GetIntBackGround(), 1) << "the background follows the menu's choice at once";
}

TEST_F(DataTablesTest, SkillLookupGivesIconPricesAndDescription) {
    LevelController& controller = MakeController();
    // The table keeps the icon's name: art registered after it was read still shows.
    auto icon = Picture("Skill4");
    // Registered after MakeController has read the tables. If the controller had looked the sprite
    // up while loading, it would have stored null and the check below would fail.
    SpriteLibrary::Register("Skill4", icon);
    std::shared_ptr<Sprite> sprite;
    std::vector<int32_t> prices;
    std::string description;
    controller.GetParamItemSupport(4, sprite, prices, description);
    EXPECT_EQ(sprite, icon);
    EXPECT_EQ(prices, controller.dataItemSupport.listItemSupport[4].arrCoinBuyX);
    EXPECT_EQ(description, controller.dataItemSupport.listItemSupport[4].description);
    // The sprite variable still holds the icon of skill 4, so the null below shows that the lookup
    // overwrites its output even when it finds no art.
    controller.GetParamItemSupport(3, sprite, prices, description);
    EXPECT_EQ(sprite, nullptr) << "art not registered reads null";
}

TEST_F(DataTablesTest, ABrokenFileEmptiesItsTableWithOneLineNamingIt) {
    // One complete tile record. The rows below reuse it, so that what surrounds it is the only
    // thing that differs between a good file and a broken one.
    const std::string tile =
        R"({"spriteTile": "", "spirteTile_Hit": "", "color32": [1, 2, 3, 4], "strDescription": "d", "spriteGuide": ""})";
    // The three loaders return different table types; reducing each to its record count lets one
    // kind of row drive them all.
    auto tiles = [](const std::filesystem::path& f) {
        return tarrow::DataTile::Load(f).listParamTile.size();
    };
    auto sets = [](const std::filesystem::path& f) { return tarrow::DataPlay::Load(f).listParamPlay.size(); };
    auto skills = [](const std::filesystem::path& f) {
        return tarrow::DataItemSupport::Load(f).listItemSupport.size();
    };
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file at all
        std::function<std::size_t(const std::filesystem::path&)> load;
        std::size_t records;
    };
    // The good row proves that the tile text itself loads. The cut row has the same record without
    // the closing "]}", and the next one follows it with an incomplete record; both must give 0,
    // not 1.
    const Case cases[] = {
        {"a good file, for contrast", R"({"listParamTile": [)" + tile + "]}", tiles, 1},
        {"no such file", std::nullopt, tiles, 0},
        {"cut short", R"({"listParamTile": [)" + tile, tiles, 0},
        {"second record lacks fields", R"({"listParamTile": [)" + tile + R"(, {"spriteTile": ""}]})", tiles,
         0},
        {"field of the wrong type",
         R"({"listItemSupport": [{"index": 0, "sprite": "", "arrCoinBuyX": "cheap", "description": "",
             "spriteGuide": ""}]})",
         skills, 0},
        {"a ball lacks its damage",
         R"({"listParamPlay": [{"index": 0, "name": "a", "sprite": "", "spriteHide": "", "arrIndexItemSupport": [],
             "arrParamWeapon": [{"spriteWeapon": "", "coinWeapon": 0, "percentWeapon": 0}]}]})",
         sets, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has its own file name, so the row without text really finds no file and not one
        // left by an earlier row.
        const std::filesystem::path file = folder / (std::string(c.what) + ".json");
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before the load reads it.
        if (c.text) std::ofstream(file) << *c.text;
        logged.clear();
        EXPECT_EQ(c.load(file), c.records) << "nothing half-read is kept";
        if (c.records > 0) {
            EXPECT_TRUE(logged.empty());
            continue;
        }
        // The text is read by index below, so a missing line has to end the case here.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].level, Log::Level::Error);
        EXPECT_NE(logged[0].text.find(file.string()), std::string::npos) << logged[0].text;
        // A message that quotes the parser or the file could carry a line break, and the report
        // has to stay on one line.
        EXPECT_EQ(logged[0].text.find('\n'), std::string::npos) << logged[0].text;
    }
}

TEST_F(DataTablesTest, ColoursAreReadAsBytes) {
    const std::filesystem::path file = folder / "DataTile.json";
    std::ofstream(file)
        << R"({"listParamTile": [{"spriteTile": "", "spirteTile_Hit": "", "color32": [255, 128, 0, 64],
                              "strDescription": "", "spriteGuide": ""}]})";
    const tarrow::DataTile table = tarrow::DataTile::Load(file);
    ASSERT_EQ(table.listParamTile.size(), 1u);
    // Four different values, so two channels read in the wrong order would show. 255 is the top of
    // the range and 0 the bottom.
    EXPECT_EQ(table.listParamTile[0].color32, (tarrow::Color32{255, 128, 0, 64}));
}

TEST_F(DataTablesTest, ATableTheGameCannotRunWithIsNamedByFileRecordAndField) {
    const std::filesystem::path shipped = std::filesystem::path(TARROW_SOURCE_ASSETS) / "Data";
    const std::string ball = R"({"spriteWeapon": "", "coinWeapon": 0, "damageWeapon": 1, "percentWeapon": 0})";
    // Wraps a skill list and a ball list, both given as JSON text, in one otherwise valid set. A
    // row then differs from a good table just in the part it tests.
    auto set = [&](const std::string& skills, const std::string& balls) {
        return R"({"listParamPlay": [{"index": 0, "name": "a", "sprite": "", "spriteHide": "", "arrIndexItemSupport": )" +
               skills + R"(, "arrParamWeapon": )" + balls + "}]}";
    };
    struct Case {
        const char* file;
        std::string text;
        std::string error;  // after "data table <folder>/"
    };
    // Most rows break a rule within one file: a missing field, a wrong type, a count or a range.
    // Skill 9 is different: it passes the range check that stops -1, and is refused because the
    // skill table next to it has no such record. The damage 1e9 is quoted as 1000000000.0 because
    // it is read as a floating-point number. The last text has a line break in it, to test that
    // the error still has none.
    const Case cases[] = {
        {"DataPlay.json", "{}", "DataPlay.json: listParamPlay is missing"},
        {"DataPlay.json", R"({"listParamPlay": []})",
         "DataPlay.json: listParamPlay needs an array of 1 to 1000 entries, not []"},
        {"DataPlay.json", R"({"listParamPlay": [7]})", "DataPlay.json: listParamPlay[0] needs an object, not 7"},
        {"DataPlay.json", set("[0]", "[]"),
         "DataPlay.json: listParamPlay[0].arrParamWeapon needs an array of 1 to 1000 entries, not []"},
        {"DataPlay.json", set("[0, 1, 2, 3]", "[" + ball + "]"),
         "DataPlay.json: listParamPlay[0].arrIndexItemSupport needs an array of 0 to 3 entries, not [0,1,2,3]"},
        {"DataPlay.json", set("[0, 9]", "[" + ball + "]"),
         "DataPlay.json: listParamPlay[0].arrIndexItemSupport[1] names skill 9, which DataItemSupport.json does "
         "not have"},
        {"DataPlay.json", set("[-1]", "[" + ball + "]"),
         "DataPlay.json: listParamPlay[0].arrIndexItemSupport[0] needs a whole number from 0 to 2147483647, not -1"},
        {"DataPlay.json",
         set("[0]", R"([{"spriteWeapon": "", "coinWeapon": 0, "damageWeapon": 1e9, "percentWeapon": 0}])"),
         "DataPlay.json: listParamPlay[0].arrParamWeapon[0].damageWeapon needs a whole number from 1 to 1000000, "
         "not 1000000000.0"},
        {"DataPlay.json",
         set("[0]", R"([{"spriteWeapon": "", "coinWeapon": 0, "damageWeapon": 1, "percentWeapon": 101}])"),
         "DataPlay.json: listParamPlay[0].arrParamWeapon[0].percentWeapon needs a whole number from 0 to 100, not 101"},
        {"DataPlay.json",
         set("[0]", R"([{"spriteWeapon": null, "coinWeapon": 0, "damageWeapon": 1, "percentWeapon": 0}])"),
         "DataPlay.json: listParamPlay[0].arrParamWeapon[0].spriteWeapon needs a string, not null"},
        {"DataTile.json", R"({"listParamTile": []})",
         "DataTile.json: listParamTile has 0 records; the game needs tile kinds 0 to 12"},
        {"DataTile.json",
         R"({"listParamTile": [{"spriteTile": "", "spirteTile_Hit": "", "color32": [1, 2, 300, 4],
             "strDescription": "", "spriteGuide": ""}]})",
         "DataTile.json: listParamTile[0].color32[2] needs a whole number from 0 to 255, not 300"},
        {"DataItemSupport.json", R"({"listItemSupport": []})",
         "DataItemSupport.json: listItemSupport has 0 records; the game needs skills 0 to 6"},
        {"DataItemSupport.json",
         R"({"listItemSupport": [{"index": 0, "sprite": "", "arrCoinBuyX": [1, 2], "description": "",
             "spriteGuide": ""}]})",
         "DataItemSupport.json: listItemSupport[0].arrCoinBuyX needs an array of 3 to 3 entries, not [1,2]"},
        {"DataItemSupport.json", "[1,\n2", "DataItemSupport.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The folder is rebuilt from the shipped tables for each row. Otherwise the file broken by
        // the row before would still be there and could be reported in place of this one.
        std::filesystem::remove_all(folder / "Data");
        std::filesystem::copy(shipped, folder / "Data");
        std::ofstream(folder / "Data" / c.file, std::ios::trunc) << c.text;
        // The controller reads its tables from the Data folder under this root, so the root is set
        // before the controller is made.
        Resources::SetAssetsRoot(folder);
        const std::string error = MakeController().dataError;
        const std::string prefix = "data table " + (folder / "Data").string() + "/";
        // Only the beginning is compared, so more detail may follow the expected text, as after
        // "not valid JSON".
        EXPECT_EQ(error.substr(0, prefix.size() + c.error.size()), prefix + c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(logged.empty()) << "reported once, by whoever starts the game";
    }
    // The root is shared by the whole process, so it must not stay on the scratch folder. The
    // check below then shows that the errors came from the planted files.
    Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
    EXPECT_EQ(MakeController().dataError, "") << "the shipped tables";
}

namespace {

// A picture registered to be painted is painted on its first look-up only, and a picture registered
// outright after it takes its place unpainted.
TEST(SpriteLibraryTest, APaintedPictureIsPaintedOnceOnFirstUseAndCanBeReplaced) {
    Engine engine;
    // Both painters add to this one counter, so the final 1 means that the second painter never
    // ran.
    int painted = 0;
    SpriteLibrary::RegisterPainted("Later", [&painted] {
        ++painted;
        return Sprite::FromPixels("Later", 1, 1, {0xFF0000FF});
    });
    EXPECT_EQ(painted, 0);
    const std::shared_ptr<Sprite> first = SpriteLibrary::Find("Later");
    ASSERT_NE(first, nullptr);
    // The same pointer, not an equal picture: the first painting is kept and handed out again.
    EXPECT_EQ(SpriteLibrary::Find("Later"), first);
    EXPECT_EQ(painted, 1);

    SpriteLibrary::RegisterPainted("Replaced", [&painted] {
        ++painted;
        return Sprite::FromPixels("Replaced", 1, 1, {0xFF0000FF});
    });
    const auto outright = Sprite::FromPixels("Outright", 1, 1, {0xFFFFFFFF});
    // Registered under the name that still has a painter waiting, so the look-up has to prefer the
    // picture and drop the painter.
    SpriteLibrary::Register("Replaced", outright);
    EXPECT_EQ(SpriteLibrary::Find("Replaced"), outright);
    EXPECT_EQ(painted, 1);
    // The library is static, so its entries would otherwise stay for later tests, along with any
    // painter that still refers to the local counter.
    SpriteLibrary::Clear();
    EXPECT_EQ(SpriteLibrary::Find("Later"), nullptr);
}

}  // namespace
