#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

// A point this close to an outline counts as on it: a ray's hit point lands a few float steps to
// either side of the surface, and the next cast from there must still start on that collider.
constexpr float kOnOutline = 1e-4f;
// Box2D's broad-phase lists every proxy it creates or moves until a step pairs them up; we never
// simulate, so past this many a zero-time step empties the list, which otherwise grows without end
// and is scanned each time a fixture goes.
constexpr int kMovesBeforeFlush = 512;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Sees(LayerMask mask, const Collider2D& collider) {
    return mask.Contains(collider.gameObject().layer());
}

// Ties go to the earlier-created collider, so results never depend on the order of Box2D's tree.
bool CreatedBefore(const Collider2D* a, const Collider2D* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

// The segment Box2D casts along. Not castable for a zero direction or length, nor when floats cannot
// tell its ends apart (Box2D asserts on such a segment).
struct Segment {
    Segment(Vector2 origin, Vector2 unit, float wanted)
        : length(std::min(wanted, PhysicsWorld::maxCastLength)),
          from(ToB2(origin)),
          to(ToB2(origin + unit * length)) {}
    bool Castable() const { return length > 0 && (to - from).LengthSquared() > 0; }

    float length;
    b2Vec2 from, to;
};

RaycastHit2D MakeHit(Collider2D& collider, Vector2 point, Vector2 normal, float distance) {
    RaycastHit2D hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.fraction = distance;
    hit.centroid = point;
    hit.collider = &collider;
    return hit;
}

// Box2D asserts on points it cannot hull: it needs 3 to 8 that its welding keeps, spanning an area.
bool CanHull(const std::vector<Vector2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    constexpr float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> kept;
    for (Vector2 p : points)
        if (std::none_of(kept.begin(), kept.end(),
                         [p](Vector2 k) { return (p - k).SqrMagnitude() < weld * weld; }))
            kept.push_back(p);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = i + 1; j < kept.size(); ++j)
            for (std::size_t k = j + 1; k < kept.size(); ++k) {
                Vector2 a = kept[j] - kept[i], b = kept[k] - kept[i];
                if (std::fabs(a.x * b.y - a.y * b.x) > 2 * b2_linearSlop * b2_linearSlop) return true;
            }
    return false;
}

void AddFixture(b2Body& body, const ColliderShape& shape, Collider2D& owner) {
    b2FixtureDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    b2PolygonShape polygon;
    b2CircleShape circle;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            polygon.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.center), 0);
            def.shape = &polygon;
            break;
        case ColliderShape::Kind::Circle:
            circle.m_p = ToB2(shape.center);
            circle.m_radius = shape.radius;
            def.shape = &circle;
            break;
        case ColliderShape::Kind::Polygon: {
            if (!CanHull(shape.points)) {
                Log::Error("the polygon collider of \"" + owner.gameObject().name +
                           "\" needs 3 to 8 distinct points around an area; it hits nothing");
                return;
            }
            std::array<b2Vec2, b2_maxPolygonVertices> vertices;
            std::transform(shape.points.begin(), shape.points.end(), vertices.begin(), ToB2);
            polygon.Set(vertices.data(), static_cast<int32>(shape.points.size()));
            def.shape = &polygon;
            break;
        }
    }
    body.CreateFixture(&def);
}

// Inside or on the outline (within kOnOutline). A polygon's outline is its core, without Box2D's skin,
// the same surface its ray casts hit.
bool OnOrInside(const b2Fixture& fixture, const b2Vec2& point) {
    if (fixture.TestPoint(point)) return true;
    b2DistanceInput input;
    input.proxyA.Set(fixture.GetShape(), 0);
    input.proxyB.Set(&point, 1, 0);
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    float radius = fixture.GetType() == b2Shape::e_circle ? fixture.GetShape()->m_radius : 0;
    return output.distance - radius <= kOnOutline;
}

// Collects the colliders in the mask that the point lies in or on.
class ContainingQuery : public b2QueryCallback {
public:
    ContainingQuery(const b2Vec2& point, const b2AABB& box, LayerMask mask, std::vector<Collider2D*>& out)
        : point_(point), box_(box), mask_(mask), out_(out) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (Sees(mask_, *collider) && b2TestOverlap(fixture->GetAABB(0), box_) &&
            OnOrInside(*fixture, point_))
            out_.push_back(collider);
        return true;
    }

private:
    b2Vec2 point_;
    b2AABB box_;
    LayerMask mask_;
    std::vector<Collider2D*>& out_;
};

