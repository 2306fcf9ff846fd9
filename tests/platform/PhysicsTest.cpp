// Collision queries: nearest and all hits, rays that start on a collider, layers and masks, and
// colliders that move, change layer, switch off or change shape between two casts.
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The layers these tests query, named here as a game names its own.
int NamedLayer(int layer, const char* name) {
    // Runs while the constants below are initialized, before the first test, so GetMask and
    // NameToLayer already know these names when a test asks for them.
    LayerMask::SetLayerName(layer, name);
    return layer;
}
const int kPlatform = NamedLayer(11, "Platform");
const int kItem = NamedLayer(12, "Item");
const int kTile = NamedLayer(13, "Tile");
// Leaves out layer 2, IgnoreRaycast, as the LayerMask tests below check.
const LayerMask kAll = LayerMask::Everything();
constexpr float kTolerance = 1e-5f;
const Vector2 kRight{1, 0};

class PhysicsTest : public ::testing::Test {
protected:
    // Gives each test its own engine before any object is made. Tests also run a frame on it after
    // Destroy, so that the destroyed object is gone before the next cast.
    Engine engine;

    // The position is set after the parent is attached, through SetPosition and not as a local
    // offset. The layer is set before Box and Circle add their collider.
    static GameObject* Object(const char* name, Vector2 at, int layer = kTile, Transform* parent = nullptr) {
        GameObject* object = NewGameObject(name, parent);
        object->transform().SetPosition({at.x, at.y, 0});
        object->SetLayer(layer);
        return object;
    }
    static BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size = {1, 1}, int layer = kTile) {
        auto* box = Object(name, at, layer)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    static CircleCollider2D* Circle(const char* name, Vector2 at, float radius, int layer = kTile) {
        auto* circle = Object(name, at, layer)->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    // The name of what a ray from `origin` along `direction` hits first, or "" for nothing.
    static std::string FirstHit(Vector2 origin, Vector2 direction, LayerMask mask = kAll) {
        RaycastHit2D hit = Physics2D::Raycast(origin, direction, mask);
        // A hit converts to false when nothing was struck, and its collider must not be followed
        // then.
        return hit ? hit.collider->gameObject().name : "";
    }
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// For points that must be the ray's origin itself, handed back without arithmetic, so even a
// rounding step counts as a failure.
void ExpectExactly(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

// The reading of a ray that starts inside or on `collider`.
void ExpectStartsOn(const RaycastHit2D& hit, const Collider2D* collider, Vector2 origin, Vector2 direction,
                    const std::string& what) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    ASSERT_EQ(hit.collider.get(), collider) << what;
    EXPECT_EQ(hit.distance, 0) << what;
    EXPECT_EQ(hit.fraction, 0) << what;
    ExpectExactly(hit.point, origin, what + ": point");
    ExpectExactly(hit.centroid, origin, what + ": centroid");
    // A ray that starts on a collider crosses no surface, so the normal is the reversed unit
    // direction: a cast along (1, 1) reads about (-0.707, -0.707). The length is computed, hence
    // the tolerance here and not in the point checks.
    ExpectNear(hit.normal, -direction.Normalized(), what + ": normal");
}

// Every cast that looks from `origin` sees `collider` first, at the origin, and only there.
void ExpectEveryCastStartsOn(const Collider2D* collider, Vector2 origin, Vector2 direction,
                             const std::string& what) {
    // The three queries have to agree about what lies under the origin. Were OverlapPoint to use
    // another margin than Raycast, a point on the edge would be on the collider for one and off it
    // for the other.
    ExpectStartsOn(Physics2D::Raycast(origin, direction, LayerMask::Everything()), collider, origin,
                   direction, what);
    EXPECT_EQ(Physics2D::OverlapPoint(origin, LayerMask::Everything()), collider) << what;
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll(origin, direction, LayerMask::Everything());
    ASSERT_FALSE(all.empty()) << what;
    ExpectStartsOn(all[0], collider, origin, direction, what);
    // Starts at 1 because entry 0 is the hit at the origin. The same collider must not come back
    // further on, for instance where the ray leaves its shape.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_NE(all[i].collider.get(), collider) << what << ": listed once, at the origin";
}

}  // namespace

TEST(LayerMaskTest, BuiltInNamesAndTheOnesAGameGives) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), LayerMask::IgnoreRaycast);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Tile"), kTile);
    EXPECT_EQ(LayerMask::NameToLayer("Platform"), kPlatform);
    // Names have to survive the trip to a number and back, both the built-in ones and those given
    // by NamedLayer.
    for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Platform", "Tile"})
        EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer(name)), name);
    // Layer 32 has no bit in a 32-bit mask. Naming it is ignored, so the name looks up as -1 and
    // the number reads back as an empty name.
    LayerMask::SetLayerName(32, "Beyond");
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1) << "only 0 to 31 can be named";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMaskTest, GetMaskSkipsUnknownNamesAndNeverHoldsLayerTwo) {
    std::vector<std::string> logged;
    // The sink refers to the local `logged`, so it is taken out again straight after the one call
    // under test, before any ASSERT could leave the function.
    Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    LayerMask mask = LayerMask::GetMask({"Tile", "Nonesuch", "Item", "Ignore Raycast"});
    Log::SetSink(previous);
    EXPECT_TRUE(mask.Contains(kTile));
    EXPECT_TRUE(mask.Contains(kItem));
    EXPECT_FALSE(mask.Contains(0));
    // "Ignore Raycast" is a known name, so it causes no log line, yet its bit is left out of the
    // mask. The single line logged is for "Nonesuch".
    EXPECT_FALSE(mask.Contains(LayerMask::IgnoreRaycast));
    EXPECT_FALSE(LayerMask::Everything().Contains(LayerMask::IgnoreRaycast));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Nonesuch"), std::string::npos);
}

