// The end-of-level panels, the character and the coin reward in the play view as the program builds it: the
// star animations and their events, the advert step that leaving the panel stops, the set picture of the
// failed panel, the character following the level, and the reward's flying coins.
#include "board/MapLevel.h"
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "level_play/Character.h"
#include "level_play/GameLevel.h"
#include "level_play/ImageCoin.h"
#include "level_play/PanelGameComplete.h"
#include "level_play/PanelGameOver.h"
#include "level_play/PlayViewFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "shooting/Player.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using EventFramework::EventID;
using tarrow::GameLevel;

namespace {

// Owns the test's listeners on the panels' animations.
class Listener : public engine::Component {};

class EndPanelsTest : public PlayViewFixture {
protected:
    void SetUp() override {
        PlayViewFixture::SetUp();
        complete = level->panelGameComplete->GetComponent<tarrow::PanelGameComplete>();
        over = level->panelGameOver->GetComponent<tarrow::PanelGameOver>();
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(over, nullptr);
        // Level 2 opens with no guide over the play view.
        StartLevel(2);
        character = engine::FindObjectOfType<tarrow::Character>();  // in the play view, shown now
        ASSERT_NE(character, nullptr);
        Seconds(0.1f);
        ASSERT_GT(level->scoreMax, 20) << "the star cases need room between the first two stars";
        // Every event the complete panel's animation fires, as the scene's listeners hear it.
        engine::Component* listener = engine::NewGameObject("Listener")->AddComponent<Listener>();
        completeSkeleton = level->panelGameComplete->GetComponent<engine::SkeletonAnimation>();
        overSkeleton = level->panelGameOver->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(completeSkeleton, nullptr);
        ASSERT_NE(overSkeleton, nullptr);
        completeSkeleton->state().Event.Add(
            *listener,
            [this](engine::TrackEntry&, const engine::EventData& event) { fired.push_back(event.name); });
        bus = EventFramework::EventDispatcher::Instance();
        bus->postObserver = [this](EventID id, const EventFramework::EventParam&) { posted.push_back(id); };
    }

    // Steps frames until `done` holds; false when it never did within `seconds`.
    bool SecondsUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) engine.RunFrames(1);
        return done();
    }

    // The turn that ends the level with every rescue in and a score worth `stars` stars; then the
    // half second the completion waits.
    void Complete(int stars) {
        const int scores[4] = {0, 10, (level->scoreMax + 1) / 2, level->scoreMax};
        level->score = scores[stars];
        level->numberRescue = level->numberRescueMax;
        level->OnEndTurn();
        Seconds(0.6f);
    }
    int Fired(const std::string& event) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), event));
    }
    int Posted(EventID id) const { return static_cast<int>(std::count(posted.begin(), posted.end(), id)); }
    int ShowRate() const { return tarrow::LevelController::Instance()->numberShowRate; }
    std::string Playing(engine::SkeletonAnimation& skeleton) const {
        const engine::TrackEntry* entry = skeleton.state().GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    // The lower and upper edges of a control on the screen, in pixels.
    static float Bottom(const engine::GameObject& control) { return Corner(control, 0).y; }
    static float Top(const engine::GameObject& control) { return Corner(control, 2).y; }
    static engine::Vector2 Corner(const engine::GameObject& control, int index) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(control)->GetWorldCorners(corners);
        return corners[index];
    }
    // Set numbers of the failed panel's pictures shown.
    std::vector<int> SetPicturesShown() const {
        std::vector<int> shown;
        engine::Transform* pictures = over->bttnGameOver->transform().GetChild(0);
        for (int i = 0; i < pictures->childCount(); ++i)
            if (pictures->GetChild(i)->gameObject().activeInHierarchy()) shown.push_back(i);
        return shown;
    }
    tarrow::PanelGameComplete* complete = nullptr;
    tarrow::PanelGameOver* over = nullptr;
    tarrow::Character* character = nullptr;
    engine::SkeletonAnimation* completeSkeleton = nullptr;
    engine::SkeletonAnimation* overSkeleton = nullptr;
    EventFramework::EventDispatcher* bus = nullptr;
    std::vector<std::string> fired;
    std::vector<EventID> posted;
};

}  // namespace

