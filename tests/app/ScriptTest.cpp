// Scripts: lines the driver refuses and why, and whole levels played headless to a win, a loss and by the
// bot.
#include "app/ScriptDriver.h"
#include "scenes/Scenes.h"
#include "support/LocalServices.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using tarrow::ParseScript;

TEST(ScriptParseTest, ABadLineIsNamedByItsNumberAndWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 3", "play.txt:1: unknown command \"jump\""},
        {"# a comment\n\nframes ten",
         "play.txt:3: frames: N must be a whole number from 0 to 10000000, not \"ten\""},
        {"frames 1\nframes", "play.txt:2: frames: expected \"frames N\""},
        {"level 0", "play.txt:1: level: N must be a whole number from 1 to 9999, not \"0\""},
        {"aim 10 far", "play.txt:1: aim: LENGTH must be a number, not \"far\""},
        {"aim 1 2 3", "play.txt:1: aim: expected \"aim DEGREES [LENGTH]\""},
        {"touch press 1 2", "play.txt:1: touch: the phase must be down|move|up, not \"press\""},
        {"events maybe", "play.txt:1: events: the switch must be on|off, not \"maybe\""},
        {"expect score =~ 3", "play.txt:1: expect: OP must be ==|!=|<|<=|>|>=, not \"=~\""},
        {"expect score", "play.txt:1: expect: expected \"expect PATH OP VALUE\""},
        {"pref int Coin lots",
         "play.txt:1: pref: VALUE must be a whole number from -2147483648 to 2147483647, not \"lots\""},
        {"pref bool Coin 1", "play.txt:1: pref: the type must be int|float|string|get, not \"bool\""},
        {"pref", "play.txt:1: pref: expected \"pref int|float|string KEY VALUE, or pref get KEY\""},
        {"pref get", "play.txt:1: pref: expected \"pref int|float|string KEY VALUE, or pref get KEY\""},
        {"state now", "play.txt:1: state: expected \"state\""},
        {"seed -1", "play.txt:1: seed: N must be a whole number from 0 to 4294967295, not \"-1\""},
        {"ad skip", "play.txt:1: ad: the action must be interstitial|video|close|finish|fail, not \"skip\""},
        {"skill 3", "play.txt:1: skill: I must be a whole number from 0 to 2, not \"3\""},
        {"clock 2025-02-29T10:00:00",
         "play.txt:1: clock: the time must be a real date and time YYYY-MM-DDTHH:MM:SS from year 1 to 9999, or "
         "+SECONDS, not \"2025-02-29T10:00:00\""},
        {"clock 2026-01-01", "play.txt:1: clock: the time must be a real date and time YYYY-MM-DDTHH:MM:SS from "
                             "year 1 to 9999, or +SECONDS, not \"2026-01-01\""},
        {"clock +-5", "play.txt:1: clock: SECONDS must be a whole number from 0 to 3153600000, not \"-5\""},
        {"clock +3153600001",
         "play.txt:1: clock: SECONDS must be a whole number from 0 to 3153600000, not \"3153600001\""},
        {"clock +1.5", "play.txt:1: clock: SECONDS must be a whole number from 0 to 3153600000, not \"1.5\""},
        {"clock", "play.txt:1: clock: expected \"clock YYYY-MM-DDTHH:MM:SS|+SECONDS\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text, "play.txt").error, c.error) << c.text;
}