TEST_F(PhysicsTest, NearestHitReportsWhereAndWhatItHit) {
    // Made before the nearer box, so creation order cannot stand in for distance.
    Box("far", {6, 0});
    BoxCollider2D* near = Box("near", {3, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, kAll);  // direction need not be of unit length
    ASSERT_EQ(hit.collider.get(), near);
    EXPECT_EQ(hit.transform(), &near->transform());
    ExpectNear(hit.point, {2.5f, 0}, "point");
    ExpectNear(hit.normal, {-1, 0}, "normal");
    ExpectNear(hit.centroid, hit.point, "centroid");
    // The box is 1 wide around x = 3, so its left side is at 2.5. The direction has length 2, and
    // the distance still reads 2.5 world units, not 1.25.
    EXPECT_NEAR(hit.distance, 2.5f, kTolerance);
    EXPECT_EQ(hit.fraction, hit.distance) << "fractions are in world units";
}

TEST_F(PhysicsTest, MissReportsAnEmptyHit) {
    Box("box", {3, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {-1, 0}, kAll);
    EXPECT_FALSE(hit);
    // An empty hit can be asked for its transform without a check first, and its other fields read
    // zero.
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_EQ(hit.point, Vector2{});
    EXPECT_EQ(hit.normal, Vector2{});
    EXPECT_EQ(hit.centroid, Vector2{});
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
}

TEST_F(PhysicsTest, RaycastReachesFarBeyondThePlayfield) {
    // The near side is at y = 399.5, so the ray has to run 405.5 units when no length is given.
    Box("distant", {0, 400});
    EXPECT_EQ(FirstHit({0, -6}, {0, 1}), "distant");
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
    // Colliders are made out of distance order on purpose, so the sorted result cannot come from
    // creation order.
    BoxCollider2D* far = Box("far", {9, 0});
    BoxCollider2D* home = Box("home", {0, 0}, {2, 2});
    CircleCollider2D* middle = Circle("middle", {6, 0}, 0.5f);
    BoxCollider2D* near = Box("near", {3, 0});
    Box("behind", {-3, 0});
    Box("item", {4.5f, 0}, {1, 1}, kItem);

    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.5f, 0}, kRight, LayerMask::GetMask({"Tile"}));
    // Home, near, middle and far. "behind" lies against the ray's direction and "item" is on a
    // layer the mask leaves out.
    ASSERT_EQ(hits.size(), 4u);
    ExpectStartsOn(hits[0], home, {0.5f, 0}, kRight, "the ray starts in home");
    EXPECT_EQ(hits[1].collider.get(), near);
    EXPECT_EQ(hits[2].collider.get(), middle);
    EXPECT_EQ(hits[3].collider.get(), far);
    // Distances count from the origin at x = 0.5: near's side at 2.5 gives 2, the circle's at 6 -
    // 0.5 = 5.5 gives 5, and far's at 8.5 gives 8.
    EXPECT_NEAR(hits[1].distance, 2.0f, kTolerance);
    EXPECT_NEAR(hits[2].distance, 5.0f, kTolerance);
    EXPECT_NEAR(hits[3].distance, 8.0f, kTolerance);
    ExpectNear(hits[2].point, {5.5f, 0}, "the circle's near side");
    ExpectNear(hits[2].normal, {-1, 0}, "the circle's normal");
}

