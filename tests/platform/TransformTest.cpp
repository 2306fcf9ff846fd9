// World and local poses through parents, and moves that must land where world space says.
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks that a child's world position comes out right under moved, turned and scaled parents,
// whichever way it is set. ParentCase supplies the parent's pose to a parameterised test, which
// moves the child in world space and then detaches it; a second test changes the ancestors step by
// step after a first read. Both build their objects under a live Engine and compare positions
// through ExpectNear, whose tolerance absorbs the float rounding of the rotations.
struct ParentCase {
    Vector3 position;
    float angle;
    Vector3 scale;
};

class TransformTest : public ::testing::TestWithParam<ParentCase> {
protected:
    Engine engine;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_P(TransformTest, WorldMovesAndReparentingKeepTheWorldPose) {
    const ParentCase c = GetParam();
    GameObject* parent = NewGameObject("parent");
    parent->transform().SetPosition(c.position);
    parent->transform().SetLocalAngle(c.angle);
    parent->transform().SetLocalScale(c.scale);
    GameObject* child = NewGameObject("child", &parent->transform());
    // Under the parent at (1, 2, -1), turned by 90 degrees and scaled by 2, local (1, 0.5) is
    // scaled to (2, 1), turned to (-1, 2) and lands at (0, 4, -1).
    child->transform().SetLocalPosition({1, 0.5f, 0});

    const Vector3 before = child->transform().position();
    child->transform().Translate({0.25f, -3, 1});
    ExpectNear(child->transform().position(), before + Vector3{0.25f, -3, 1});

    child->transform().SetPosition({-2, 7, 0});
    ExpectNear(child->transform().position(), {-2, 7, 0});
    ExpectNear(Vector3(child->transform().InverseTransformPoint(child->transform().TransformPoint({0.3f, 0.4f}))),
               {0.3f, 0.4f, 0});

    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {-2, 7, 0});
    // The child's own local angle was zero, so its world angle is the parent's and has to survive
    // the detaching.
    EXPECT_NEAR(child->transform().angle(), c.angle, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Parents, TransformTest,
                         ::testing::Values(ParentCase{{0, 0, 0}, 0, {1, 1, 1}}, ParentCase{{1, 2, -1}, 90, {2, 2, 1}},
                                           ParentCase{{-3, 0.5f, 0}, 33, {0.5f, 3, 2}}));

// A parent that is turned or scaled after its child was read, or whose own parent is, must not be taken for
// an upright unscaled one.
TEST(TransformPlainParentTest, ChildFollowsWhenAnAncestorTurnsOrScalesAfterAnUprightRead) {
    Engine engine;
    GameObject* grand = NewGameObject("grand");
    GameObject* parent = NewGameObject("parent", &grand->transform());
    parent->transform().SetLocalPosition({1, 2, 0});
    GameObject* child = NewGameObject("child", &parent->transform());
    Transform& t = child->transform();
    t.SetLocalPosition({1, 0.5f, 0});
    ExpectNear(t.position(), {2, 2.5f, 0});

    struct Step {
        float grandAngle;
        float parentAngle;
        Vector3 parentScale;
        Vector3 expected;  // world position of the child's local (1, 0.5)
    };
    // In the third step a quarter turn about the world origin takes (2, 2.5) to (-2.5, 2). In the
    // fourth the parent's (1, 2) turns to (-2, 1), while the child's offset (1, 0.5) stays
    // unturned, which gives (-1, 1.5).
    const Step steps[] = {
        {0, 90, {1, 1, 1}, {0.5f, 3, 0}},
        {0, 0, {2, 2, 1}, {3, 3, 0}},
        {90, 0, {1, 1, 1}, {-2.5f, 2, 0}},   // turned by the grandparent only
        {90, -90, {1, 1, 1}, {-1, 1.5f, 0}},  // upright again in the world, though both are turned
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "grand " << s.grandAngle << ", parent " << s.parentAngle);
        grand->transform().SetLocalAngle(s.grandAngle);
        parent->transform().SetLocalAngle(s.parentAngle);
        parent->transform().SetLocalScale(s.parentScale);
        // SetPosition at the end of the previous step rewrote the local position, so it is put
        // back before the next comparison.
        t.SetLocalPosition({1, 0.5f, 0});
        ExpectNear(t.position(), s.expected);
        t.Translate({0.25f, -1, 0});
        ExpectNear(t.position(), s.expected + Vector3{0.25f, -1, 0});
        t.SetPosition({4, -3, 1});
        ExpectNear(t.position(), {4, -3, 1});
    }
}
