#pragma once

// Inside the physics folder only: includes Bullet. Our math and Bullet's use the same
// numbers for the same vectors and rotations, so conversion is a copy.

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight::physics::detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }
inline Pose fromBt(const btTransform& t) { return {fromBt(t.getOrigin()), fromBt(t.getRotation())}; }

}  // namespace greenlight::physics::detail