class StartOnColliderTest : public PhysicsTest {
protected:
    // Shared by the two tests below. Angles are in degrees, and the direction need not be of unit
    // length.
    struct Case {
        const char* what;
        bool circle;  // else a box
        float angle;
        Vector2 origin, direction;
    };
    // The collider of a case at (0, 0): a 2 by 2 box or a circle of radius 1, turned by the case's angle.
    static Collider2D* Make(const Case& c) {
        GameObject* object = Object(c.what, {0, 0});
        object->transform().SetAngle(c.angle);
        if (c.circle) {
            auto* circle = object->AddComponent<CircleCollider2D>();
            circle->SetRadius(1);
            return circle;
        }
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({2, 2});
        return box;
    }
};

TEST_F(StartOnColliderTest, RayStartingInsideOrOnAColliderHitsItAtItsOrigin) {
    // Turning a point (x, y) by 30 degrees gives (x cos - y sin, x sin + y cos). The box's corner
    // (1, 1) lands at about (0.366, 1.366), and the edge point (1, 0.5) at about (0.616, 0.933).
    const float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = std::sin(30 * Mathf::Deg2Rad);
    const Vector2 turnedCorner{c30 - s30, s30 + c30};
    const Vector2 turnedEdge{c30 - 0.5f * s30, s30 + 0.5f * c30};
    // The origins cover inside, edge, corner and 0.00005 outside, with directions that leave,
    // enter or run along the surface. The direction must not matter: a ray pointing out of the
    // shape still reports the collider it starts on.
    const Case cases[] = {
        {"inside a box", false, 0, {0.3f, 0.2f}, {1, 1}},
        {"on a box's edge, pointing out", false, 0, {1, 0.5f}, kRight},
        {"on a box's edge, pointing in", false, 0, {1, 0.5f}, {-1, 0}},
        {"on a box's edge, along it", false, 0, {1, 0.5f}, {0, 1}},
        {"on a box's corner", false, 0, {1, 1}, {1, 1}},
        {"a hair outside a box's edge, pointing in", false, 0, {1.00005f, 0.5f}, {-1, 0}},
        {"on a turned box's corner, pointing in", false, 30, turnedCorner, -turnedCorner},
        {"on a turned box's edge, pointing in", false, 30, turnedEdge, -turnedEdge},
        {"inside a circle", true, 0, {0.2f, -0.3f}, {0, -1}},
        {"on a circle, pointing out", true, 0, {1, 0}, kRight},
        {"on a circle off its axes, pointing in", true, 0, {0.6f, 0.8f}, {-0.6f, -0.8f}},
        {"at a circle's centre", true, 0, {0, 0}, {-1, 0}},
        {"a hair outside a circle, pointing in", true, 0, {0, -1.00005f}, {0.1f, 1}},
    };
    for (const Case& c : cases) {
        Collider2D* collider = Make(c);
        ExpectEveryCastStartsOn(collider, c.origin, c.direction, c.what);
        // The next case puts its collider at the same place, so this one has to be gone first;
        // running a frame completes the Destroy.
        Destroy(&collider->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(StartOnColliderTest, ACastFromAHitPointStartsOnTheColliderItHit) {
    // Hit points land a float step or so to either side of the surface; the next segment of a
    // ball's path starts there and must still be seen to start on that collider.
    const Case cases[] = {
        {"a turned box", false, 37, {-5, 0.31f}, {1, 0.07f}},
        {"a circle", true, 0, {-5, 0.43f}, {1, 0.11f}},
        {"a far turned box", false, 61, {-7.3f, -5.9f}, {0.83f, 0.61f}},
    };
    for (const Case& c : cases) {
        Collider2D* collider = Make(c);
        // Starts well outside, so this is an ordinary surface hit whose computed point carries the
        // rounding under test.
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, kAll);
        ASSERT_EQ(hit.collider.get(), collider) << c.what;
        // The mirrored direction leads away from the surface and the original one leads on into
        // the shape. Both are tried, since rounding can leave the point on either side.
        Vector2 reflected = Vector2::Reflect(c.direction.Normalized(), hit.normal);
        for (Vector2 onward : {reflected, c.direction})
            ExpectEveryCastStartsOn(collider, hit.point, onward, c.what);
        Destroy(&collider->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(PhysicsTest, ARayStartingJustOutsideIsNotOnTheCollider) {
    BoxCollider2D* box = Box("box", {0, 0}, {2, 2});
    // The right side is at x = 1, so this origin is 0.001 away. The margin for being "on" a
    // collider must therefore cover the 0.00005 of the cases above but stay under 0.001, or close
    // neighbours would be taken for the start.
    EXPECT_FALSE(Physics2D::Raycast({1.001f, 0}, kRight, kAll));
    EXPECT_EQ(Physics2D::OverlapPoint({1.001f, 0}, kAll), nullptr);
    RaycastHit2D in = Physics2D::Raycast({1.001f, 0}, {-1, 0}, kAll);
    EXPECT_EQ(in.collider.get(), box);
    EXPECT_NEAR(in.distance, 0.001f, kTolerance);
}

TEST_F(PhysicsTest, BoxesAreHitOnTheirOutlineNotOnBox2DsSkin) {
    Box("box", {0, 0});
    RaycastHit2D hit = Physics2D::Raycast({-5, 0.2f}, kRight, kAll);
    // The left side is at -0.5, which is 4.5 from the origin at -5. A skin thicker than kTolerance
    // around the shape would show up as a shorter distance.
    EXPECT_NEAR(hit.point.x, -0.5f, kTolerance);
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

TEST_F(PhysicsTest, LayerTwoIsSkippedEvenWhenTheMaskNamesIt) {
    Box("skipped", {2, 0}, {1, 1}, LayerMask::IgnoreRaycast);
    Box("behind", {4, 0});
    LayerMask naming = LayerMask::GetMask({"Ignore Raycast", "Tile"});
    // Sets all 32 bits directly, without going through GetMask, which drops layer 2 by itself. The
    // queries therefore have to leave that layer out whatever the mask holds.
    LayerMask bits(~0);
    for (LayerMask mask : {naming, bits}) {
        EXPECT_EQ(FirstHit({0, 0}, kRight, mask), "behind");
        EXPECT_EQ(FirstHit({2, 0}, kRight, mask), "behind") << "not even when starting inside it";
        EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, mask), nullptr);
        // Just "behind"; the skipped box is missing from the list as well.
        EXPECT_EQ(Physics2D::RaycastAll({0, 0}, kRight, mask).size(), 1u);
    }
}

TEST_F(PhysicsTest, AMaskSeesOnlyItsLayers) {
    Box("item", {2, 0}, {1, 1}, kItem);
    Box("tile", {4, 0});
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Tile"})), "tile");
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Item", "Tile"})), "item");
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Platform"})), "");
    // A default mask holds no layers, so it hits nothing; it does not mean "no filter".
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask()), "");
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, LayerMask::GetMask({"Tile"})), nullptr);
}

