#pragma once

// A joint between the rigid body on this object and a connected body (or the world),
// with each of its six axes locked, limited or free, and a spring-damper drive on each
// linear axis.
//
// The joint's axes: x along `axis`, y along `secondaryAxis` (made square to x), z their
// cross product, all in this object's local space; they turn with this body. Positions
// along them are those of the connected anchor relative to this body's anchor. Settings
// are plain fields, picked up at the next physics step. The two bodies never collide
// with each other.

#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class RigidBody;
namespace physics::detail {
struct JointEntry;
struct Internals;
}  // namespace physics::detail

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

template <>
struct EnumNames<JointMotion> {
    static constexpr std::array<std::pair<JointMotion, std::string_view>, 3> values{
        {{JointMotion::Locked, "Locked"}, {JointMotion::Limited, "Limited"}, {JointMotion::Free, "Free"}}};
};

// A limit of a limited axis. Scenes write {"limit": 0.2, "bounciness": 0, "contactDistance": 0}.
struct SoftJointLimit {
    float limit = 0.0f;            // units for the linear limit, degrees for angular ones
    float bounciness = 0.0f;       // 0..1, how much speed a body keeps when it hits the stop
    float contactDistance = 0.0f;  // kept for scenes; the solver engages the stop at the limit itself

    constexpr bool operator==(const SoftJointLimit&) const = default;
    template <class Fields>
    static void reflect(Fields& f) {
        f.field("limit", &SoftJointLimit::limit)
            .field("bounciness", &SoftJointLimit::bounciness)
            .field("contactDistance", &SoftJointLimit::contactDistance);
    }
};

// A spring-damper that pulls a linear axis toward `targetPosition`: force =
// positionSpring × (target − position) − positionDamper × speed along the axis.
// Scenes write {"positionSpring": 30000, "positionDamper": 200, "maximumForce": 1e30}.
struct JointDrive {
    float positionSpring = 0.0f;  // N per unit
    float positionDamper = 0.0f;  // N per unit/s
    // Kept for scenes and for code that copies a drive from joint to joint; the spring
    // itself is not capped.
    float maximumForce = std::numeric_limits<float>::max();

    constexpr bool operator==(const JointDrive&) const = default;
    template <class Fields>
    static void reflect(Fields& f) {
        f.field("positionSpring", &JointDrive::positionSpring)
            .field("positionDamper", &JointDrive::positionDamper)
            .field("maximumForce", &JointDrive::maximumForce);
    }
};

class ConfigurableJoint : public Component {
public:
    Ref<RigidBody> connectedBody;  // none: the joint holds this body to the world
    Vec3 anchor;                   // this object's local space (scaled with the object)
    // The connected body's local space, or world space without a connected body. With
    // autoConfigureConnectedAnchor it is worked out when the joint is made, so that the
    // two anchors start at the same world point.
    Vec3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis = Vec3::right();
    Vec3 secondaryAxis = Vec3::up();

    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;

    // Each limited linear axis may move limit units either way from the anchor.
    SoftJointLimit linearLimit;
    // Degrees. Angular x turns between low (−180..0) and high (0..180); y and z turn
    // up to their limit either way; y stays within ±90.
    SoftJointLimit lowAngularXLimit{-45.0f};
    SoftJointLimit highAngularXLimit{45.0f};
    SoftJointLimit angularYLimit{45.0f};
    SoftJointLimit angularZLimit{45.0f};

    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
    Vec3 targetPosition;  // joint axes

    // The connected body, or null while there is none (the world) or it is gone.
    RigidBody* connectedRigidBody() const { return connectedBody.get(); }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<ConfigurableJoint>& t);

private:
    friend struct physics::detail::Internals;
    physics::detail::JointEntry* entry_ = nullptr;  // owned by the world
};

}  // namespace greenlight
