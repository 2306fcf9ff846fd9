// The laser item's beam across a row or down a column, and the lightning line that draws it.
#include "platform/render/LineRenderer.h"
#include "shooting/LightningBolt.h"
#include "shooting/ShootingFixture.h"

namespace shootingtest {
namespace {

// These tests call ItemLaze on a ball directly, so neither flight nor collision decides when the
// laser fires. The damage is readable as soon as the call returns, while the drawn line needs
// frames to run.
class LaserTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        MakePlayer();
    }
    Weapon* Ball() { return Launch({0, -5}, {0, 1}); }
    // Gives the first active bolt in pool order, or null when none is showing. With several beams
    // up it can't tell them apart, so a test that looks at one bolt fires one beam.
    tarrow::LightningBolt* ActiveBolt() const {
        for (const auto& copy : pools->listPool[tarrow::ObjectPools::SlotLaser])
            if (copy && copy->activeInHierarchy()) return copy->GetComponent<tarrow::LightningBolt>();
        return nullptr;
    }
};

TEST_F(LaserTest, AFlatBeamTakesOneFromEveryTileOfTheRow) {
    tarrow::Item* laser = MakeItem({-4.02f, 2}, tarrow::Item_Lasers);
    // The 1 drops to 0 and its tile is switched off, the 2 becomes 1 and the 5 becomes 4.
    tarrow::Tile* tiles[] = {MakeTile({-1.34f, 2}, 1), MakeTile({0, 2}, 2), MakeTile({1.34f, 2}, 5)};
    // One tile spacing higher (2 + 1.34), to prove that the beam doesn't reach the neighbouring
    // row.
    tarrow::Tile* above = MakeTile({0, 3.34f}, 5);
    Ball()->ItemLaze(*laser);
    EXPECT_FALSE(tiles[0]->gameObject().activeSelf());
    EXPECT_EQ(tiles[1]->number, 1);
    EXPECT_EQ(tiles[2]->number, 4);
    EXPECT_EQ(above->number, 5);
}

TEST_F(LaserTest, ATurnedLaserFiresDownItsColumnAndEveryBallFiresItAgainAtOnePoint) {
    tarrow::Item* laser = MakeItem({1.34f, 0}, tarrow::Item_Lasers, 90);
    tarrow::Tile* column[] = {MakeTile({1.34f, 3}, 5), MakeTile({1.34f, -3}, 5)};
    tarrow::Tile* beside = MakeTile({0, 3}, 5);
    Weapon* powered = Ball();
    powered->isPower = true;
    // Power and damage must not count for a beam: 5 goes to 4 with this ball and to 3 with the
    // plain one. If damage counted, the first beam alone would leave 1.
    powered->damage = 4;
    powered->ItemLaze(*laser);
    Ball()->ItemLaze(*laser);
    for (tarrow::Tile* tile : column) EXPECT_EQ(tile->number, 3);
    EXPECT_EQ(beside->number, 5);
}

TEST_F(LaserTest, TheBeamIsALightningLineAcrossTheBoardForAFifthOfASecond) {
    tarrow::Item* laser = MakeItem({0, 1}, tarrow::Item_Lasers);
    Weapon* ball = Ball();
    const Vector2 direction = ball->direction;
    ball->ItemLaze(*laser);
    EXPECT_EQ(ball->direction, direction) << "the ball flies on unchanged";
    tarrow::LightningBolt* bolt = ActiveBolt();
    ASSERT_NE(bolt, nullptr);
    // The line takes its height from the item at y = 1, not from the ball, which was launched at y
    // = -5.
    EXPECT_EQ(bolt->startPosition, Vector3(-4.72f, 1, 0));
    EXPECT_EQ(bolt->endPosition, Vector3(4.72f, 1, 0));
    engine.RunFrames(1);
    // Six halving passes turn one segment into 64, which have 65 points.
    ASSERT_EQ(bolt->lineRenderer->positionCount(), 65);
    EXPECT_EQ(bolt->lineRenderer->GetPosition(0), bolt->startPosition);
    EXPECT_EQ(bolt->lineRenderer->GetPosition(64), bolt->endPosition);
    const float shown = engine::Time::time();
    RunUntil([&] { return !bolt->gameObject().activeSelf(); }, 60);
    // The clock was read one frame after the beam fired and the end is noticed on a frame, hence
    // the tolerance of two steps.
    EXPECT_NEAR(engine::Time::time() - shown, 0.2f, 2 * kStep);
}