TEST(ScriptParseTest, CommentsAndBlankLinesAreSkippedAndValuesKeepTheirSpaces) {
    auto parsed = ParseScript(
        "  # setup\nseed 4   # repeatable\n\r\npref string Name Ann Lee\nexpect gameState == \"Game Play\"\n",
        "s");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 2);
    EXPECT_EQ(parsed.commands[0].args, (std::vector<std::string>{"4"}));
    EXPECT_EQ(parsed.commands[1].args, (std::vector<std::string>{"string", "Name", "Ann Lee"}));
    EXPECT_EQ(parsed.commands[2].line, 5);
    EXPECT_EQ(parsed.commands[2].args, (std::vector<std::string>{"gameState", "==", "\"Game Play\""}));
}

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the program with `args`; standard output kept, standard error dropped unless `errors` asks for it
// after the output.
RunResult Program(const std::string& args, bool errors = false) {
    RunResult run;
    const std::string command = std::string(TARROW_BINARY) + " " + args + (errors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the same test at the same time (several checkouts) apart.
        folder = std::filesystem::temp_directory_path() /
                 ("tarrow_script_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / name;
        std::ofstream(file) << text;
        return file.string();
    }
    RunResult Script(const std::string& text) {
        return Program("--headless --script " + Write("play.txt", text));
    }
    // One start of the program on the stored keys kept in `data`, playing `text`.
    RunResult ScriptIn(const std::string& data, const std::string& name, const std::string& text) {
        return Program("--headless --data-dir " + data + " --script " + Write(name, text));
    }
    // The start of a script that plays level `n` as one full row of seven tiles, each with 1 point and each
    // a rescue: any shot into it frees some, and kShotsThatWin free them all.
    std::string EasyLevel(int n) {
        const std::string level = Write("easy.txt", "0 7 1 10 1 1 0 1\n0\n1\n");
        return "seed 5\nlevel-text " + std::to_string(n) + " " + level + "\nlevel " + std::to_string(n) +
               "\n";
    }
    static constexpr const char* kShotsThatWin =
        "shoot 20\nshoot -20\nshoot 40\nshoot -40\nshoot 60\nshoot -60\nshoot 10\nshoot -10\n";

    std::filesystem::path folder;
};

}  // namespace

TEST_F(ScriptRunTest, AScriptPlaysALevelToCompletionAndTheProgressIsStored) {
    RunResult run =
        Script(EasyLevel(3) + "expect rescueMax == 7\nexpect board.length == 7\n" + kShotsThatWin +
               "expect gameState == \"GameComplete\"\nexpect panels.0 == \"panelGameComplete\"\n"
               "expect stars >= 1\npref get LevelAchieved\npref get Level4\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 5) << run.out;
    EXPECT_NE(run.out.find("{\"pref\":\"LevelAchieved\",\"value\":3}"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"pref\":\"Level4\",\"value\":0}"), std::string::npos) << run.out;
}

// One ball against a row of tiles worth 999 each: the row walks down to the line.
TEST_F(ScriptRunTest, AScriptPlaysALevelToALossAndNothingIsStored) {
    const std::string level = Write("hard.txt", "0 7 1 1 999 1 0 1\n0\n1\n");
    std::string shots;
    for (int i = 0; i < 10; ++i) shots += "shoot 30\n";
    RunResult run = Script("level-text 2 " + level + "\nlevel 2\n" + shots +
                           "expect panels.0 == \"panelGameOver\"\nexpect gameState == \"GamePlay\"\n"
                           "expect rescue == 0\npref get LevelAchieved\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 3) << run.out;
    EXPECT_NE(run.out.find("{\"pref\":\"LevelAchieved\",\"value\":null}"), std::string::npos) << run.out;
}

TEST_F(ScriptRunTest, AFailedExpectGivesStatusOneAndTheScriptGoesOn) {
    RunResult run = Script("level 1\nexpect level == 2\nexpect level == 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Count(run.out, "\"ok\":false"), 1) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 1) << run.out;
}

TEST_F(ScriptRunTest, ABadLineStopsTheRunBeforeAnythingPlays) {
    RunResult run = Script("state\nfly away\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "nothing runs when a line is bad";
}

TEST_F(ScriptRunTest, AClockMovedPastTheYear9999StopsTheScript) {
    RunResult run = Script("clock 9999-12-31T23:59:00\nclock +59\nstate\nclock +1\nstate\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Count(run.out, "\"state\""), 1) << run.out;
}