// With every row of the level on the board, the board gives the gun back a little before the complete
// panel comes up: a shot in that moment is not taken, and the level completes once.
TEST_F(EndPanelsTest, AShotBetweenTheCompletingTurnAndItsPanelIsNotTaken) {
    tarrow::Player* player = tarrow::Player::Instance();
    const engine::Vector2 board{270, 430};
    ASSERT_TRUE(SecondsUntil([&] { return player->playerState == tarrow::PlayerState::Standard; }, 10));
    Tap(board);
    ASSERT_EQ(player->playerState, tarrow::PlayerState::Shooter);
    level->numberRescue = level->numberRescueMax;  // this volley frees the last rescue
    tarrow::MapLevel::Instance()->stackData = {};  // and no row is left to come
    ASSERT_TRUE(SecondsUntil([&] { return Posted(EventID::OnComplete) > 0; }, 30));
    ASSERT_TRUE(SecondsUntil([&] { return player->playerState == tarrow::PlayerState::Standard; }, 0.49f));
    ASSERT_FALSE(level->panelGameComplete->activeSelf()) << "the gun came back before the panel";
    Tap(board);
    Seconds(1.5f);
    EXPECT_EQ(Posted(EventID::OnStartShooter), 1);
    EXPECT_EQ(Posted(EventID::OnComplete), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameLevel::strStarsAchieved, 0), level->numberStar);
    EXPECT_TRUE(level->panelGameComplete->activeSelf());
}

// The rescue count and the score wait for the show event: the first frame of the panel has neither the
// rescue picture nor the counts of the card's set-up.
TEST_F(EndPanelsTest, TheCompletePanelsFirstFrameShowsNoResultYet) {
    level->score = 10;
    level->numberRescue = level->numberRescueMax;
    level->OnEndTurn();
    ASSERT_TRUE(SecondsUntil([this] { return level->panelGameComplete->activeSelf(); }, 1));
    auto width = [](const engine::Component& part) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(part.gameObject())->GetWorldCorners(corners);
        return corners[2].x - corners[0].x;
    };
    for (const engine::Component* part :
         {static_cast<engine::Component*>(complete->imageRescue.get()),
          static_cast<engine::Component*>(complete->textRescue.get()),
          static_cast<engine::Component*>(level->textScoreComplete.get())})
        EXPECT_FLOAT_EQ(width(*part), 0) << part->gameObject().name << " is drawn";
    ASSERT_TRUE(SecondsUntil([this] { return Fired("ShowButtonComplete") > 0; }, 2));
    Seconds(0.3f);
    EXPECT_GT(width(*complete->textRescue), 50) << "shown with its contents";
}

TEST_F(EndPanelsTest, TheStarsEarnedPickTheAnimationAndNoStarPlaysTheFirst) {
    const struct {
        int stars;
        const char* animation;
        int numberStar;
    } cases[] = {{0, "Complete1", 1}, {1, "Complete1", 1}, {2, "Complete2", 2}, {3, "Complete3", 3}};
    for (const auto& c : cases) {
        Complete(c.stars);
        EXPECT_EQ(level->numberStar, c.stars);
        EXPECT_EQ(Playing(*completeSkeleton), c.animation) << c.stars << " stars";
        EXPECT_EQ(complete->numberStar, c.numberStar) << c.stars << " stars";
        ASSERT_NE(completeSkeleton->state().GetCurrent(0), nullptr);
        EXPECT_FALSE(completeSkeleton->state().GetCurrent(0)->loop) << "played once";
        level->ResetLevel_LoadGame();
        EXPECT_EQ(Playing(*completeSkeleton), "") << "hiding the panel clears its tracks";
    }
}

// The confetti's pieces drawn now (scaled above nothing), and how wide they are strewn, in UI pixels.
struct Strewn {
    int shown = 0;
    float width = 0;
};

TEST_F(EndPanelsTest, TheCompletePanelThrowsConfettiWideThatIsGoneBeforeTheCountEndsAndAgainNextTime) {
    engine::Transform* confetti = level->panelGameComplete->transform().Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    auto strewn = [confetti] {
        Strewn now;
        float left = 1e9f, right = -1e9f;
        for (engine::Transform* piece : confetti->children()) {
            if (piece->localScale().x <= 0) continue;
            ++now.shown;
            left = std::min(left, piece->localPosition().x);
            right = std::max(right, piece->localPosition().x);
        }
        now.width = now.shown ? right - left : 0;
        return now;
    };
    EXPECT_EQ(strewn().shown, 0) << "none at rest";
    for (int showing = 0; showing < 2; ++showing) {
        Complete(1);
        Seconds(0.5f);
        const Strewn flying = strewn();
        EXPECT_EQ(flying.shown, confetti->childCount()) << "showing " << showing;
        EXPECT_GT(flying.width, 400) << "showing " << showing;
        ASSERT_TRUE(SecondsUntil([this, showing] { return Fired("EndButtonComplete") > showing; }, 3));
        EXPECT_EQ(strewn().shown, 0) << "showing " << showing;
        level->ResetLevel_LoadGame();
        Seconds(0.2f);
    }
}