TEST_F(PhysicsTest, AnOriginInsideAColliderTheMaskSkipsCastsOnToTheNextOne) {
    Box("item", {0, 0}, {2, 2}, kItem);
    Box("inner tile", {0.2f, 0}, {0.5f, 0.5f});
    Box("far tile", {4, 0});
    Box("near tile", {2, 0});  // ahead of the far one, made after it: the walk meets it later
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Item"})), "item");
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Tile"})), "inner tile");
    // At x = 0.7 the origin is inside the item, which spans -1 to 1, but past the inner tile,
    // which ends at 0.45. The item is not in the mask, so it neither counts as the start nor stops
    // the ray.
    EXPECT_EQ(FirstHit({0.7f, 0}, kRight, LayerMask::GetMask({"Tile"})), "near tile");
    RaycastHit2D hit = Physics2D::Raycast({0.7f, 0}, kRight, LayerMask::GetMask({"Tile"}));
    // The near tile's left side is at 1.5, and 1.5 - 0.7 = 0.8.
    EXPECT_NEAR(hit.distance, 0.8f, kTolerance);
}

TEST_F(PhysicsTest, AMovedColliderIsSeenByTheNextCast) {
    BoxCollider2D* box = Box("box", {3, 0});
    ASSERT_EQ(FirstHit({0, 0}, kRight), "box");
    // No frame is run between the move and the casts, so queries have to pick up transform changes
    // by themselves.
    box->transform().SetPosition({0, 3, 0});
    EXPECT_EQ(FirstHit({0, 0}, kRight), "");
    EXPECT_EQ(FirstHit({0, 0}, {0, 1}), "box");
    box->transform().Translate({0, 1, 0});
    // The centre is now at y = 4 and the lower side at 3.5.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, kAll).distance, 3.5f, kTolerance);
    box->transform().SetLocalScale({1, 3, 1});
    // Scaling by 3 in y makes the half height 1.5 around the same centre, so the lower side drops
    // to 4 - 1.5 = 2.5.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, kAll).distance, 2.5f, kTolerance);
}