TEST_F(ScriptRunTest, ALevelFileTheGameCannotPlayStopsTheScriptWithStatusOne) {
    const std::string broken = Write("broken.txt", "0 9 1\n0\n1\n");
    RunResult run = Script("level-text 4 " + broken + "\nlevel 4\nstate\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
}

// Shipped level 5 holds a split item whose second ball leaves it straight for the board's top right
// corner on some seeds (2 among them); every ball of the volley lands well before a flight's 30 s.
TEST_F(ScriptRunTest, EveryBallOfAVolleyLandsOnSeededRunsOfLevelFive) {
    const std::string layout = (std::filesystem::path(TARROW_SOURCE_ASSETS) / "Level" / "Level5.txt").string();
    for (int seed = 1; seed <= 6; ++seed) {
        RunResult run = Script("seed " + std::to_string(seed) + "\nlevel-text 2 " + layout +
                               "\nlevel 2\naim 10\nrelease\nwait 15\nexpect player.ballsInFlight == 0\n");
        EXPECT_EQ(run.status, 0) << "seed " << seed << "\n" << run.out;
    }
}

TEST(SimulateTest, TheBotPlaysTheFirstTenLevelsAndPrintsItsTable) {
    RunResult run = Program("--headless --simulate --levels 1-10 --seed 3");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("level  runs  wins  win rate  mean turns  mean stars  mean score  longest turn s  "
                            "never ended\n", 0),
              0u)
        << run.out;
    EXPECT_EQ(Count(run.out, "\n"), 11) << run.out;
    RunResult json = Program("--headless --simulate --levels 2-3 --runs 2 --bot random --json --seed 3");
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(Count(json.out, "{\"bot\":\"random\",\"level\":"), 2) << json.out;
    EXPECT_EQ(Count(json.out, "\"runs\":2"), 2) << json.out;
    EXPECT_EQ(Count(json.out, "\"turnsNeverEnded\":0}"), 2) << json.out;
}

TEST(SimulateTest, TheAimBotPlaysTheSameForTheSameSeed) {
    const std::string args = "--headless --simulate --levels 4-5 --runs 3 --json --seed ";
    RunResult first = Program(args + "7"), again = Program(args + "7");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(Count(first.out, "{\"bot\":\"aim\",\"level\":"), 2) << first.out;
    EXPECT_EQ(first.out, again.out);
}

// A level starts afresh: the stock, pools and game time of the levels played before it change none of its
// runs.
TEST(SimulateTest, ALevelPlaysTheSameAloneAsAfterTheLevelsBeforeIt) {
    const std::string args = " --runs 2 --json --seed 1";
    RunResult alone = Program("--headless --simulate --levels 5" + args);
    RunResult after = Program("--headless --simulate --levels 3-5" + args);
    ASSERT_EQ(alone.status, 0);
    ASSERT_EQ(Count(after.out, "\n"), 3) << after.out;
    EXPECT_EQ(after.out.substr(after.out.rfind("{\"bot\"")), alone.out);
}