// Keeps the nearest hit in the mask, clipping the ray to it; Box2D reports fixtures in any order.
class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(LayerMask mask) : mask_(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!Sees(mask_, *collider)) return -1;
        if (!best || fraction < bestFraction || (fraction == bestFraction && CreatedBefore(collider, best))) {
            best = collider;
            bestFraction = fraction;
            bestPoint = point;
            bestNormal = normal;
        }
        return bestFraction;
    }

    Collider2D* best = nullptr;
    float bestFraction = 1;
    b2Vec2 bestPoint, bestNormal;

private:
    LayerMask mask_;
};

// One walk of the broad-phase tree for a nearest-hit cast that also finds the colliders holding its origin:
// every fixture that can hold the origin lies on the ray's path, so the walk visits it anyway, and the
// separate point query a cast would need before it is spared.
class NearestFromOrigin {
public:
    NearestFromOrigin(const b2BroadPhase& tree, const b2Vec2& origin, LayerMask mask)
        : nearest(mask), tree_(tree), origin_(origin), mask_(mask) {
        box_.lowerBound = origin - b2Vec2(kOnOutline, kOnOutline);
        box_.upperBound = origin + b2Vec2(kOnOutline, kOnOutline);
    }

    // Called by the tree for each fixture whose box the ray crosses, as b2World::RayCast's own walk is.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(tree_.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider2D* collider = ColliderOf(fixture);
        if (!Sees(mask_, *collider)) return -1;
        if (b2TestOverlap(fixture->GetAABB(proxy->childIndex), box_) && OnOrInside(*fixture, origin_) &&
            (!holding || CreatedBefore(collider, holding)))
            holding = collider;
        if (holding) return kKeepWalking;  // a collider holds the origin: the rest can only be another one
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
        // A zero would end the walk before every fixture holding the origin is seen.
        return std::max(nearest.ReportFixture(fixture, point, output.normal, output.fraction), kKeepWalking);
    }

    Collider2D* holding = nullptr;  // the earliest-created collider holding the origin
    NearestHit nearest;

private:
    // The shortest clip the tree accepts: it shrinks the ray to its origin without ending the walk.
    static constexpr float kKeepWalking = std::numeric_limits<float>::min();

    const b2BroadPhase& tree_;
    b2Vec2 origin_;
    b2AABB box_;
    LayerMask mask_;
};

// Keeps every hit in the mask but those the point test already reported at the origin.
class EveryHit : public b2RayCastCallback {
public:
    struct Found {
        Collider2D* collider;
        b2Vec2 point, normal;
        float fraction;
    };

    EveryHit(LayerMask mask, const std::vector<Collider2D*>& atOrigin) : mask_(mask), atOrigin_(atOrigin) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!Sees(mask_, *collider) ||
            std::find(atOrigin_.begin(), atOrigin_.end(), collider) != atOrigin_.end())
            return -1;
        found.push_back({collider, point, normal, fraction});
        return 1;
    }

    std::vector<Found> found;