TEST_F(PhysicsTest, AColliderWhoseParentMovedIsSeenByTheNextCast) {
    GameObject* board = Object("board", {0, 0});
    GameObject* tile = Object("tile", {3, 0}, kTile, &board->transform());
    tile->AddComponent<BoxCollider2D>();
    ASSERT_EQ(FirstHit({0, 0}, kRight), "tile");
    // The tile's own transform is not touched here; its collider has to follow a change made
    // further up the tree.
    board->transform().SetPosition({0, -1.34f, 0});  // the board moves a row down
    EXPECT_EQ(FirstHit({0, 0}, kRight), "");
    EXPECT_EQ(FirstHit({0, -1.34f}, kRight), "tile");
    board->transform().SetAngle(90);  // swings the tile to (0, 3 - 1.34)
    EXPECT_EQ(FirstHit({0, -1.34f}, kRight), "");
    // The tile's centre is at y = 3 - 1.34 = 1.66 and its lower side at 1.16, which is 2.5 above
    // the origin at -1.34.
    EXPECT_NEAR(Physics2D::Raycast({0, -1.34f}, {0, 1}, kAll).distance, 2.5f, kTolerance);
}

TEST_F(PhysicsTest, ALayerChangeIsSeenByTheNextCast) {
    // How a ball's cast skips the tile it is leaving: layer 2 for one cast, then back.
    BoxCollider2D* left = Box("left", {2, 0});
    Box("beyond", {4, 0});
    ASSERT_EQ(FirstHit({0, 0}, kRight), "left");
    // The layer is set on the object, not on the collider, and must reach the collider without a
    // frame in between.
    left->gameObject().SetLayer(LayerMask::IgnoreRaycast);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "beyond");
    left->gameObject().SetLayer(kTile);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "left");
    left->gameObject().SetLayer(kItem);
    // Back on a visible layer, but one that this mask leaves out, so the cast passes through.
    EXPECT_EQ(FirstHit({0, 0}, kRight, LayerMask::GetMask({"Tile"})), "beyond");
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    GameObject* board = Object("board", {0, 0});
    GameObject* tile = Object("tile", {3, 0}, kTile, &board->transform());
    BoxCollider2D* box = tile->AddComponent<BoxCollider2D>();
    Box("beyond", {6, 0});

    tile->SetActive(false);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "beyond");
    tile->SetActive(true);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "tile");
    // The tile itself stays active; an inactive parent is enough to take its collider out of the
    // queries.
    board->SetActive(false);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "beyond");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, kAll), nullptr);
    board->SetActive(true);
    // Switches off the component alone, while its object stays active.
    box->SetEnabled(false);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "beyond");
    box->SetEnabled(true);
    // Kept across the Destroy below to show that a hit does not hold on to a stale pointer: its
    // collider then reads null, and the hit turns false.
    RaycastHit2D kept = Physics2D::Raycast({0, 0}, kRight, kAll);
    ASSERT_EQ(kept.collider.get(), box);

    Destroy(tile);
    engine.RunFrames(1);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "beyond");
    EXPECT_FALSE(kept) << "a kept hit reads empty once its collider is gone";
    EXPECT_EQ(kept.transform(), nullptr);
}