// The panel's listeners belong to one showing: however often it was shown, each event acts once.
TEST_F(EndPanelsTest, OnTheFifthCompletionTheShowAndEndEventsAreHandledOnceEach) {
    const int before = ShowRate();
    for (int completion = 1; completion <= 5; ++completion) {
        fired.clear();
        Complete(1);
        EXPECT_FALSE(complete->bttnComplete->activeSelf()) << "the buttons wait for the show event";
        ASSERT_TRUE(SecondsUntil([this] { return Fired("ShowButtonComplete") > 0; }, 2));
        EXPECT_TRUE(complete->bttnComplete->activeSelf());
        const std::string target = std::to_string(level->numberRescueMax);
        EXPECT_EQ(complete->textRescue->text, target + "/" + target);
        EXPECT_EQ(complete->imageRescue->sprite, level->GetSpriteRescue());
        EXPECT_EQ(complete->textLevel->text, "LEVEL " + std::to_string(level->indexLevel));
        Seconds(3);
        EXPECT_EQ(Fired("ShowButtonComplete"), 1) << "completion " << completion;
        EXPECT_EQ(Fired("EndButtonComplete"), 1) << "completion " << completion;
        EXPECT_EQ(ShowRate() - before, completion) << "each end event counts its completion once";
        EXPECT_EQ(level->textScoreComplete->text, std::to_string(level->score));
        Press("ButtonReplay");
    }
}

TEST_F(EndPanelsTest, LeavingTheCompletePanelWithinItsWaitDoesNotCountTheCompletion) {
    const struct {
        const char* button;  // pressed 0.3 s after the end event; none: the player stays
        int counted;
    } cases[] = {{"ButtonNext", 0}, {"ButtonReplay", 0}, {"ButtonBackMap", 0}, {nullptr, 1}};
    for (const auto& c : cases) {
        const char* label = c.button ? c.button : "staying";
        if (!level->scenePlay->activeSelf() || level->panelLoadScenePlay->activeSelf())
            level->LoadScenePlay();
        fired.clear();
        const int before = ShowRate();
        Complete(2);
        ASSERT_TRUE(SecondsUntil([this] { return Fired("EndButtonComplete") > 0; }, 4)) << label;
        Seconds(0.3f);
        if (c.button) Press(c.button);
        Seconds(2);
        EXPECT_EQ(ShowRate() - before, c.counted) << label;
        if (!c.button) {
            Press("ButtonReplay");
            continue;
        }
        EXPECT_FALSE(level->panelGameComplete->activeSelf()) << label;
        EXPECT_FALSE(complete->bttnComplete->activeSelf()) << label << ": hidden with the panel";
    }
}

TEST_F(EndPanelsTest, TheFailedPanelShowsOnlyTheSelectedSetsPictureAndNoneOnceHidden) {
    for (int set = 0; set < 3; ++set) {
        tarrow::LevelController::indexPlay = set;
        level->GameOver();
        EXPECT_TRUE(level->panelGameOver->activeSelf());
        EXPECT_EQ(Playing(*overSkeleton), "Over");
        EXPECT_FALSE(over->bttnGameOver->activeSelf()) << "the buttons wait for the show event";
        Seconds(0.8f);
        ASSERT_TRUE(over->bttnGameOver->activeSelf()) << "set " << set;
        EXPECT_EQ(SetPicturesShown(), std::vector<int>{set});
        EXPECT_GT(Bottom(*Shown("Reason")),
                  Top(over->bttnGameOver->transform().GetChild(0)->GetChild(set)->gameObject()))
            << "why the level was lost stands clear above the set's picture";
        Press(set == 1 ? "ButtonBackMapGameOver" : "ButtonReplayGameOver");
        EXPECT_FALSE(level->panelGameOver->activeSelf());
        EXPECT_TRUE(SetPicturesShown().empty()) << "set " << set;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(over->bttnGameOver->transform().GetChild(0)->GetChild(i)->gameObject().activeSelf())
                << "picture " << i << " after set " << set;
        if (level->panelLoadScenePlay->activeSelf()) level->LoadScenePlay();  // back from the map's stand-in
    }
}