TEST_F(LaserTest, ABurstOfBeamsAllHitButDrawsAScreenfulOfBoltsSharingOneSheet) {
    tarrow::Item* laser = MakeItem({0, 1}, tarrow::Item_Lasers);
    tarrow::Tile* tile = MakeTile({1.34f, 1}, 1000);
    // No frame runs between the beams, so no bolt expires and the pool is pushed to its limit.
    // Beams beyond the 24th still take their one: 1000 - 200 = 800.
    for (int i = 0; i < 200; ++i) Ball()->ItemLaze(*laser);
    EXPECT_EQ(tile->number, 800) << "every beam still hits";
    const auto& bolts = pools->listPool[tarrow::ObjectPools::SlotLaser];
    EXPECT_EQ(bolts.size(), 24u) << "the pool stops growing at a screenful";
    EXPECT_EQ(bolts.front()->GetComponent<tarrow::LightningBolt>()->lineRenderer->material.mainTexture,
              bolts.back()->GetComponent<tarrow::LightningBolt>()->lineRenderer->material.mainTexture);
    // Once a bolt has timed out, the next beam must reuse a pooled copy instead of adding a 25th.
    RunUntil([&] { return !bolts.front()->activeSelf(); }, 60);
    Ball()->ItemLaze(*laser);
    EXPECT_EQ(bolts.size(), 24u) << "a freed bolt is drawn again";
    EXPECT_NE(ActiveBolt(), nullptr);
}

TEST_F(LaserTest, SubdivisionPassesGiveTheLinesPoints) {
    struct Case {
        int generation, points;
    };
    // Each pass doubles the segments, so n passes give 2^n + 1 points: 3 for one, 257 for eight.
    // Counts outside 0 to 8 leave the line without points.
    const Case cases[] = {{0, 2}, {1, 3}, {6, 65}, {8, 257}, {9, 0}, {-1, 0}};
    GameObject* object = engine::Resources::Instantiate(tarrow::PlayerTemplates::kLaser).get();
    auto* bolt = object->GetComponent<tarrow::LightningBolt>();
    for (const Case& c : cases) {
        bolt->startIndex = 0;
        bolt->GenerateLightningBolt({-2, 0, 0}, {2, 0, 0}, c.generation, 0);
        bolt->UpdateLineRenderer();
        EXPECT_EQ(bolt->lineRenderer->positionCount(), c.points) << c.generation;
        // The segments must be used up by the update, or the next case on this same bolt would
        // start with leftovers.
        EXPECT_TRUE(bolt->listSegments.empty());
    }
}

TEST_F(LaserTest, ThePingPongFramesGoUpAndBackDownTheSheet) {
    GameObject* object = engine::Resources::Instantiate(tarrow::PlayerTemplates::kLaser).get();
    auto* bolt = object->GetComponent<tarrow::LightningBolt>();
    ASSERT_EQ(bolt->Rows * bolt->Columns, 4);
    // The turning frames 3 and 0 are shown once each, so the cycle is six calls long: 0, 1, 2, 3,
    // 2, 1.
    const int frames[] = {0, 1, 2, 3, 2, 1, 0, 1, 2};
    for (int frame : frames) {
        bolt->SelectOffsetFromAnimationMode();
        EXPECT_EQ(bolt->lineRenderer->material.mainTextureOffset, bolt->offsets[frame]);
    }
    EXPECT_EQ(bolt->lineRenderer->material.mainTextureScale, Vector2(1, 0.25f));
}

}  // namespace
}  // namespace shootingtest