TEST_F(PhysicsTest, AColliderMovedWhileInactiveIsSeenWhereItIsOnceActive) {
    BoxCollider2D* box = Box("box", {3, 0});
    ASSERT_EQ(FirstHit({0, 0}, kRight), "box");
    box->gameObject().SetActive(false);
    // The move happens while the collider is out of play and no cast runs before it returns, so
    // activation has to bring the new position along, not the one from the first cast.
    box->transform().SetPosition({0, 3, 0});
    box->gameObject().SetActive(true);
    EXPECT_EQ(FirstHit({0, 0}, kRight), "");
    EXPECT_EQ(FirstHit({0, 0}, {0, 1}), "box");
}

TEST_F(PhysicsTest, TurnedAndScaledBoxes) {
    struct Case {
        const char* what;
        float angle;
        Vector2 scale, parentScale, offset;
        Vector2 origin, direction;
        Vector2 point, normal;
    };
    // Half the diagonal of a unit box, about 0.707: how far its corners reach once it is turned by
    // 45 degrees.
    const float h = std::sqrt(0.5f);
    // For "turned 45", the upper left side runs from (-h, 0) to (0, h), so at y = 0.2 the ray
    // meets x = 0.2 - h, about -0.507. For "offset under a scaled parent", the offset 0.5 doubles
    // to 1 and the half width to 1, so the left side is at 0. A mirrored box, scaled by -2, must
    // still have normals that point outward.
    const Case cases[] = {
        {"turned 45", 45, {1, 1}, {1, 1}, {0, 0}, {-5, 0.2f}, kRight, {0.2f - h, 0.2f}, {-h, h}},
        {"turned -45, from below",
         -45,
         {1, 1},
         {1, 1},
         {0, 0},
         {0.1f, -5},
         {0, 1},
         {0.1f, 0.1f - h},
         {h, -h}},
        {"wide and flat, from below",
         0,
         {2, 0.5f},
         {1, 1},
         {0, 0},
         {0.7f, -5},
         {0, 1},
         {0.7f, -0.25f},
         {0, -1}},
        {"wide and flat, from the left",
         0,
         {2, 0.5f},
         {1, 1},
         {0, 0},
         {-5, 0.1f},
         kRight,
         {-1, 0.1f},
         {-1, 0}},
        {"wide and flat, turned 90",
         90,
         {2, 0.5f},
         {1, 1},
         {0, 0},
         {-5, 0.7f},
         kRight,
         {-0.25f, 0.7f},
         {-1, 0}},
        {"mirrored", 0, {-2, 1}, {1, 1}, {0, 0}, {-5, 0}, kRight, {-1, 0}, {-1, 0}},
        {"scaled parent", 0, {1, 1}, {2, 2}, {0, 0}, {-5, 0.9f}, kRight, {-1, 0.9f}, {-1, 0}},
        {"offset under a scaled parent",
         0,
         {1, 1},
         {2, 2},
         {0.5f, 0},
         {-5, 0.9f},
         kRight,
         {0, 0.9f},
         {-1, 0}},
        {"offset, turned 90", 90, {1, 1}, {1, 1}, {1, 0}, {-5, 1}, kRight, {-0.5f, 1}, {-1, 0}},
    };
    for (const Case& c : cases) {
        GameObject* parent = Object("parent", {0, 0});
        parent->transform().SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
        GameObject* object = Object(c.what, {0, 0}, kTile, &parent->transform());
        object->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        object->transform().SetAngle(c.angle);
        // Size is left at its default of 1 by 1; the expected points rely on that.
        object->AddComponent<BoxCollider2D>()->SetOffset(c.offset);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, kAll);
        ASSERT_TRUE(hit) << c.what;
        ExpectNear(hit.point, c.point, std::string(c.what) + ": point");
        ExpectNear(hit.normal, c.normal, std::string(c.what) + ": normal");
        EXPECT_NEAR(hit.distance, Vector2::Distance(c.origin, c.point), kTolerance) << c.what;
        // Destroying the parent takes the case's box with it, so the next ray cannot meet a
        // leftover.
        Destroy(parent);
        engine.RunFrames(1);
    }
}

