#pragma once

// Inside the physics folder only: a joint's settings as Bullet takes them.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/world_entries.hpp"

namespace greenlight::physics::detail {

JointFrameSettings frameSettingsOf(const ConfigurableJoint& joint);
JointAxisSettings axisSettingsOf(const ConfigurableJoint& joint);

// The joint's axes as columns: x along `axis`, y along `secondaryAxis` made square to
// x, z = x × y. Degenerate input falls back to any square frame.
btMatrix3x3 jointBasis(Vec3 axis, Vec3 secondaryAxis);

// Limits, bounces and drives of a built joint, from its component's fields.
void applyAxisSettings(JointEntry& joint);

}  // namespace greenlight::physics::detail
