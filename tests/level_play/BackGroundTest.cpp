// The background: the selected set's picture on every level start, and one copy for the whole run.
#include "core/EventDispatcher.h"
#include "core/LevelController.h"
#include "level_play/BackGround.h"
#include "platform/loop/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

using EventFramework::EventID;
using tarrow::BackGround;
using tarrow::LevelController;

namespace {

// Drives a BackGround through the event bus and checks which picture its SpriteRenderer holds.
// SetUp creates the bus before a test calls Make, and each test runs a frame before it posts.
// LevelController::indexPlay is static and outlives a single post, so the tests set it right
// before the event.
class BackGroundTest : public GameTest {
protected:
    void SetUp() override {
        bus = engine::NewGameObject("EventDispatcher")->AddComponent<EventFramework::EventDispatcher>();
        for (int i = 0; i < 3; ++i)
            sprites.push_back(engine::Sprite::FromPixels("Bg" + std::to_string(i), 1, 1, {0xFFFFFFFF}));
    }

    BackGround* Make() {
        engine::GameObject* object = engine::NewGameObject("BackGround");
        object->AddComponent<engine::SpriteRenderer>();
        auto* background = object->AddComponent<BackGround>();
        // Sprite i stands for set i, so a test can compare the shown pointer with sprites[set].
        background->arrSprite = sprites;
        return background;
    }
    static const engine::Sprite* Shown(const BackGround& b) {
        return b.GetComponent<engine::SpriteRenderer>()->sprite.get();
    }

    engine::Engine engine;
    EventFramework::EventDispatcher* bus = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(BackGroundTest, EachLevelStartShowsTheSelectedSetsPicture) {
    BackGround* background = Make();
    engine.RunFrames(1);
    // Every step changes the set, so a picture left over from the step before fails the
    // comparison.
    for (int set : {2, 0, 1}) {
        LevelController::indexPlay = set;
        bus->PostEvent(EventID::OnGetBackGround);
        EXPECT_EQ(Shown(*background), sprites[set].get()) << "set " << set;
    }
}

TEST_F(BackGroundTest, ALaterCopyRemovesItselfAndTheFirstKeepsListening) {
    BackGround* first = Make();
    engine.RunFrames(1);
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<BackGround> second = Make();
    engine.RunFrames(2);
    EXPECT_FALSE(second) << "the second copy destroyed its object";
    EXPECT_EQ(BackGround::Instance(), first);
    LevelController::indexPlay = 1;
    bus->PostEvent(EventID::OnGetBackGround);
    EXPECT_EQ(Shown(*first), sprites[1].get());
}

}  // namespace