TEST_F(PhysicsTest, ShapeChangesAreSeenByTheNextCast) {
    BoxCollider2D* box = Box("box", {3, 0});
    CircleCollider2D* circle = Circle("circle", {0, 3}, 0.5f);
    auto* polygon = Object("polygon", {-3, 0})->AddComponent<PolygonCollider2D>();
    // Points are relative to the object at x = -3, so the tip at (1, 0) is at -2 in the world and
    // 2 from the origin.
    polygon->SetPoints({{0, -1}, {1, 0}, {0, 1}});
    ASSERT_NEAR(Physics2D::Raycast({0, 0}, kRight, kAll).distance, 2.5f, kTolerance);
    ASSERT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, kAll).distance, 2.5f, kTolerance);
    ASSERT_NEAR(Physics2D::Raycast({0, 0}, {-1, 0}, kAll).distance, 2.0f, kTolerance);

    // Three shapes change at once and are read by casts in three directions: the box's left side
    // moves to 3 - 1.5 = 1.5, the circle's lower side to 3 - 1 = 2, and the polygon's tip to -3 +
    // 2.5 = -0.5.
    box->SetSize({3, 1});
    circle->SetRadius(1);
    polygon->SetPoints({{0, -1}, {2.5f, 0}, {0, 1}});
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, kRight, kAll).distance, 1.5f, kTolerance);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, kAll).distance, 2.0f, kTolerance);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {-1, 0}, kAll).distance, 0.5f, kTolerance);

    // Offsets shift the shapes without moving their objects: the box is centred at x = 4, with its
    // side at 2.5, and the circle at y = 2, with its lower side at 1.
    box->SetOffset({1, 0});
    circle->SetOffset({0, -1});
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, kRight, kAll).distance, 2.5f, kTolerance);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, kAll).distance, 1.0f, kTolerance);
}

TEST_F(PhysicsTest, APolygonIsHitOnItsSlantedSide) {
    auto* triangle = Object("triangle", {0, 0})->AddComponent<PolygonCollider2D>();
    triangle->SetPoints({{-1, -1}, {1, -1}, {-1, 1}});
    RaycastHit2D hit = Physics2D::Raycast({2, 2}, {-1, -1}, kAll);
    ASSERT_EQ(hit.collider.get(), triangle);
    // The long side lies on the line x + y = 0, which the diagonal ray from (2, 2) meets at the
    // origin. A test against the bounding square would have stopped at (1, 1).
    ExpectNear(hit.point, {0, 0}, "point");
    ExpectNear(hit.normal, {std::sqrt(0.5f), std::sqrt(0.5f)}, "normal");
}

