// The coin feedback: a flying coin's approach and landing, and the bounce of the counter's coin icon.
#include "core/AudioManager.h"
#include "core/EventDispatcher.h"
#include "core/SoundBank.h"
#include "level_play/CanvasImageCoin.h"
#include "level_play/ImageCoin.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CoinFeedback.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using EventFramework::EventID;

namespace {

// Checks the coin feedback by its outside effects: the event observer fills posted, the audio
// system keeps the sounds played, and the tests count both. SetUp builds the bus, the audio
// manager and a canvas, then runs one frame. Coins and icons are placed on that canvas by UiObject
// and stepped with RunFrames.
class CoinFeedbackTest : public GameTest {
protected:
    void SetUp() override {
        bus = engine::NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
        bus->postObserver = [this](EventID id, const EventFramework::EventParam&) { posted.push_back(id); };
        engine::GameObject* audio = engine::NewGameObject("AudioManager");
        audio->AddComponent<engine::AudioSource>();
        audio->AddComponent<tarrow::AudioManager>()->audioClips = tarrow::SoundBank::Effects();
        canvas = engine::NewGameObject<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine.RunFrames(1);
        // Sounds from the set-up frame are dropped, so the counts start at zero.
        engine::AudioSystem::ClearPlayed();
    }

    // A canvas object standing at `position` (world, that is screen pixels).
    engine::GameObject* UiObject(const std::string& name, engine::Vector3 position) {
        engine::GameObject* object = engine::NewGameObject<engine::RectTransform>(name, &canvas->transform());
        // The position is set after parenting because it is a world position, not an offset from
        // the canvas.
        object->transform().SetPosition(position);
        return object;
    }
    int EatItemPlayed() const {
        const auto& played = engine::AudioSystem::played();
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [](const auto& sound) { return sound.clip == "EatItem"; }));
    }
    int CoinsPosted() const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), EventID::OnAddCoin));
    }

    engine::Engine engine;
    EventFramework::EventDispatcher* bus = nullptr;
    engine::GameObject* canvas = nullptr;
    std::vector<EventID> posted;
};

}  // namespace

// The fixed step is 1/60 s: a speed of 60 or more covers the whole way in one frame.
TEST_F(CoinFeedbackTest, ACoinLandsInItsFirstFrameWhenNearOrFastEnoughAndOtherwiseCloses) {
    // A frame covers speed / 60 of the remaining way: at speed 3 that is 0.05 × 600 = 30, which
    // leaves 570. Speed 600 would give ten times the way, yet the coin still lands instead of
    // shooting past. The speed 0 cases cannot move, so they isolate the landing distance: 14.9
    // lands, exactly 15 does not.
    const struct {
        float distance, speed;
        bool landsAtOnce;
        float distanceAfter;  // when it does not land
    } cases[] = {{10, 0, true, 0},    {14.9f, 0, true, 0},  {600, 60, true, 0},
                 {600, 600, true, 0}, {600, 3, false, 570}, {15, 0, false, 15}};
    for (const auto& c : cases) {
        posted.clear();
        engine::AudioSystem::ClearPlayed();
        engine::GameObject* target = UiObject("Target", {500, 900, 0});
        // Coin and target share the same height, so the gap is purely horizontal and equals
        // c.distance.
        engine::GameObject* object = UiObject("Coin", {500 - c.distance, 900, 0});
        auto* coin = object->AddComponent<tarrow::ImageCoin>();
        coin->target = target;
        coin->speed = c.speed;
        // Landing destroys the coin, so the raw pointer must not be used after the frame; the
        // handle tells whether it still exists.
        const engine::Ref<engine::GameObject> handle = object;
        engine.RunFrames(1);
        const std::string label = std::to_string(c.distance) + " away at speed " + std::to_string(c.speed);
        EXPECT_EQ(!handle, c.landsAtOnce) << label;
        EXPECT_EQ(EatItemPlayed(), c.landsAtOnce ? 1 : 0) << label;
        EXPECT_EQ(CoinsPosted(), c.landsAtOnce ? 1 : 0) << label;
        if (!c.landsAtOnce) {
            EXPECT_EQ(handle->transform().parent(), &target->transform())
                << label << ": it flies under its target";
            EXPECT_NEAR(
                engine::Vector3::Distance(handle->transform().position(), target->transform().position()),
                c.distanceAfter, 0.01f)
                << label;
        }
        // A coin that did not land now hangs under the target and goes with it. The extra frame
        // lets the removal finish, so it cannot add a sound or an event to the next case.
        engine::Destroy(target);
        engine.RunFrames(1);
    }
}

TEST_F(CoinFeedbackTest, ACoinWithNothingToFlyToDisappearsWithoutPaying) {
    engine::GameObject* object = UiObject("Coin", {100, 100, 0});
    // The target is left unset on purpose; one frame must be enough to remove the coin, with
    // neither sound nor event.
    object->AddComponent<tarrow::ImageCoin>();
    const engine::Ref<engine::GameObject> handle = object;
    engine.RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(EatItemPlayed(), 0);
    EXPECT_EQ(CoinsPosted(), 0);
}

// The icon settles two seconds after the last payment, so a second payment keeps it bouncing.
TEST_F(CoinFeedbackTest, TheCoinIconBouncesUntilTwoSecondsAfterTheLastPayment) {
    // Each pair of times brackets the moment of settling by 0.1 s. One payment at 0 settles at
    // 2.0, between 1.9 and 2.1. A second at 1.5 moves that to 3.5, between 3.4 and 3.6, so an icon
    // that ignored it would already be idle at 3.4.
    const struct {
        float secondPayment;  // below 0: none
        float stillBouncing, settled;
    } cases[] = {{-1, 1.9f, 2.1f}, {1.5f, 3.4f, 3.6f}};
    for (const auto& c : cases) {
        engine::GameObject* icon = UiObject("imageCoin", {0, 0, 0});
        tarrow::CanvasImageCoin* bounce = tarrow::AddCoinBounce(*icon);
        auto* animator = icon->GetComponent<engine::Animator>();
        engine.RunFrames(1);
        EXPECT_EQ(animator->currentStateName(), "Idle");
        bounce->SetAnimatorScale();
        float time = 0;
        // Takes a time since the first payment, not a duration: after until(1.5), until(3.4) runs
        // only the 1.9 s still missing. It may overshoot by about a frame, well within the 0.1 s
        // margin.
        auto until = [&](float seconds) {
            for (; time < seconds; time += 1.f / 60) engine.RunFrames(1);
        };
        if (c.secondPayment >= 0) {
            until(c.secondPayment);
            bounce->SetAnimatorScale();
        }
        until(c.stillBouncing);
        EXPECT_EQ(animator->currentStateName(), "Scale") << "at " << c.stillBouncing << " s";
        until(c.settled);
        EXPECT_EQ(animator->currentStateName(), "Idle") << "at " << c.settled << " s";
        // The bounce changes the scale, so returning to Idle must also restore it to 1.
        EXPECT_NEAR(icon->transform().localScale().x, 1, 1e-4f) << "it settles at its own size";
        engine::Destroy(icon);
    }
}