TEST_F(EndPanelsTest, TheCharacterCheersOrDroopsWithTheLevelAndIdlesAgainWhenTheNextBegins) {
    auto& skeleton = *character->skeAnm;
    const auto* frown =
        skeleton.transform().Find("Body/Frown")->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(Playing(skeleton), "Idle");
    const struct {
        bool win;
        const char* animation;
        float frownAlpha;
        const char* leave;
    } cases[] = {{false, "Over", 1, "ButtonReplayGameOver"}, {true, "Complete", 0, "ButtonNext"}};
    for (const auto& c : cases) {
        if (c.win)
            Complete(3);
        else
            level->GameOver();
        Seconds(1.8f);
        EXPECT_EQ(Playing(skeleton), c.animation);
        EXPECT_TRUE(skeleton.state().GetCurrent(0)->loop) << c.animation;
        EXPECT_NEAR(frown->color.a, c.frownAlpha, 1e-4f) << c.animation;
        Press(c.leave);
        EXPECT_EQ(Playing(skeleton), "Idle") << "after " << c.leave;
        EXPECT_NEAR(frown->color.a, 0, 1e-4f) << "back to the setup pose after " << c.leave;
    }
}

// The next level's file is missing: the player stays on the complete panel and reads one short line, the
// log has the file.
TEST_F(EndPanelsTest, NextToALevelWhoseFileIsMissingShowsAShortLineAndLogsTheFile) {
    const auto missing = std::filesystem::temp_directory_path() / ("tarrow_missing_" + std::to_string(getpid())) / "Level3.txt";
    engine::Resources::OverrideText("Level/Level3", missing);
    Complete(1);
    ASSERT_TRUE(SecondsUntil([this] { return Fired("ShowButtonComplete") > 0; }, 2));
    Seconds(0.3f);
    LogCapture log;
    Press("ButtonNext");
    EXPECT_EQ(level->indexLevel, 2);
    EXPECT_TRUE(level->panelGameComplete->activeSelf());
    EXPECT_EQ(level->textLevelError->text, "Level 3 cannot be opened.");
    EXPECT_EQ(Shown("textLevelError"), &level->textLevelError->gameObject());
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [&](const std::string& line) { return line.find(missing.string()) != std::string::npos; }))
        << "the log names the file";
}

// Each panel sounds as it opens, the end panels again when their buttons come; hidden, none sounds.
TEST_F(EndPanelsTest, ThePanelsSoundAsTheyOpenAndAsTheirButtonsCome) {
    auto played = [](const std::string& clip) {
        const auto& all = engine::AudioSystem::played();
        return std::count_if(all.begin(), all.end(), [&clip](const auto& s) { return s.clip == clip; });
    };
    const struct {
        const char* name;
        std::function<void()> show;
        long buttonSounds;
    } cases[] = {{"complete", [this] { Complete(1); }, 1},
                 {"failed", [this] { level->GameOver(); }, 1},
                 {"start", [this] { level->BackMap(), level->LoadPanelScenePlay(2); }, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level->ResetLevel_LoadGame();
        Seconds(1);
        engine::AudioSystem::ClearPlayed();
        c.show();
        Seconds(3);
        EXPECT_EQ(played("ShowPanel"), 1);
        EXPECT_EQ(played("Button"), c.buttonSounds);
    }
}

// The reward's coins fly from the burst to the header's coin, which bounces; they change no balance.
TEST_F(EndPanelsTest, ACoinRewardSendsCoinsToTheCounterThatLandWithTheirSound) {
    const int balance = GameLevel::coin;
    engine::AudioSystem::ClearPlayed();
    level->GeneratorEffectCoinReward(60);
    EXPECT_EQ(GameLevel::coin, balance + 60);
    const auto flying = engine::FindObjectsOfType<tarrow::ImageCoin>();
    EXPECT_GE(flying.size(), 3u);
    engine.RunFrames(1);
    EXPECT_EQ(level->canvasImageCoin->GetComponent<engine::Animator>()->currentStateName(), "Scale");
    Seconds(4);
    EXPECT_TRUE(engine::FindObjectsOfType<tarrow::ImageCoin>().empty());
    const auto& played = engine::AudioSystem::played();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& s) { return s.clip == "EatItem"; }),
              static_cast<long>(flying.size()));
    EXPECT_EQ(Posted(EventID::OnAddCoin), static_cast<int>(flying.size()));
    EXPECT_EQ(GameLevel::coin, balance + 60) << "the coins landing pay nothing more";
    EXPECT_EQ(level->canvasImageCoin->GetComponent<engine::Animator>()->currentStateName(), "Idle");
}
