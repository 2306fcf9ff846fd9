// The object pools: advance copies, taking and handing back, growth, and where a copy stands when it wakes.
#include "core/ObjectPools.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace engine;
using tarrow::ObjectPools;
using tarrow::PoolSlot;

namespace {

// Notes where its object stood each time it became enabled.
class Pooled : public Component {
public:
    // Stays at 0 until the object is first activated, and does not grow when a used copy is taken
    // again.
    int awakes = 0;
    std::vector<Vector3> enabledAt;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { enabledAt.push_back(transform().position()); }
};

constexpr const char* kTemplate = "Test/Pooled";

class ObjectPoolsTest : public GameTest {
protected:
    // The engine member is constructed before this body runs, so the template is registered with
    // an engine already in place.
    ObjectPoolsTest() {
        Resources::RegisterTemplate(kTemplate, [](Transform* parent) {
            GameObject* copy = NewGameObject("Pooled", parent);
            copy->AddComponent<Pooled>();
            return copy;
        });
    }
    // A pool with one slot of the test template holding `advance` copies.
    ObjectPools& MakePools(int advance) { return MakePools(std::vector<PoolSlot>{{kTemplate, advance}}); }
    // The advance copies must exist as soon as this returns, because the tests read listPool
    // straight away. The reference is to the component on the new object, so it holds only as long
    // as that object does.
    ObjectPools& MakePools(std::vector<PoolSlot> slots) {
        return *NewGameObject("ObjectPools")->AddComponent<ObjectPools>(std::move(slots));
    }

    Engine engine;
};

// Only x and y are compared; a difference in z goes unnoticed.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace

TEST_F(ObjectPoolsTest, AdvanceCopiesWaitInactiveUnderThePoolAtTheOrigin) {
    GameObject* elsewhere = NewGameObject("elsewhere");
    elsewhere->transform().SetPosition({2, 3, 0});
    // The middle slot names no template and asks for no copies, yet it keeps its place with an
    // empty list. Without it the third slot would move to index 1, and slot numbers would no
    // longer match the table.
    ObjectPools& pools = MakePools({{kTemplate, 3}, {"", 0}, {kTemplate, 1}});
    ASSERT_EQ(pools.listPool.size(), 3u);
    EXPECT_EQ(pools.listPool[0].size(), 3u);
    EXPECT_EQ(pools.listPool[1].size(), 0u);
    EXPECT_EQ(pools.listPool[2].size(), 1u);
    for (const auto& slot : pools.listPool)
        for (const Ref<GameObject>& copy : slot) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->transform().parent(), &pools.transform());
            ExpectNear(copy->transform().position(), {0, 0, 0});
            EXPECT_EQ(copy->GetComponent<Pooled>()->awakes, 0) << "a copy waits unwoken until it is first taken";
        }
    // Taking, handing back and taking again must give the same object. Its awake count stays at 1
    // although it was enabled twice, and TakenCount is 1 rather than 2, so it does not add up past
    // requests.
    GameObject* taken = pools.GetPooledObject(0, {}, 0);
    pools.Deactivate(*taken);
    EXPECT_EQ(pools.GetPooledObject(0, {}, 0), taken) << "a copy handed back is the first free one again";
    EXPECT_EQ(taken->GetComponent<Pooled>()->awakes, 1);
    EXPECT_EQ(pools.TakenCount(0), 1u);
}

TEST_F(ObjectPoolsTest, ASlotWithoutAdvanceCopiesMakesOneOnDemandAndReusesIt) {
    ObjectPools& pools = MakePools(0);
    // With no copy waiting, the request makes one, active and under the pool. After it is handed
    // back, the second request finds it, so the list still holds 1 entry.
    GameObject* first = pools.GetPooledObject(0, {1, 1, 0}, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), &pools.transform());
    pools.Deactivate(*first);
    EXPECT_EQ(pools.GetPooledObject(0, {2, 2, 0}, 0), first);
    EXPECT_EQ(pools.listPool[0].size(), 1u);
}

TEST_F(ObjectPoolsTest, TwoRequestsOnOneFreeCopyGiveItThenANewOne) {
    ObjectPools& pools = MakePools(1);
    // Noted before the first request, so that the test can tell the advance copy from one made
    // later.
    Ref<GameObject> advance = pools.listPool[0][0];
    GameObject* first = pools.GetPooledObject(0, {}, 0);
    // The first copy is still active and therefore not free. The pool makes another and adds it to
    // the slot's list, which grows from 1 to 2, instead of refusing or sharing the first.
    GameObject* second = pools.GetPooledObject(0, {}, 0);
    EXPECT_EQ(first, advance.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pools.listPool[0].size(), 2u);
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());
}

