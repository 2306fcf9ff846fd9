// The floating text: what it shows, and that it rises, fades and goes back to its pool.
#include "core/ObjectPools.h"
#include "level_play/CanvasTextAdd.h"
#include "platform/loop/Engine.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

using tarrow::CanvasTextAdd;
using tarrow::ObjectPools;

namespace {

// Takes floating texts from an ObjectPools and follows them frame by frame, from being shown until
// they go inactive and can be taken again. Time is counted in frames of 1/60 s, so the number of
// frames run between two checks decides how far the rise and the fade must have come.
class CanvasTextAddTest : public GameTest {
protected:
    void SetUp() override {
        engine::Resources::RegisterTemplate("Test/TextAdd", [](engine::Transform* parent) {
            engine::GameObject* popup = engine::NewGameObject("TextAdd", parent);
            // No test assigns textAddNumber, so the popup has to find this child by itself; the
            // child is in place before CanvasTextAdd is added.
            engine::NewGameObject("Text", &popup->transform())->AddComponent<engine::TextRenderer>();
            popup->AddComponent<CanvasTextAdd>();
            return popup;
        });
        std::vector<tarrow::PoolSlot> slots(ObjectPools::SlotCount);
        // Only this slot is filled, with a count of 1; the other entries keep their defaults.
        slots[ObjectPools::SlotTextAdd] = {"Test/TextAdd", 1};
        pools = engine::NewGameObject("ObjectPools")->AddComponent<ObjectPools>(slots);
    }
    CanvasTextAdd* Take() {
        engine::GameObject* popup = pools->GetPooledObject(ObjectPools::SlotTextAdd, {1, 2, 0}, 0);
        return popup->GetComponent<CanvasTextAdd>();
    }

    engine::Engine engine;
    ObjectPools* pools = nullptr;
};

TEST_F(CanvasTextAddTest, ShowsTheDamageOrThePointsRegained) {
    CanvasTextAdd* popup = Take();
    popup->SetTextAddNumber("+1 Weapon");
    EXPECT_EQ(popup->textAddNumber->text, "+1 Weapon");
    popup->SetTextAddHP(3);
    EXPECT_EQ(popup->textAddNumber->text, "+3");
}

TEST_F(CanvasTextAddTest, RisesFadesAndReturnsToItsPoolToBeTakenAgain) {
    CanvasTextAdd* popup = Take();
    engine.RunFrames(10);
    // Take places the popup at y = 2, so anything above that is the rise.
    EXPECT_GT(popup->transform().position().y, 2.0f);
    EXPECT_LT(popup->textAddNumber->color.a, 1.0f);
    engine.RunFrames(60);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Take(), popup) << "the same copy serves again";
    EXPECT_FLOAT_EQ(popup->textAddNumber->color.a, 1.0f) << "fully shown again";
}

TEST_F(CanvasTextAddTest, DamageIsSmallerGoesSoonerAndYoungHitsAddUp) {
    CanvasTextAdd* news = Take();
    const float fullSize = news->textAddNumber->characterSize;
    news->SetTextAddNumber("+1 Weapon");
    engine.RunFrames(40);  // 0.67 s: gone
    CanvasTextAdd* popup = Take();
    popup->SetDamage(2);
    EXPECT_LT(popup->textAddNumber->characterSize, fullSize * 0.8f);
    // Identifies this one showing. A hit hands the number back to MergeDamage, which adds 2 + 3 =
    // 5 while the showing is still young.
    const int shown = popup->timesShown();
    engine.RunFrames(6);  // 0.1 s
    EXPECT_TRUE(popup->MergeDamage(3, shown));
    EXPECT_EQ(popup->textAddNumber->text, "5");
    engine.RunFrames(12);  // 0.3 s old
    EXPECT_FALSE(popup->MergeDamage(1, shown)) << "too old: a new hit gets its own number";
    EXPECT_EQ(popup->textAddNumber->text, "5");
    engine.RunFrames(6);  // 0.4 s
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "damage fades faster than news";

    CanvasTextAdd* again = Take();
    ASSERT_EQ(again, popup);
    again->SetTextAddNumber("+1 Weapon");
    EXPECT_FLOAT_EQ(again->textAddNumber->characterSize, fullSize) << "news is shown full size";
    // The popup was taken again just now, so its age cannot be why the old number is refused.
    EXPECT_FALSE(again->MergeDamage(1, shown)) << "retaken from the pool for another tile";
}

}  // namespace
