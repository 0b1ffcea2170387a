// Ray casts against the solids of the world.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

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
    world->rayTest(from, to, callback);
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
