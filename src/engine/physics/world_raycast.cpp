// Ray casts against the solids of the world.

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/world_impl.hpp"

namespace greenlight {

using physics::detail::ColliderEntry;
using physics::detail::fromBt;
using physics::detail::toBt;

namespace {

// Rays longer than this (units) are cut to it; "infinite" rays are common in scenes.
constexpr float kLongestRay = 1e5f;

struct ClosestSolidOnLayers : btCollisionWorld::ClosestRayResultCallback {
    ClosestSolidOnLayers(const btVector3& from, const btVector3& to, LayerMask mask)
        : ClosestRayResultCallback(from, to), layers(mask) {
        // Bullet's default ray-versus-convex test gives rough normals on boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && object->hasContactResponse();  // trigger volumes let rays through
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet names the child it hit in the triangle index.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* c = physics::detail::colliderAt(*result.m_collisionObject, child);
        if (!c || c->removed || c->trigger || !(layers & layerBit(c->component->object().layer())))
            return m_closestHitFraction;  // not this one: keep looking
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerMask layers;
    ColliderEntry* hitCollider = nullptr;
};

// Where a ray from `from` to `to` (box space) first enters a box of half extents
// `half`, as a share of its length, with the face's normal; none for a ray that starts
// inside the box or leaves it from its face (it sees past the solid it leaves) or
// misses it. A ray that starts on a face and goes in meets it at once.
bool enterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
              btVector3& normal) {
    const btVector3 along = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) {
            if (btFabs(from[axis]) > half[axis]) return false;  // beside the slab all the way
            continue;
        }
        btScalar near = (-half[axis] - from[axis]) / along[axis];
        btScalar far = (half[axis] - from[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
    }
    if (enterAxis < 0 || enter < 0 || enter > leave || enter > 1) return false;
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = along[enterAxis] > 0 ? -1 : 1;
    return true;
}

// Hands a hit on one child of a compound to the ray's result as that child's.
struct ChildResult : btCollisionWorld::RayResultCallback {
    ChildResult(btCollisionWorld::RayResultCallback& parent, int child) : parent(parent), child(child) {
        m_closestHitFraction = parent.m_closestHitFraction;
        m_flags = parent.m_flags;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        result.m_localShapeInfo = &info;
        m_closestHitFraction = parent.addSingleResult(result, normalInWorldSpace);
        return m_closestHitFraction;
    }

    btCollisionWorld::RayResultCallback& parent;
    int child;
};

// Walks Bullet's broad phase along the ray and tests what it meets: boxes (most of a
// level's solids, and the children of most bodies) exactly, here, where Bullet's convex
// cast would iterate its way to them, and every other shape with Bullet's own test.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        fromAt.setIdentity();
        fromAt.setOrigin(from);
        toAt.setIdentity();
        toAt.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;  // nothing can be nearer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(object->getBroadphaseHandle()))
            test(*object, object->getCollisionShape(), object->getWorldTransform(), result);
        return true;
    }

    void test(btCollisionObject& object, const btCollisionShape* shape, const btTransform& at,
              btCollisionWorld::RayResultCallback& into) {
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                ChildResult childResult(into, i);
                test(object, compound->getChildShape(i), at * compound->getChildTransform(i), childResult);
            }
            return;
        }
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(fromAt, toAt, &object, shape, at, into);
            return;
        }
        const btTransform toBox = at.inverse();
        btScalar fraction;
        btVector3 normal;
        const auto* box = static_cast<const btBoxShape*>(shape);
        if (!enterBox(toBox * from, toBox * to, box->getHalfExtentsWithMargin(), fraction, normal)) return;
        if (fraction >= into.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult hit(&object, nullptr, at.getBasis() * normal, fraction);
        into.addSingleResult(hit, true);
    }

    btVector3 from, to;
    btTransform fromAt, toAt;
    btCollisionWorld::RayResultCallback& result;
};

}  // namespace

bool PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                                 LayerMask layerMask) {
    syncStructure();
    Vec3 unit = direction.normalized();
    float length = std::min(maxDistance, kLongestRay);
    if (!origin.isFinite() || !unit.isFinite() || unit == Vec3::zero() || !(length > 0)) return false;

    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + unit * length);
    ClosestSolidOnLayers callback(from, to, layerMask);
    RayWalk walk(from, to, callback);
    world->getBroadphase()->rayTest(from, to, walk);
    if (!callback.hasHit() || !callback.hitCollider) return false;

    ColliderEntry& c = *callback.hitCollider;
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = fromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = c.component;
    hit.rigidBody = c.owner ? c.owner->component : nullptr;
    hit.object = &c.component->object();
    return true;
}

}  // namespace greenlight