// Two bots side by side: a table each, headed by its name, and a picture with a curve each.
TEST_F(ScriptRunTest, SeveralBotsPrintATableEachAndDrawTheirWinRates) {
    const std::string plot = (folder / "balance.svg").string();
    RunResult run =
        Program("--headless --simulate --levels 1-2 --runs 2 --bot aim,random --seed 3 --plot " + plot);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.rfind("bot aim\nlevel  runs", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nbot random\nlevel  runs"), std::string::npos) << run.out;
    std::ifstream file(plot);
    const std::string svg((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(Count(svg, "<polyline"), 2);
    for (const char* label : {">level<", ">win rate (%)<", ">aim<", ">random<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_EQ(
        Program("--headless --simulate --levels 1 --plot " + (folder / "no/such/folder.svg").string()).status,
        1);
}

// NEXT on the complete panel of the last level offers no level 51: the "to be continued" panel comes up over
// it, and its button puts it away again.
TEST_F(ScriptRunTest, NextAfterTheLastLevelShowsTheToBeContinuedPanelAndItsButtonClosesIt) {
    RunResult run = Script(
        EasyLevel(50) + kShotsThatWin +
        "expect gameState == \"GameComplete\"\n# the panel's animation reveals its buttons\nwait 2\n"
        "click ButtonNext\nwait 0.3\nexpect panels.1 == \"panelToBeContinueGame\"\nexpect level == 50\n"
        "click ButtonCloseToBeContinue\nwait 0.3\nexpect panels.length == 1\n"
        "expect panels.0 == \"panelGameComplete\"\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 5) << run.out;
}

TEST_F(ScriptRunTest, ThePanelsButtonsAreClickedThroughTheUiHitTest) {
    const std::string level = Write("hard.txt", "0 7 1 1 999 1 0 1\n0\n1\n");
    std::string shots;
    for (int i = 0; i < 10; ++i) shots += "shoot 30\n";
    // From the menu through the loading scene and the map to the start panel, as a new player comes.
    RunResult run = Script(
        "frames 6\nclick ButtonPlay\nframes 6\nclick ButtonCloseDaily\nclick Level1\n"
        "expect panels.0 == \"panelLoadScenePlay\"\nclick ButtonPlay\nwait-aim\n"
        "expect panels.0 == \"PanelGuideStart\"\nclick PanelGuideStart\nwait-aim\n"
        "expect panels.length == 0\nexpect player.state == \"Standard\"\n"
        "level-text 2 " +
        level + "\nlevel 2\n" + shots +
        "expect panels.0 == \"panelGameOver\"\n# the panel's animation reveals its buttons\nwait 1\n"
        "click ButtonReplayGameOver\nwait-aim\n"
        "expect panels.length == 0\nexpect score == 0\nexpect board.length == 7\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 8) << run.out;
}

// After Replay or Next the new level plays: shots are taken and wait-aim returns as soon as the gun aims.
TEST_F(ScriptRunTest, AfterReplayOrNextTheLevelPlaysAgain) {
    const std::string easy = Write("easy.txt", "0 7 1 10 1 1 0 1\n0\n1\n");
    const std::string win = "shoot 20\nshoot -20\nshoot 40\nshoot -40\nshoot 60\nshoot -60\nshoot 10\nshoot -10\n";
    for (const char* button : {"ButtonReplay", "ButtonNext"}) {
        SCOPED_TRACE(button);
        RunResult run = Script("seed 5\nlevel-text 3 " + easy + "\nlevel-text 4 " + easy + "\nlevel 3\n" + win +
                               "expect gameState == \"GameComplete\"\nwait 3\nclick " + button +
                               "\nwait-aim 20\nshoot 20\nexpect score > 0\n");
        EXPECT_EQ(run.status, 0) << run.out;
        const std::size_t aimed = run.out.find("{\"wait-aim\":\"aim\"");
        ASSERT_NE(aimed, std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("the level has ended", aimed), std::string::npos) << run.out;
        EXPECT_EQ(Count(run.out, "\"ok\":true"), 2) << run.out;
    }
}

// A control a finger could not press now is not pressed by click either: the script stops saying why.
TEST_F(ScriptRunTest, ClickFailsOnAControlThatIsHiddenCoveredOrOffTheScreen) {
    const std::string ok = "\nstate\n";
    for (const char* line : {"click ButtonBackMapPause", "click ButtonMagnet", "click ButtonNext"}) {
        RunResult run = Script(std::string("level 2\n") + line + ok);
        EXPECT_EQ(run.status, 1) << line << "\n" << run.out;
        EXPECT_EQ(run.out.find("\"state\""), std::string::npos) << line << ": the script went on";
    }
}

TEST_F(ScriptRunTest, EventsStoredKeysAndScreenshotsAreReported) {
    const std::string shot = (folder / "shot.png").string();
    RunResult run = Script(
        "pref int Coin 30\npref float Volume 0.5\npref string Name Ann Lee\npref get Coin\n"
        "pref get Volume\npref get Name\npref get Missing\nlevel 1\nclick PanelGuideStart\nwait-aim\n"
        "events on\nshoot 15\n"
        "events off\nshoot -15\nscreenshot " +
        shot + "\n");
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* line :
         {"{\"pref\":\"Coin\",\"value\":30}", "{\"pref\":\"Volume\",\"value\":0.5}",
          "{\"pref\":\"Name\",\"value\":\"Ann Lee\"}", "{\"pref\":\"Missing\",\"value\":null}",
          "{\"guide\":\"PanelGuideStart\"}", "{\"event\":\"OnStartShooter\",\"payload\":null,\"t\":"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(Count(run.out, "\"event\":\"OnEndTurn\""), 1) << "events off stops the log";
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST_F(ScriptRunTest, TheBoldTextsAreDrawnWithTheShippedDisplayFontWhichHoldsEveryPrintableCharacter) {
    const std::string shot = (folder / "shot.png").string();
    RunResult run = Program("--headless --level 1 --frames 3 --screenshot " + shot, true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("bold font"), std::string::npos) << "the font was not found:\n" << run.out;
    EXPECT_GT(std::filesystem::file_size(shot), 100u);

    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::filesystem::path file = std::filesystem::path(TARROW_SOURCE_ASSETS) / tarrow::kDisplayFont;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char32_t c = ' '; c <= '~'; ++c)
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "no glyph for " << static_cast<char>(c);
    TTF_CloseFont(font);
    TTF_Quit();
}

// Each gun/ball set brings three skills; between them the three sets use all seven once, at level 15 where
// the whole bar is open, against two rows of tiles no ball can break. Cells are 1.34 apart; the rows stand
// at y 3.38 and 2.04, which the tap positions (screen pixels, 50 a world unit, from the bottom left) hit.
TEST_F(ScriptRunTest, EachSkillIsUsedOnceWithItsStockAndItsEffectChecked) {
    const std::string wall = Write("wall.txt", "0 21 3 5 999 2 0 1\n0\n1\n");
    const std::string start = "seed 3\nlevel-text 15 " + wall + "\nlevel 15\nclick ButtonOkGuide\nwait-aim\n";
    const struct {
        int set;
        const char* script;
        int expects;
    } cases[] = {
        {0,  // glasses, percent, power
         "expect skills.0.number == 2\nskill 0\nexpect skills.0.number == 1\nexpect player.armed.0 == "
         "\"glasses\"\n"
         "aim -10\nexpect player.preview == 4\nrelease\nwait-aim\n"
         "skill 1\nexpect skills.1.number == 1\nexpect player.armed.1 == \"percent\"\n"
         "skill 2\nexpect skills.2.lit == true\nexpect player.armed.2 == \"power\"\nexpect skills.2.number "
         "== 2\n"
         "shoot 10\nexpect skills.2.number == 1\nexpect skills.2.lit == false\nexpect player.armed.length == "
         "2\n"
         "expect skills.0.lit == true\nexpect skills.1.lit == true\n",
         14},
        {1,  // the hammer on the tile at (1.34, 2.04)
         "skill 2\nframes 10\nexpect player.state == \"ItemSupport\"\ntap 337 582\nwait 1\n"
         "expect board.length == 13\nexpect skills.2.number == 1\nexpect player.state == \"Standard\"\n",
         4},
        {2,  // stop; the bomb on (0, 2.04) takes it and its three neighbours; the projectile moves the board
             // up
         "skill 0\nexpect skills.0.lit == true\nskill 0\nexpect skills.0.lit == false\nexpect "
         "skills.0.number == 2\n"
         "skill 2\nframes 10\nexpect player.state == \"ItemSupport\"\ntap 270 582\nwait 1\n"
         "expect board.length == 10\nexpect skills.2.number == 1\n"
         "skill 1\nframes 10\nexpect player.state == \"ItemSupport\"\nshoot -18\n"
         "expect skills.1.number == 1\nexpect board.0.wy == 4.72\nexpect board.length == 8\n",
         10},
        {7,  // no such set: the first one's skills
         "expect skills.0.index == 0\nexpect skills.1.index == 5\nexpect skills.2.index == 6\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        const std::string data = (folder / ("data" + std::to_string(c.set))).string();
        ASSERT_EQ(Program("--headless --data-dir " + data + " --script " +
                          Write("select.txt", "pref int PlaySelect " + std::to_string(c.set) + "\n"))
                      .status,
                  0);
        RunResult run =
            Program("--headless --data-dir " + data + " --script " + Write("play.txt", start + c.script));
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(Count(run.out, "\"ok\":true"), c.expects) << run.out;
    }
}

// A new player's way from the start scene: buy a ball, open set 2 by its stored key, choose it, play; the
// level is played with that set's gun and the bought ball.
TEST_F(ScriptRunTest, FromTheStartSceneThroughTheShopToALevelWithTheChosenSetAndBall) {
    const std::string data = (folder / "data").string();
    RunResult run = Program("--headless --data-dir " + data + " --script " + Write("shop.txt",
        "pref int Coin 300\npref int PlayActivate2 1\n"
        "expect scene == \"SceneStart\"\nframes 6\nexpect scene == \"SceneMenu\"\n"
        "expect controls.1 == \"ButtonShop\"\nclick ButtonShop\nwait 1\n"
        "expect menu.sets.1.locked == true\nexpect menu.sets.2.locked == false\n"
        "click ButtonBuy1\nwait 0.3\nexpect menu.coin == 200\nexpect menu.sets.0.balls.1.owned == true\n"
        "expect menu.sets.0.balls.1.selected == true\n"
        // two sets to the left: the list snaps to set 2
        "drag 270 740 60 740 0.3\nwait 0.3\ndrag 270 740 60 740 0.3\nwait 1\nexpect menu.set == 2\n"
        "click ButtonBuy1\nwait 0.3\nexpect menu.coin == 0\n"
        "click ButtonSelectPlay\nwait 0.3\nexpect menu.chosen == 2\nexpect menu.shop == false\n"
        "click ButtonPlay\nframes 6\nexpect scene == \"ScenePlay\"\nclick ButtonCloseDaily\nclick Level1\n"
        "expect panels.0 == \"panelLoadScenePlay\"\nclick ButtonPlay\nwait-aim\n"
        "click PanelGuideStart\nwait-aim\n"
        "expect player.set == 2\nexpect player.ball == \"Ball2_1\"\nexpect player.damage == 2\n"
        "expect player.percent == 10\nexpect skills.0.index == 3\n"));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 19) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":false"), 0) << run.out;
    // The choices are stored: the next run's menu opens on them.
    RunResult again = Program("--headless --data-dir " + data + " --script " + Write("again.txt",
        "frames 6\nexpect menu.chosen == 2\nexpect menu.sets.2.balls.1.selected == true\nexpect menu.coin == 0\n"));
    EXPECT_EQ(Count(again.out, "\"ok\":true"), 3) << again.out;
}

// The daily wheel over days set by `clock`: spun and collected on day 1, not back that evening, back the
// next morning; the free-coins button waits half an hour by the same clock.
TEST_F(ScriptRunTest, TheDailyWheelComesOncePerCalendarDayByTheScriptsClock) {
    const std::string data = (folder / "data").string();
    RunResult first = ScriptIn(data, "first.txt",
        "clock 2027-01-01T10:00:00\nseed 4\nframes 6\nclick ButtonPlay\nframes 6\n"
        "expect panels.0 == \"panleDailyBonuses\"\nexpect wheel.shown == true\nclick ButtonSpin\nwait 0.5\n"
        "expect wheel.spinning == true\nexpect wheel.speed > 20\nwait 5\nexpect wheel.spinning == false\n"
        "expect wheel.reward > 0\nwait 1\nexpect panels.1 == \"panelDailyBonuses\"\nwait 5\n"
        "expect wheel.shown == false\nexpect panels.length == 0\nstate\npref get Coin\npref get DayDailyBonuses\n"
        "click Level1\nexpect panels.0 == \"panelLoadScenePlay\"\n");
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(Count(first.out, "\"ok\":true"), 10) << first.out;
    EXPECT_NE(first.out.find("{\"pref\":\"DayDailyBonuses\",\"value\":1.0}"), std::string::npos) << first.out;
    const std::size_t at = first.out.find("\"reward\":");
    ASSERT_NE(at, std::string::npos);
    const std::string coins = "{\"pref\":\"Coin\",\"value\":" +
                              first.out.substr(at + 9, first.out.find('}', at) - at - 9) + "}";
    EXPECT_NE(first.out.find(coins), std::string::npos) << first.out;

    RunResult evening = ScriptIn(data, "evening.txt",
        "clock 2027-01-01T22:00:00\nframes 6\nclick ButtonPlay\nframes 6\nexpect wheel.shown == false\npref get Coin\n");
    EXPECT_EQ(evening.status, 0) << evening.out;
    EXPECT_NE(evening.out.find(coins), std::string::npos) << evening.out;

    RunResult next = ScriptIn(data, "next.txt",
        "clock 2027-01-02T08:00:00\nframes 6\nclick ButtonPlay\nframes 6\nexpect wheel.shown == true\n"
        "click ButtonCloseDaily\nclick ButtonRewardVideo\nexpect freeCoins.waiting == true\n"
        "expect freeCoins.until == \"2027-01-02T08:30:00\"\nclock +1799\nframes 1\n"
        "expect freeCoins.waiting == true\nclock +1\nframes 1\nexpect freeCoins.waiting == false\n");
    EXPECT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(Count(next.out, "\"ok\":true"), 5) << next.out;
}

TEST_F(ScriptRunTest, DragIsCheckedBeforeTheScriptRuns) {
    for (const char* line : {"drag 1 2 3", "drag 1 2 3 x", "drag 1 2 3 4 -1", "drag 1 2 3 4 5 6"}) {
        RunResult run = Script(std::string(line) + "\n");
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_EQ(run.out, "") << line;
    }
}

// The simulated networks driven by script, from the menu into the play view: which network shows, the full-screen ad taking the click meant
// for the game, a video closed early or watched, a failed load and the counters; without ids, nothing.
TEST_F(ScriptRunTest, AdsAreShownClosedFinishedAndFailedByScript) {
    const std::string ids = Write("settings.json", R"({"fb_banner": "B", "fb_full": "F", "admob_id_app": "A",
        "admob_banner": "AB", "admob_full": "AF", "admob_reward": "AR", "videonet_id_app": "V",
        "ads_latency_0": 200, "ads_latency_1": 200, "ads_latency_2": 200})");
    RunResult run = Program("--headless --config " + ids + " --script " + Write("play.txt",
        "pref int Level2 0\nframes 6\nclick ButtonPlay\nframes 6\nclick ButtonCloseDaily\nclick Level2\nclick ButtonPlay\nwait 1\n"
        "expect ads.banner == true\nexpect ads.bannerNetwork == 1\n"
        "ad interstitial\nexpect ads.network == 1\nexpect ads.kind == \"interstitial\"\n"
        "click ButtonPause\n"));
    EXPECT_EQ(run.status, 1) << "the ad covers the pause button";
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 4) << run.out;

    run = Program("--headless --config " + ids + " --script " + Write("play.txt",
        "frames 6\nclick ButtonPlay\nframes 6\nwait 1\nad interstitial\nad close\nexpect ads.fullScreen == false\n"
        "expect ads.countInitialization == 1\nad interstitial\nexpect ads.network == 0\nad finish\n"
        "ad video\nexpect ads.network == 2\nexpect ads.kind == \"video\"\nad close\nwait 1\n"
        "ad video\nexpect ads.network == 0\nad finish\nexpect ads.countRewardBasedVideo == 0\n"
        // AdMob's next video fails; the video network's placement is back, then reloading after its show.
        "ad fail\nad video\nexpect ads.network == 2\nad close\nad video\nexpect ads.fullScreen == false\n"
        "click ButtonCloseDaily\nclick Level1\n"));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 9) << run.out;

    run = Script("wait 1\nad interstitial\nexpect ads.fullScreen == false\nexpect ads.banner == false\nad close\n");
    EXPECT_EQ(run.status, 1) << "no ids: nothing to close";
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 2) << run.out;
}

// The lists read from the database the command line names, or the built-in ones without an address; the
// long wait gives the local server real time to answer.
TEST_F(ScriptRunTest, RemoteListsComeFromTheDatabaseAddressSetOnTheCommandLine) {
    LocalServices services;
    const struct {
        std::string flags;
        std::string expects;
    } cases[] = {
        {"--set firebase_url=" + services.Url(),
         "expect remote.connected == true\nexpect remote.lists.full.2 == 3\nexpect remote.lists.reward.0 == 2\n"
         "expect remote.maxver == 101\n"},
        {"", "expect remote.connected == false\nexpect remote.lists.full.length == 2\nexpect remote.lists.full.0 == 1\n"
             "expect remote.maxver == 0\n"},
    };
    for (const auto& c : cases) {
        RunResult run = Program("--headless --script " + Write("remote.txt", "wait 600\n" + c.expects) + " " + c.flags);
        EXPECT_EQ(run.status, 0) << c.flags << "\n" << run.out;
        EXPECT_EQ(Count(run.out, "\"ok\":true"), 4) << run.out;
    }
}

// The menu against the local services: the first run shows the three games with their pictures and caches
// the promotion, whose dialog the second run shows; links are printed as events, never opened.
TEST_F(ScriptRunTest, MenuShowsTheOtherGamesAndThePromotionFromTheLocalServices) {
    LocalServices services;
    const std::string flags = " --data-dir " + (folder / "data").string() + " --set game_service_url=" +
                              services.Url() + " --set apps_service_url=" + services.Url();
    RunResult first = Program("--headless --script " + Write("apps.txt",
        "frames 6\nwait-net\nwait 0.5\nexpect apps.length == 3\nexpect apps.0.name == \"Tarrow Blocks\"\n"
        "expect apps.2.picture == true\nexpect panels.length == 0\nclick ButtonOtherApp\nwait 0.3\n") + flags);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(Count(first.out, "\"ok\":true"), 4) << first.out;
    EXPECT_EQ(Count(first.out, "{\"event\":\"OpenUrl\",\"url\":\"https://play.google.com/store/apps/details?id=com.game.tarrow."), 1)
        << first.out;

    RunResult second = Program("--headless --script " + Write("promo.txt",
        "frames 6\nwait-net\nwait 0.5\nexpect panels.0 == \"dialogAds\"\nexpect apps.length == 3\n"
        "click ButtonOpenAds\nwait 0.3\nexpect panels.length == 0\n") + flags);
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(Count(second.out, "\"ok\":true"), 3) << second.out;
    EXPECT_EQ(Count(second.out, "\"url\":\"https://play.google.com/store/apps/details?id=com.game.tarrow.bubbles\""), 1)
        << second.out;
}
namespace {

// A new player's way through the map: the menu's play button, level 1 from its button and won, the map
// showing level 2 open and level 1's stars, a drag, and level 2 from its button.
TEST_F(ScriptRunTest, FromTheMenuThroughTheMapToALevelWonAndBackToTheNextOne) {
    const std::string easy = Write("easy.txt", "0 7 1 10 1 1 0 1\n0\n1\n");
    std::string shots;
    for (int angle : {20, -20, 40, -40, 60, -60, 10, -10}) shots += "shoot " + std::to_string(angle) + "\n";
    RunResult run = Script(
        "seed 5\nframes 6\nclick ButtonPlay\nframes 6\nexpect scene == \"ScenePlay\"\n"
        "expect map.levels.length == 50\nexpect map.levels.0.open == true\nexpect map.levels.1.open == false\n"
        "expect map.marker == 1\nexpect map.camY == 0\n"
        "level-text 1 " + easy + "\nclick ButtonCloseDaily\nclick Level1\nclick ButtonPlay\nwait-aim\nclick PanelGuideStart\nwait-aim\n" +
        shots +
        "expect gameState == \"GameComplete\"\nwait 2\nclick ButtonBackMap\n"
        "expect panels.length == 0\nexpect map.levels.1.open == true\nexpect map.levels.0.stars >= 1\n"
        "expect map.levels.2.open == false\n"
        "drag 30 600 30 500 1\nwait 6\nexpect map.camY > 3\nexpect map.speed == 0\n"
        "click Level2\nexpect panels.0 == \"panelLoadScenePlay\"\nclick ButtonPlay\nwait-aim\n"
        "expect level == 2\nexpect player.state == \"Standard\"\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 16) << run.out;
}

// A map button off the screen is the script's to scroll to: the click says so and the script stops.
TEST_F(ScriptRunTest, AClickOnAMapButtonOffTheScreenFailsSayingSo) {
    RunResult run = Program("--headless --script " +
                                Write("far.txt", "frames 6\nclick ButtonPlay\nframes 6\nclick Level17\nstate\n"),
                            true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\"Level17\" is off the screen"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("{\"state\""), std::string::npos) << "the script stopped there";
}

}  // namespace

namespace {

// Level 20 won for real earns the Fire set's box: back on the map it stands beside the level, a tap opens
// it onto the gift panel, whose shop button opens the menu's shop on set 1, now open and played.
TEST_F(ScriptRunTest, LevelTwentyWonEarnsTheBoxWhoseGiftOpensSetOneInTheShop) {
    RunResult run = Script(
        EasyLevel(20) + "expect gifts.0.stored == 0\nexpect gifts.0.shown == false\n" + kShotsThatWin +
        "expect gameState == \"GameComplete\"\nwait 2\nclick ButtonBackMap\nwait 1\nclick ButtonCloseDaily\n"
        "expect gifts.0.stored == 1\nexpect gifts.0.shown == true\nexpect gifts.1.shown == false\n"
        "click GiftBox1\nwait 1.5\nexpect panels.0 == \"panelGiftBox\"\nexpect gifts.0.stored == 2\n"
        "pref get PlayActivate1\nclick ButtonShopGift\nwait 2\n"
        "expect scene == \"SceneMenu\"\nexpect menu.shop == true\nexpect menu.set == 1\n"
        "expect menu.sets.1.locked == false\nclick ButtonSelectPlay\nwait 0.3\nexpect menu.chosen == 1\n"
        "click ButtonPlay\nwait 2\nexpect gifts.0.shown == false\nlevel 2\nexpect player.set == 1\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "\"ok\":true"), 15) << run.out;
    EXPECT_NE(run.out.find("{\"pref\":\"PlayActivate1\",\"value\":1}"), std::string::npos) << run.out;
}

}  // namespace