private:
    LayerMask mask_;
    const std::vector<Collider2D*>& atOrigin_;
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;  // made when the collider is first synced
    };

    b2World world{b2Vec2(0, 0)};
    b2Body* flushBody = nullptr;  // has no fixture; re-enabling it tells the next step to pair proxies
    std::vector<Slot> slots;      // by Collider2D::bodySlot_
    std::vector<int> freeSlots;
    std::vector<Collider2D*> dirty;
    std::vector<Collider2D*> containing;  // the point test's result, kept to spare an allocation a query
    int movesSinceFlush = 0;

    Impl() {
        b2BodyDef def;
        flushBody = world.CreateBody(&def);
    }

    void SyncDirty() {
        if (dirty.empty()) return;
        for (Collider2D* collider : dirty) Sync(*collider);
        dirty.clear();
        if (movesSinceFlush >= kMovesBeforeFlush) Flush();
    }

    void Sync(Collider2D& c) {
        c.queued_ = false;
        const Transform& t = c.transform();
        Vector3 p = t.position(), s = t.lossyScale();
        Vector2 scale{s.x, s.y};
        b2Vec2 position(p.x, p.y);
        float angle = t.angle() * Mathf::Deg2Rad;
        bool reshape = c.shapeDirty_ || !(scale == c.builtScale_);
        b2Body*& body = slots[c.bodySlot_].body;
        if (reshape && body && body->GetFixtureList()) body->DestroyFixture(body->GetFixtureList());
        if (body) {
            body->SetTransform(position, angle);
        } else {
            b2BodyDef def;
            def.position = position;
            def.angle = angle;
            body = world.CreateBody(&def);
        }
        if (reshape) {
            AddFixture(*body, c.Shape(scale), c);
            c.shapeDirty_ = false;
            c.builtScale_ = scale;
        }
        ++movesSinceFlush;
    }

    void Flush() {
        flushBody->SetEnabled(false);
        flushBody->SetEnabled(true);
        world.Step(0, 0, 0);
        movesSinceFlush = 0;
    }

    // The colliders in the mask that contain the point, earliest created first.
    const std::vector<Collider2D*>& Containing(const b2Vec2& point, LayerMask mask) {
        containing.clear();
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return containing;  // Box2D finds NaN in everything
        b2AABB box;
        box.lowerBound = point - b2Vec2(kOnOutline, kOnOutline);
        box.upperBound = point + b2Vec2(kOnOutline, kOnOutline);
        ContainingQuery query(point, box, mask, containing);
        world.QueryAABB(&query, box);
        std::sort(containing.begin(), containing.end(), CreatedBefore);
        return containing;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    for (const Impl::Slot& slot : impl_->slots)
        if (slot.collider) slot.collider->world_ = nullptr;
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    ENGINE_ASSERT(current, "an Engine owns the physics world; create one first");
    return *current;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float length, LayerMask mask) {
    impl_->SyncDirty();
    Vector2 unit = direction.Normalized();
    Segment segment(origin, unit, length);
    if (!segment.Castable()) {
        const std::vector<Collider2D*>& inside = impl_->Containing(ToB2(origin), mask);
        return inside.empty() ? RaycastHit2D{} : MakeHit(*inside.front(), origin, -unit, 0);
    }
    NearestFromOrigin cast(impl_->world.GetContactManager().m_broadPhase, segment.from, mask);
    b2RayCastInput input;
    input.p1 = segment.from;
    input.p2 = segment.to;
    input.maxFraction = 1;
    impl_->world.GetContactManager().m_broadPhase.RayCast(&cast, input);
    if (cast.holding) return MakeHit(*cast.holding, origin, -unit, 0);
    const NearestHit& nearest = cast.nearest;
    if (!nearest.best) return {};
    return MakeHit(*nearest.best, FromB2(nearest.bestPoint), FromB2(nearest.bestNormal),
                   nearest.bestFraction * segment.length);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float length,
                                                   LayerMask mask) {
    impl_->SyncDirty();
    Vector2 unit = direction.Normalized();
    const std::vector<Collider2D*>& inside = impl_->Containing(ToB2(origin), mask);
    std::vector<RaycastHit2D> hits;
    for (Collider2D* collider : inside) hits.push_back(MakeHit(*collider, origin, -unit, 0));
    Segment segment(origin, unit, length);
    if (!segment.Castable()) return hits;
    EveryHit every(mask, inside);
    impl_->world.RayCast(&every, segment.from, segment.to);
    std::sort(every.found.begin(), every.found.end(), [](const EveryHit::Found& a, const EveryHit::Found& b) {
        return a.fraction < b.fraction || (a.fraction == b.fraction && CreatedBefore(a.collider, b.collider));
    });
    for (const EveryHit::Found& f : every.found)
        hits.push_back(MakeHit(*f.collider, FromB2(f.point), FromB2(f.normal), f.fraction * segment.length));
    return hits;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) {
    impl_->SyncDirty();
    const std::vector<Collider2D*>& inside = impl_->Containing(ToB2(point), mask);
    return inside.empty() ? nullptr : inside.front();
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.world_) return;
    Impl& w = *impl_;
    if (w.freeSlots.empty()) {
        w.freeSlots.push_back(static_cast<int>(w.slots.size()));
        w.slots.emplace_back();
    }
    collider.bodySlot_ = w.freeSlots.back();
    w.freeSlots.pop_back();
    w.slots[collider.bodySlot_].collider = &collider;
    collider.world_ = this;
    collider.shapeDirty_ = true;
    MarkDirty(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    Impl& w = *impl_;
    if (collider.queued_) std::erase(w.dirty, &collider);
    Impl::Slot& slot = w.slots[collider.bodySlot_];
    if (slot.body) w.world.DestroyBody(slot.body);
    slot = {};
    w.freeSlots.push_back(collider.bodySlot_);
    collider.world_ = nullptr;
    collider.bodySlot_ = -1;
    collider.queued_ = false;
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    if (collider.queued_) return;
    collider.queued_ = true;
    impl_->dirty.push_back(&collider);
}

}  // namespace engine