TEST_F(PhysicsTest, APolygonBox2DCannotTakeHitsNothingAndSaysSo) {
    // In order: no points, too few, three on one line, three of which two merge, and nine, one
    // more than the eight corners a Box2D polygon can have by default.
    const std::vector<Vector2> bad[] = {
        {},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 0}, {0.001f, 0.001f}},  // Box2D welds the last onto the first
        {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}, {-1, 1}, {-0.5f, 0.2f}},
    };
    for (const std::vector<Vector2>& points : bad) {
        std::vector<std::string> logged;
        Log::Sink previous =
            Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
        auto* polygon = Object("polygon", {0, 0})->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(points);
        // (0.5, 0) lies on the edge from (0, 0) to (1, 0) that the last four lists share or touch,
        // so a shape built from part of the points would be found here or by the ray below.
        EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, kAll), nullptr) << points.size() << " points";
        EXPECT_FALSE(Physics2D::Raycast({0.5f, -5}, {0, 1}, kAll));
        Log::SetSink(previous);
        // Two queries ran on the bad shape, yet there is one line: the complaint belongs to the
        // points, not to each cast.
        EXPECT_EQ(logged.size(), 1u) << points.size() << " points";
        Destroy(&polygon->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(PhysicsTest, TiesGoToTheEarlierCreatedCollider) {
    BoxCollider2D* first = Box("first", {3, 0});
    BoxCollider2D* second = Box("second", {5, 0});
    second->transform().SetPosition({3, 0, 0});  // moved onto the first: a different place in Box2D's tree
    // The second pass repeats the checks after the first box has been set to its place again, so
    // neither the latest move nor the order of the tree may decide a tie.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Physics2D::Raycast({0, 0}, kRight, kAll).collider.get(), first);
        EXPECT_EQ(Physics2D::Raycast({3, 0}, kRight, kAll).collider.get(), first);
        EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, kAll), first);
        std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, kRight, kAll);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].collider.get(), first);
        EXPECT_EQ(all[1].collider.get(), second);
        first->transform().SetPosition({3, 0, 0});  // again after the first moved in place
    }
}

TEST_F(PhysicsTest, ADistanceLimitedCastStopsShort) {
    Box("box", {3, 0});
    // The box begins at 2.5, so a length of 2.4 falls short and 2.6 reaches it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, kRight, 2.4f, kAll));
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, kRight, 2.6f, kAll).distance, 2.5f, kTolerance);
    EXPECT_TRUE(Physics2D::Raycast({3, 0}, kRight, 0.05f, kAll)) << "starting inside needs no length";
    // A zero length from outside reaches nothing, while the line above shows that an origin inside
    // is a hit whatever the length.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, kRight, 0, kAll));
}

TEST_F(PhysicsTest, AZeroDirectionTestsOnlyTheOrigin) {
    // The hammer's question: which collider lies under this point?
    BoxCollider2D* box = Box("box", {3, 0});
    RaycastHit2D under = Physics2D::Raycast({3.2f, 0.1f}, {0, 0}, kAll);
    EXPECT_EQ(under.collider.get(), box);
    EXPECT_EQ(under.point, (Vector2{3.2f, 0.1f}));
    // With no direction there is nothing to reverse, so the normal stays zero, unlike other casts
    // that start on a collider.
    EXPECT_EQ(under.normal, Vector2{});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, kAll));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}, kAll).empty());
}

TEST_F(PhysicsTest, CastsThatFloatsCannotMakeHitNothing) {
    Box("box", {3, 0});
    const float nan = std::nanf("");
    // NaN in the origin, the direction or the length, and a negative length, give an empty result
    // instead of reaching Box2D as a ray.
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, kRight, kAll));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}, kAll));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, kRight, nan, kAll));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, kRight, -1, kAll));
    // Neighbouring floats near 1e30 are about 7.6e22 apart, so adding an ordinary ray length
    // leaves the end equal to the start.
    EXPECT_FALSE(Physics2D::Raycast({1e30f, 0}, kRight, kAll)) << "too far out for its end to differ";
    EXPECT_TRUE(Physics2D::RaycastAll({1e30f, 0}, {-1, 0}, kAll).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({nan, nan}, kAll), nullptr);
}
