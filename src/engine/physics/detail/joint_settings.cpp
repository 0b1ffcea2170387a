#include "engine/physics/detail/joint_settings.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::physics::detail {
namespace {

// Bullet's middle rotation axis (y, with x-y-z order) cannot reach ±90 degrees.
constexpr float kMaxAngularYLimit = 89.0f;
// The share of a stop's overshoot put right in each step. At Bullet's default, a fifth,
// a pedestrian thrown by a car at top speed landed with a limb two to four units from
// its torso for a dozen frames; at four fifths the joints hold (a full correction did
// worse again).
constexpr float kStopErp = 0.8f;

void setAxisLimit(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float lo, float hi,
                  float bounce) {
    switch (motion) {
        case JointMotion::Locked:
            c.setLimit(axis, 0, 0);
            break;
        case JointMotion::Limited:
            c.setLimit(axis, lo, hi);
            break;
        case JointMotion::Free:
            c.setLimit(axis, 1, -1);
            break;  // a low above the high frees the axis
    }
    c.setBounce(axis, std::clamp(bounce, 0.0f, 1.0f));
    c.setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
}

}  // namespace

JointFrameSettings frameSettingsOf(const ConfigurableJoint& joint) {
    return {joint.connectedBody.get(), joint.anchor,
            joint.connectedAnchor,     joint.axis,
            joint.secondaryAxis,       joint.autoConfigureConnectedAnchor};
}

JointAxisSettings axisSettingsOf(const ConfigurableJoint& joint) {
    JointAxisSettings s;
    s.motion = {joint.xMotion,        joint.yMotion,        joint.zMotion,
                joint.angularXMotion, joint.angularYMotion, joint.angularZMotion};
    s.linearLimit = joint.linearLimit;
    s.lowAngularXLimit = joint.lowAngularXLimit;
    s.highAngularXLimit = joint.highAngularXLimit;
    s.angularYLimit = joint.angularYLimit;
    s.angularZLimit = joint.angularZLimit;
    s.drive = {joint.xDrive, joint.yDrive, joint.zDrive};
    s.targetPosition = joint.targetPosition;
    return s;
}

btMatrix3x3 jointBasis(Vec3 axis, Vec3 secondaryAxis) {
    Vec3 x = axis.normalized();
    if (x == Vec3::zero()) x = Vec3::right();
    Vec3 y = projectOnPlane(secondaryAxis, x).normalized();
    if (y == Vec3::zero())
        y = projectOnPlane(std::fabs(x.y) < 0.9f ? Vec3::up() : Vec3::forward(), x).normalized();
    Vec3 z = cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void applyAxisSettings(JointEntry& joint) {
    btGeneric6DofSpring2Constraint& c = *joint.constraint;
    const JointAxisSettings& s = joint.axisSettings = axisSettingsOf(*joint.component);

    float linear = std::fabs(s.linearLimit.limit);
    for (int i = 0; i < 3; ++i) {
        setAxisLimit(c, i, s.motion[i], -linear, linear, s.linearLimit.bounciness);
        const JointDrive& drive = s.drive[i];
        bool on = drive.positionSpring > 0 || drive.positionDamper > 0;
        c.enableSpring(i, on);
        if (!on) continue;
        // Without limitIfNeeded = false Bullet quietly weakens a stiff spring, and a
        // wheel spring then rests on its stop instead of carrying the body. The damper
        // keeps Bullet's cap: beyond mass/dt it would reverse the motion in each step
        // and blow up; at the cap it stops the motion in one step.
        c.setStiffness(i, drive.positionSpring, false);
        c.setDamping(i, drive.positionDamper, true);
        c.setEquilibriumPoint(i, s.targetPosition[i]);
    }

    float y = std::min(std::fabs(s.angularYLimit.limit), kMaxAngularYLimit) * kDegToRad;
    float z = std::fabs(s.angularZLimit.limit) * kDegToRad;
    setAxisLimit(c, 3, s.motion[3], s.lowAngularXLimit.limit * kDegToRad,
                 s.highAngularXLimit.limit * kDegToRad, s.highAngularXLimit.bounciness);
    setAxisLimit(c, 4, s.motion[4], -y, y, s.angularYLimit.bounciness);
    setAxisLimit(c, 5, s.motion[5], -z, z, s.angularZLimit.bounciness);

    joint.a->body->activate();
    if (joint.b) joint.b->body->activate();
}

}  // namespace greenlight::physics::detail
