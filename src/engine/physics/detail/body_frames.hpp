#pragma once

// Inside the physics folder only: frames that depend on where a body's centre of mass
// is. Moving the centre of mass moves the Bullet body's frame, the compound's children
// and the joints' frames together, so that nothing moves in the world.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/world_entries.hpp"

namespace greenlight::physics::detail {

// The centre-of-mass frame the body's settings ask for: the solids' own, or the
// principal axes of the solids about a centre the game chose.
btTransform wantedComFrame(const BodyEntry& body);

// Puts the compound's children where their colliders are, seen from the body's
// centre-of-mass frame.
void placeCompoundChildren(BodyEntry& body);

// Moves the centre of mass to `comFrame` (object space) keeping the object's pose and
// every material point's velocity. Built bodies only.
void shiftCenterOfMass(BodyEntry& body, const btTransform& comFrame);

// Bullet's joint frames from the frames in object space and the bodies' centres.
void updateJointFrames(JointEntry& joint);

}  // namespace greenlight::physics::detail
