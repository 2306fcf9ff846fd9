// Board items: marking at the first ball, leaving at once or at the end of the turn, the rotate arrows,
// the split ball and the black holes' partner.
#include "board/TileFixture.h"
#include "core/PlayField.h"
#include "platform/render/SpriteRenderer.h"
#include "shooting/Player.h"
#include "shooting/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tiletest;
using tarrow::ItemRotate;

namespace {

class ItemTest : public TileFixture {
protected:
    // Both halves are needed: an object can be active while the map no longer knows it, and a key
    // can point to another object in the same cell.
    bool OnBoard(const Item& item) const {
        return item.gameObject().activeInHierarchy() && At(item.gridPosition) == &item.gameObject();
    }

    // Rotate items need their own helper because the pool slot also picks the set of arrows: it is
    // handed to Init and is the number that Directions takes.
    ItemRotate* PlaceRotate(int slot, Node cell) {
        GameObject* object = pools->GetPooledObject(slot, map->PositionNode(cell), 0);
        object->transform().SetParent(&map->transform(), true);
        auto* item = object->GetComponent<ItemRotate>();
        item->Init(tarrow::Item_Rotate, slot, cell);
        // At and OnBoard look here, so without this entry the item would count as off the board
        // although it is visible.
        map->dictionaryMap[cell] = object;
        return item;
    }
};

// Child number index carries the arrow for direction number index, so an index found in Directions
// can be used here.
engine::Color ArrowColor(const ItemRotate& item, int index) {
    return item.arrObjectChild[index]->GetComponent<engine::SpriteRenderer>()->color;
}

}  // namespace

// No frame runs between the two calls, so they stand for two balls in one frame. The first one
// takes the item off the board at once, and the second must add neither a ball nor a popup.
TEST_F(ItemTest, ExtraBallGoesToTheFirstOfTwoBallsReachingItInOneFrame) {
    Item* item = PlaceItem(tarrow::Item_Weapon, {2, 3});
    item->ItemCollider();
    item->ItemCollider();
    EXPECT_EQ(Count(EventID::OnAddNumberEndTurn), 1);
    EXPECT_FALSE(item->gameObject().activeInHierarchy());
    EXPECT_EQ(At({2, 3}), nullptr);
    EXPECT_EQ(Popups(), std::vector<std::string>{"+1 Weapon"});
}

TEST_F(ItemTest, TheExtraBallPopupStandsAboveItsItemAndWhollyInsideTheWallsEvenAtTheEdges) {
    // The farthest a popup's centre may be from the middle: with half the text's width added it
    // just touches the wall.
    constexpr float kInside = tarrow::PlayField::kRight - Tile::kNewsWidth / 2;
    for (int column : {0, 3, 6}) {
        // The sideways shift varies from popup to popup, so each column is tried ten times. The
        // item leaves when it is reached, which frees the cell for the next try.
        for (int draw = 0; draw < 10; ++draw) {
            Item* item = PlaceItem(tarrow::Item_Weapon, {column, 3});
            const engine::Vector3 at = item->transform().position();
            item->ItemCollider();
            for (const auto& popup : pools->listPool[ObjectPools::SlotTextAdd]) {
                if (!popup || !popup->activeSelf()) continue;
                const engine::Vector3 shown = popup->transform().position();
                // Up to 0.5 either side of the item, unless a wall would cut the text: then just clear of it.
                EXPECT_GE(shown.x, std::clamp(at.x - 0.5f, -kInside, kInside) - 1e-4f) << "column " << column;
                EXPECT_LE(shown.x, std::clamp(at.x + 0.5f, -kInside, kInside) + 1e-4f) << "column " << column;
                EXPECT_NEAR(shown.y, at.y + 0.7f, 1e-4f);
                // Hides the popup that was checked, so the next try does not measure it against
                // another item.
                popup->SetActive(false);
            }
        }
    }
}

