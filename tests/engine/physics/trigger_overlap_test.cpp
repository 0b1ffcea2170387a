#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// A static trigger at the origin and a kinematic shape placed next to it: whether the
// trigger hears it, just inside and just outside the surfaces the shapes really have.
struct OverlapCase {
    const char* name;
    std::function<void(SceneObject&)> addTrigger;
    std::function<void(SceneObject&)> addVisitor;
    Vec3 visitorAt;
    bool heard;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

void sphere(SceneObject& o, float radius) { o.addComponent<SphereCollider>().radius = radius; }
void box(SceneObject& o, Vec3 size) { o.addComponent<BoxCollider>().size = size; }

class TriggerOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerOverlap, IsHeardExactlyWhenTheShapesShareAPoint) {
    const OverlapCase& c = GetParam();
    PhysicsScene s;
    SceneObject& volume = s.object("Volume");
    c.addTrigger(volume);
    volume.getComponent<Collider>()->isTrigger = true;
    auto& log = volume.addComponent<ContactLog>();
    SceneObject& visitor = s.object("Visitor", c.visitorAt);
    c.addVisitor(visitor);
    visitor.addComponent<RigidBody>().isKinematic = true;
    s.start();
    s.step(2);
    EXPECT_EQ(log.count("enter Visitor"), c.heard ? 1 : 0);
}

const auto kBall = [](SceneObject& o) { sphere(o, 0.25f); };

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlap,
    ::testing::Values(
        // Spheres are all margin: their cores are points 0.74 apart.
        OverlapCase{
            "SpheresJustTouching", [](SceneObject& o) { sphere(o, 0.5f); }, kBall, {0.74f, 0, 0}, true},
        OverlapCase{"SpheresJustApart", [](SceneObject& o) { sphere(o, 0.5f); }, kBall, {0.76f, 0, 0}, false},
        OverlapCase{"BallOnABoxFace",
                    [](SceneObject& o) {
                        box(o, {2, 2, 2});
                    },
                    kBall,
                    {0, 1.24f, 0},
                    true},
        OverlapCase{"BallOffABoxFace",
                    [](SceneObject& o) {
                        box(o, {2, 2, 2});
                    },
                    kBall,
                    {0, 1.26f, 0},
                    false},
        // A limb wholly inside a walker's capsule: the cores cross.
        OverlapCase{"BoxInsideACapsule",
                    [](SceneObject& o) {
                        auto& capsule = o.addComponent<CapsuleCollider>();
                        capsule.radius = 0.3f;
                        capsule.height = 2.0f;
                    },
                    [](SceneObject& o) {
                        box(o, {0.2f, 0.6f, 0.2f});
                    },
                    {0, 0.2f, 0},
                    true},
        // A box turned a quarter of a right angle shows its edge at x = 1.414 (its
        // rounding takes 0.017 off it).
        OverlapCase{"BallAtATurnedBoxsEdge",
                    [](SceneObject& o) {
                        box(o, {2, 2, 2});
                        o.transform().setRotation(Quat::euler(0, 45, 0));
                    },
                    kBall,
                    {1.62f, 0, 0},
                    true},
        OverlapCase{"BallPastATurnedBoxsEdge",
                    [](SceneObject& o) {
                        box(o, {2, 2, 2});
                        o.transform().setRotation(Quat::euler(0, 45, 0));
                    },
                    kBall,
                    {1.67f, 0, 0},
                    false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace greenlight::testing
