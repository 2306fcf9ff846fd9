// The board's effects: a break burst takes each tile's colour, and particle effects hand themselves back
// to their pool once their particles have died out.
#include "board/DeactivateEvent.h"
#include "board/DeactivateParticle.h"
#include "board/EffBreakGem.h"
#include "core/ObjectPools.h"
#include "platform/loop/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/BoardTemplates.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::NewGameObject;
using engine::ParticleSystem;
using tarrow::ObjectPools;

namespace {

// Checks how effects end: a watcher hides its object once the particle system has run out, a
// pooled burst is coloured, plays and becomes free again, and an animation event hides its object
// directly. Effects are built by hand or taken from the pool, and time advances in whole engine
// frames.
class BoardEffectsTest : public GameTest {
protected:
    void SetUp() override {
        tarrow::RegisterBoardTemplates();
        std::vector<tarrow::PoolSlot> slots(ObjectPools::SlotCount);
        slots[ObjectPools::SlotEffBreakGem] = {tarrow::kTemplateEffBreakGem, 1};
        pools = NewGameObject("ObjectPools")->AddComponent<ObjectPools>(slots);
    }
    // A watched effect whose particles live `lifetime` seconds, built as a template is: set up, then woken.
    engine::GameObject* Effect(float lifetime, bool watched = true) {
        // Components added between these two calls wake at the end of construction, so the watcher
        // already has its particle system when it wakes.
        engine::World::Current().BeginConstruction();
        engine::GameObject* object = NewGameObject("Effect");
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->duration = 0.1f;
        ps->startLifetime = lifetime;
        ps->burstCount = 3;
        auto* watcher = object->AddComponent<tarrow::DeactivateParticle>();
        if (watched) watcher->ps = ps;
        engine::World::Current().EndConstruction();
        return object;
    }
    // Steps whole frames of 1/60 s up to `seconds` of game time since the start.
    void RunTo(float seconds) {
        // The time is absolute: RunTo(1.4f) steps 84 frames, and RunTo(1.6f) after it steps just
        // the 12 up to frame 96. Calls must therefore go forward in time.
        const int frame = static_cast<int>(seconds * 60);
        engine.RunFrames(frame - frames_);
        frames_ = frame;
    }

    engine::Engine engine;
    ObjectPools* pools = nullptr;

private:
    int frames_ = 0;
};

}  // namespace

TEST_F(BoardEffectsTest, ParticleEffectHidesAtTheFirstCheckWithNoParticleLeft) {
    engine::GameObject* effect = Effect(1.2f);
    // The particles live 1.2 s and are gone by now, but the effect stays until the next
    // half-second check, so hiding can lag behind the last particle.
    RunTo(1.4f);
    EXPECT_TRUE(effect->activeSelf()) << "checks at 0.5 s and 1 s still see particles";
    RunTo(1.6f);
    EXPECT_FALSE(effect->activeSelf()) << "the check at 1.5 s finds none";
}

TEST_F(BoardEffectsTest, UnwatchedEffectStaysVisible) {
    engine::GameObject* effect = Effect(0.2f, false);
    // Three seconds cover several check times after the 0.2 s particles have died, so it is the
    // unset particle system that keeps the object visible.
    RunTo(3);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(BoardEffectsTest, BreakBurstShowsEachTilesColourAndReturnsToItsPool) {
    const Color colours[] = {Color::Hex(0xE53935), Color::Hex(0x1E88E5)};
    engine::GameObject* first = nullptr;
    // The second pass gets the same object back, so its new colour must replace the one left from
    // the first.
    for (Color colour : colours) {
        engine::GameObject* burst = pools->GetPooledObject(ObjectPools::SlotEffBreakGem, {1, 2, 0}, 0);
        ASSERT_NE(burst, nullptr);
        if (!first) first = burst;
        EXPECT_EQ(burst, first) << "the hidden burst is free again";
        burst->GetComponent<tarrow::EffBreakGem>()->SetColor(colour);
        for (int child : {2, 3})
            EXPECT_EQ(burst->transform().GetChild(child)->GetComponent<ParticleSystem>()->startColor, colour);
        EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->isPlaying()) << "a taken burst plays at once";
        // The burst has to be hidden before the next pass, because the pool hands out hidden
        // objects. The limit of 300 frames, five seconds, turns a burst that never hides into a
        // failure instead of an endless loop.
        ASSERT_TRUE([&] {
            for (int frame = 0; frame < 300 && burst->activeSelf(); ++frame) engine.RunFrames(1);
            return !burst->activeSelf();
        }()) << "the burst hides itself";
    }
}

TEST_F(BoardEffectsTest, AnimationEventHidesItsObject) {
    engine::GameObject* object = NewGameObject("Animated");
    object->AddComponent<tarrow::DeactivateEvent>()->DeactivateObject();
    EXPECT_FALSE(object->activeSelf());
}
