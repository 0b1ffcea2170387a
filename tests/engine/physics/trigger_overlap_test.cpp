#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

using AddShape = std::function<void(SceneObject&)>;

// A static trigger at the origin and a kinematic shape placed next to it: whether the
// trigger hears it, just inside and just outside the surfaces the shapes really have.
struct OverlapCase {
    const char* name;
    AddShape trigger;
    AddShape visitor;
    Vec3 visitorAt;
    bool heard;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

AddShape sphere(float radius) {
    return [=](SceneObject& o) { o.addComponent<SphereCollider>().radius = radius; };
}

AddShape box(Vec3 size, float turnDegrees = 0) {
    return [=](SceneObject& o) {
        o.addComponent<BoxCollider>().size = size;
        o.transform().setRotation(Quat::euler(0, turnDegrees, 0));
    };
}

AddShape capsule(float radius, float height, physics::CapsuleAxis direction, float rollDegrees = 0) {
    return [=](SceneObject& o) {
        o.transform().setRotation(Quat::euler(0, 0, rollDegrees));
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = direction;
    };
}

class TriggerOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerOverlap, IsHeardExactlyWhenTheShapesShareAPoint) {
    const OverlapCase& c = GetParam();
    PhysicsScene s;
    SceneObject& volume = s.object("Volume");
    c.trigger(volume);
    volume.getComponent<Collider>()->isTrigger = true;
    auto& log = volume.addComponent<ContactLog>();
    SceneObject& visitor = s.object("Visitor", c.visitorAt);
    c.visitor(visitor);
    visitor.addComponent<RigidBody>().isKinematic = true;
    s.start();
    s.step(2);
    EXPECT_EQ(log.count("enter Visitor"), c.heard ? 1 : 0);
}

using physics::CapsuleAxis;
const Vec3 kCube{2, 2, 2};

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlap,
    ::testing::Values(
        // Spheres are all margin: their cores are points 0.74 apart.
        OverlapCase{"SpheresJustTouching", sphere(0.5f), sphere(0.25f), {0.74f, 0, 0}, true},
        OverlapCase{"SpheresJustApart", sphere(0.5f), sphere(0.25f), {0.76f, 0, 0}, false},
        OverlapCase{"BallOnABoxFace", box(kCube), sphere(0.25f), {0, 1.24f, 0}, true},
        OverlapCase{"BallOffABoxFace", box(kCube), sphere(0.25f), {0, 1.26f, 0}, false},
        // A cube turned an eighth of a turn shows its edge at x = 1.414, less the 0.017
        // its rounding takes off.
        OverlapCase{"BallAtATurnedCubesEdge", box(kCube, 45), sphere(0.25f), {1.62f, 0, 0}, true},
        OverlapCase{"BallPastATurnedCubesEdge", box(kCube, 45), sphere(0.25f), {1.67f, 0, 0}, false},
        // A limb wholly inside a walker's capsule: the cores cross.
        OverlapCase{"BoxInsideACapsule",
                    capsule(0.3f, 2, CapsuleAxis::Y),
                    box({0.2f, 0.6f, 0.2f}),
                    {0, 0.2f, 0},
                    true},
        // A long capsule over a cube, its ends far off to either side: the nearest point
        // is in the middle of its length, 0.2 above the face.
        OverlapCase{
            "CapsuleLyingOverACube", box(kCube), capsule(0.25f, 7, CapsuleAxis::X), {-1.75f, 1.2f, 0}, true},
        OverlapCase{"CapsuleLyingAboveACube",
                    box(kCube),
                    capsule(0.25f, 7, CapsuleAxis::X),
                    {-1.75f, 1.27f, 0},
                    false},
        // Capsules at right angles, 0.48 and 0.52 apart against radii of 0.3 and 0.2.
        OverlapCase{"CrossedCapsulesJustTouching",
                    capsule(0.3f, 2, CapsuleAxis::Y),
                    capsule(0.2f, 4, CapsuleAxis::Z),
                    {0.48f, 0.5f, 1},
                    true},
        OverlapCase{"CrossedCapsulesJustApart",
                    capsule(0.3f, 2, CapsuleAxis::Y),
                    capsule(0.2f, 4, CapsuleAxis::Z),
                    {0.52f, 0.5f, 1},
                    false},
        // A capsule across a cube's edge at right angles to the diagonal: the nearest
        // point lies between the places where it passes the faces' planes. With the
        // rounding it touches up to 0.233 from the edge.
        OverlapCase{"CapsuleAcrossACubesEdgeJustTouching",
                    box(kCube),
                    capsule(0.25f, 4, CapsuleAxis::X, -45),
                    {1.1556f, 1.1556f, 0},
                    true},
        OverlapCase{"CapsuleAcrossACubesEdgeJustApart",
                    box(kCube),
                    capsule(0.25f, 4, CapsuleAxis::X, -45),
                    {1.1768f, 1.1768f, 0},
                    false},
        // A cube turned an eighth of a turn beside a square one, corner to face: only the
        // turned one's faces part them, until they come within the rounding of an edge.
        OverlapCase{"TurnedCubeApartFromACube", box(kCube), box(kCube, 45), {1.8f, 0, 1.8f}, false},
        OverlapCase{"TurnedCubeTouchingACube", box(kCube), box(kCube, 45), {1.68f, 0, 1.68f}, true},
        OverlapCase{"CrateInsideAVolume", box({4, 2, 4}), box({0.5f, 0.5f, 0.5f}), {1, 0, 1}, true},
        OverlapCase{"CrateBesideAVolume", box({4, 2, 4}), box({0.5f, 0.5f, 0.5f}), {2.3f, 0, 1}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace greenlight::testing