TEST_F(ItemTest, ReachedItemsKeepActingForTheTurnAndLeaveAtItsEndUnreachedOnesStay) {
    // Being reached only marks these kinds: isDrop goes on and isCollider off. The end of the turn
    // then removes the marked ones and leaves the others.
    for (int kind : {tarrow::Item_Set, tarrow::Item_Lasers, tarrow::Item_BlackHole, tarrow::Item_Weight,
                     tarrow::Item_MachineGun}) {
        Item* reached = PlaceItem(kind, {1, 4});
        Item* missed = PlaceItem(kind, {5, 4});
        reached->ItemCollider();
        EXPECT_TRUE(reached->isDrop);
        EXPECT_FALSE(reached->isCollider);
        EXPECT_TRUE(OnBoard(*reached)) << "kind " << kind << " stays until the turn ends";
        EndTurn();
        EXPECT_FALSE(reached->gameObject().activeInHierarchy()) << "kind " << kind;
        EXPECT_EQ(At({1, 4}), nullptr);
        EXPECT_TRUE(OnBoard(*missed)) << "kind " << kind;
        EXPECT_FALSE(missed->isDrop);
        // The missed item would stay for good otherwise and still be in cell (5, 4) when the next
        // kind is placed there.
        missed->ItemCollider();
        EndTurn();  // clears the board for the next kind
    }
    EXPECT_TRUE(map->dictionaryMap.empty());
    EXPECT_EQ(Count(EventID::OnAddNumberEndTurn), 0);
}

TEST_F(ItemTest, ReusedItemStartsUnreachedAndListensOnlyOnce) {
    Item* item = PlaceItem(tarrow::Item_Set, {1, 4});
    item->ItemCollider();
    EndTurn();
    Item* again = PlaceItem(tarrow::Item_Lasers, {2, 4});
    // The checks below mean something only if this is the object that was already marked and
    // dropped, so the test stops here if the pool gives another.
    ASSERT_EQ(again, item) << "the pool hands the same object back";
    EXPECT_TRUE(again->isCollider);
    EXPECT_FALSE(again->isDrop);
    // The second life has to go through the same steps: reached, then removed at the end of its
    // own turn.
    again->ItemCollider();
    EndTurn();
    EXPECT_FALSE(again->gameObject().activeInHierarchy());
}

// Directions and arrObjectChild run in parallel, so the place of the returned direction in the
// list tells which arrow must light up. The item stays for all three balls and goes only at the
// end of the turn.
TEST_F(ItemTest, RotateItemSendsEachBallAlongItsOwnArrowAndLightsIt) {
    for (int slot : {ObjectPools::SlotItemRotate0, ObjectPools::SlotItemRotate1}) {
        ItemRotate* item = PlaceRotate(slot, {3, 3});
        const std::vector<engine::Vector2>& directions = ItemRotate::Directions(slot);
        ASSERT_EQ(item->arrObjectChild.size(), directions.size());
        for (int ball = 0; ball < 3; ++ball) {
            // Asked first, as it chooses the arrow; ItemCollider after it only marks the item, and
            // doing so for each new ball must not remove it.
            const engine::Vector2 direction = item->ItemRotateCollider();
            item->ItemCollider();
            const auto drawn = std::find(directions.begin(), directions.end(), direction);
            ASSERT_NE(drawn, directions.end()) << "slot " << slot;
            const int index = static_cast<int>(drawn - directions.begin());
            EXPECT_EQ(ArrowColor(*item, index), item->colorHit.ToColor());
            // Eight frames outlast the lit time, so the next ball starts with the arrow dimmed.
            engine.RunFrames(8);
            EXPECT_EQ(ArrowColor(*item, index), item->colorDefault.ToColor())
                << "dimmed after a tenth of a second";
        }
        EXPECT_TRUE(OnBoard(*item));
        EndTurn();
        EXPECT_FALSE(item->gameObject().activeInHierarchy());
        EXPECT_EQ(At({3, 3}), nullptr);
    }
}