TEST_F(ObjectPoolsTest, ACopyHandedBackFromTheBoardWaitsUnderThePoolWhereItStood) {
    ObjectPools& pools = MakePools(1);
    GameObject* board = NewGameObject("MapLevel");
    board->transform().SetPosition({1, 2, 0});
    // On a moved and turned board the tile's local position differs from its world position. A
    // pool that kept the local numbers when changing the parent would make the tile jump, and the
    // position check below would catch it.
    board->transform().SetAngle(90);
    GameObject* tile = pools.GetPooledObject(0, {1.5f, -0.25f, 0}, 0);
    // The true keeps the world position, so the tile stays at (1.5, -0.25) as it joins the board.
    // When the board then goes from y 2 to y 1, the tile follows to (1.5, -1.25), and that is
    // where it must still stand after being handed back.
    tile->transform().SetParent(&board->transform(), true);
    board->transform().SetPosition({1, 1, 0});  // the board moves a row down with the tile on it
    const Vector3 standing = tile->transform().position();
    pools.Deactivate(*tile);
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_EQ(tile->transform().parent(), &pools.transform());
    ExpectNear(tile->transform().position(), standing);
    EXPECT_EQ(pools.GetPooledObject(0, {}, 0), tile);
}

// What makes a copy free is that it is inactive, not who switched it off or which parent it has.
// Unlike Deactivate, hiding does not bring the copy back under the pool, and neither does the next
// request. Code that needs a certain parent has to set it after taking a copy.
TEST_F(ObjectPoolsTest, ACopyThatHidItselfElsewhereIsStillFree) {
    ObjectPools& pools = MakePools(1);
    GameObject* board = NewGameObject("MapLevel");
    GameObject* effect = pools.GetPooledObject(0, {}, 0);
    effect->transform().SetParent(&board->transform(), true);
    effect->SetActive(false);  // a self-hiding effect does not hand itself back
    EXPECT_EQ(pools.GetPooledObject(0, {}, 0), effect);
    EXPECT_EQ(effect->transform().parent(), &board->transform()) << "it stays where its user put it";
}

TEST_F(ObjectPoolsTest, AReusedCopyWakesBeforeItMovesAndANewOneWakesInPlace) {
    ObjectPools& pools = MakePools(1);
    struct Case {
        const char* what;
        Vector3 requested;
        Vector3 seenByOnEnable;
    };
    // The order of the cases matters. The first takes the only advance copy and does not hand it
    // back, so the second must get a new one.
    const Case cases[] = {
        {"reused advance copy", {3, 4, 0}, {0, 0, 0}},
        {"newly made copy", {-2, 5, 0}, {-2, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* copy = pools.GetPooledObject(0, c.requested, 30);
        auto* pooled = copy->GetComponent<Pooled>();
        // A waiting copy is enabled first and moved afterwards, so OnEnable sees the origin
        // instead of (3, 4). A new copy is already at (-2, 5) by then. Code in OnEnable therefore
        // cannot rely on the requested position.
        ExpectNear(pooled->enabledAt.back(), c.seenByOnEnable);
        ExpectNear(copy->transform().position(), c.requested);
        EXPECT_NEAR(copy->transform().angle(), 30, 1e-4f);
    }
}

TEST_F(ObjectPoolsTest, ResetHandsBackOnlyTheActiveCopiesUnderThePool) {
    ObjectPools& pools = MakePools(0);
    GameObject* board = NewGameObject("MapLevel");
    GameObject* underPool = pools.GetPooledObject(0, {}, 0);
    // Both copies are active and come from the same slot; the parent alone decides which one the
    // reset switches off. A copy moved to the board has to be handed back separately.
    GameObject* onBoard = pools.GetPooledObject(0, {}, 0);
    onBoard->transform().SetParent(&board->transform(), true);
    pools.ResetObjectPools();
    EXPECT_FALSE(underPool->activeSelf());
    EXPECT_TRUE(onBoard->activeSelf());
}

TEST_F(ObjectPoolsTest, SlotNumbersAreFixed) {
    // A slot number is the index into the pool's list of slots, so shifting one would hand out
    // copies of another template. The table leaves out 8, 9, 12 to 14 and 18. SlotCount is 22, one
    // past the last slot, 21.
    const std::pair<int, int> slots[] = {
        {ObjectPools::SlotTile, 0},           {ObjectPools::SlotItem, 1},
        {ObjectPools::SlotWeapon, 2},         {ObjectPools::SlotTextAdd, 3},
        {ObjectPools::SlotTextAddGrow, 4},    {ObjectPools::SlotItemRotate0, 5},
        {ObjectPools::SlotItemRotate1, 6},    {ObjectPools::SlotTileHalf0, 7},
        {ObjectPools::SlotTileHalf3, 10},     {ObjectPools::SlotLaser, 11},
        {ObjectPools::SlotEffBreakGem, 15},   {ObjectPools::SlotEffBoomb52, 16},
        {ObjectPools::SlotEffCoin, 17},       {ObjectPools::SlotEffHammer, 19},
        {ObjectPools::SlotEffClickSkill, 20}, {ObjectPools::SlotEffPower, 21},
        {ObjectPools::SlotCount, 22},
    };
    for (auto [slot, number] : slots) EXPECT_EQ(slot, number);
}