TEST_F(ItemTest, DirectionsOfTheTwoRotateItems) {
    using V = engine::Vector2;
    EXPECT_EQ(ItemRotate::Directions(5), (std::vector<V>{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}));
    EXPECT_EQ(ItemRotate::Directions(6), (std::vector<V>{{0, 1}, {1, 1}, {-1, 1}}));
    ItemRotate* odd = PlaceRotate(ObjectPools::SlotItemRotate0, {3, 3});
    // Neither set of arrows belongs to 7, so the answer is the zero vector. An item that is no
    // rotate item answers the same.
    odd->indexRotate = 7;
    EXPECT_EQ(odd->ItemRotateCollider(), V{});
    EXPECT_EQ(PlaceItem(tarrow::Item_Set, {4, 3})->ItemRotateCollider(), V{});
}

TEST_F(ItemTest, BlackHoleAloneGetsAPartnerCreatedInAFreeCellThatOutlastsTheTurn) {
    Item* entry = PlaceItem(tarrow::Item_BlackHole, {3, 5});
    Item* exit = map->GetPosition_BlackHole(entry->gridPosition);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(exit, entry);
    EXPECT_EQ(exit->indexItem, tarrow::Item_BlackHole);
    // The partner goes into one of the five rows below the entry row, the same rows that
    // ListNodeMap offers.
    EXPECT_GE(exit->gridPosition.Y, map->indexRowMap - 5);
    EXPECT_LE(exit->gridPosition.Y, map->indexRowMap - 1);
    EXPECT_EQ(At(exit->gridPosition), &exit->gameObject());
    // Only the entry is reached. The partner is not marked by having been used as the exit, so the
    // end of the turn takes the one and leaves the other.
    entry->ItemCollider();
    EndTurn();
    EXPECT_FALSE(entry->gameObject().activeInHierarchy());
    EXPECT_TRUE(OnBoard(*exit));
}

TEST_F(ItemTest, BlackHoleWithOthersOnTheBoardExitsAtOneOfThemAndCreatesNone) {
    Item* entry = PlaceItem(tarrow::Item_BlackHole, {3, 5});
    Item* first = PlaceItem(tarrow::Item_BlackHole, {0, 2});
    Item* second = PlaceItem(tarrow::Item_BlackHole, {6, 1});
    PlaceItem(tarrow::Item_Set, {1, 1});
    Item* exit = map->GetPosition_BlackHole(entry->gridPosition);
    // Either hole will do, so the test does not depend on the order in which the map is searched.
    EXPECT_TRUE(exit == first || exit == second);
    // Three black holes and one other item: a fifth entry would mean that a partner was made
    // without need.
    EXPECT_EQ(map->dictionaryMap.size(), 4u);
}

TEST_F(ItemTest, SplitItemLaunchesASecondBallFromItselfAndLeaves) {
    tarrow::Player* player = tarrow::Player::Instance();
    ASSERT_NE(player, nullptr);
    Item* split = PlaceItem(tarrow::Item_add1Weapon, {3, 3});
    // Read before the item is reached, since it leaves the board then, and the new ball must start
    // from this place.
    const engine::Vector3 at = split->transform().position();
    split->ItemAddWeaponCollider();
    split->ItemCollider();
    ASSERT_EQ(player->listWeapon.size(), 1u);
    tarrow::Weapon* ball = player->listWeapon[0].get();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isMoving);
    EXPECT_EQ(ball->direction, (engine::Vector2{1, 1}));
    EXPECT_EQ(ball->transform().position(), at);
    EXPECT_EQ(Count(EventID::OnAddWeapon), 1);
    // The split ball joins the turn that is running, so it must not also count as an extra ball
    // for the end of the turn.
    EXPECT_EQ(Count(EventID::OnAddNumberEndTurn), 0);
    EXPECT_FALSE(split->gameObject().activeInHierarchy());
    EXPECT_EQ(At({3, 3}), nullptr);
}
