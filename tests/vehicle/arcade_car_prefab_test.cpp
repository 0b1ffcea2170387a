// The arcade car template is complete and consistent: it loads, sets every reference
// the controller needs, its wheel joints hold the controller's suspension values, its
// ground ray reaches just below the wheels, and its colliders mark it as the player's.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/register_audio.hpp"
#include "engine/core/content.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/register_render.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/register_vehicle.hpp"

namespace greenlight {
namespace {

// Loads the arcade_car template through the content library, instantiates it in a scene of its own
// and checks its parts against one another. SetUp registers the component types, loads,
// instantiates and finds the controller; a failed ASSERT there makes GoogleTest skip the test
// body, so the tests use root and controller without a null check. Both point into the scene,
// which is declared after content and prefab and is therefore destroyed before them.
class ArcadeCarPrefab : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test on the one global registry, so registering the same types again
        // has to be harmless.
        registerPhysicsTypes(ComponentRegistry::global());
        registerAudioTypes(ComponentRegistry::global());
        registerRenderTypes(ComponentRegistry::global());
        registerVehicleTypes(ComponentRegistry::global());
        auto loaded = content.prefab("arcade_car");
        ASSERT_TRUE(loaded) << loaded.error().describe();
        prefab = loaded.value();
        root = &scene.instantiate(*prefab, Vec3::zero(), Quat::identity());
        controller = root->getComponent<carController>();
        ASSERT_NE(controller, nullptr);
    }

    ContentLibrary content{GREENLIGHT_CONTENT_DIR};
    PrefabRef prefab;
    Scene scene{"prefab check"};
    SceneObject* root = nullptr;
    carController* controller = nullptr;
};

TEST_F(ArcadeCarPrefab, SetsEveryRequiredField) {
    // ADD_FAILURE does not stop the test, so one run names all the errors found.
    for (const ContentError& missing : validateScene(prefab->description()))
        ADD_FAILURE() << missing.describe();
    ASSERT_EQ(controller->TurnTires.size(), 2u);
    ASSERT_EQ(controller->TireMeshes.size(), 4u);
    ASSERT_GE(controller->engineSounds.size(), 2u);
    EXPECT_EQ(controller->CentreOfMass->parent(), &root->transform()) << "a direct child of the body";
    EXPECT_NE(root->getComponent<RigidBody>(), nullptr);
}

TEST_F(ArcadeCarPrefab, WheelJointsHoldTheControllersSuspension) {
    const auto joints = root->getComponentsInChildren<ConfigurableJoint>(true);
    ASSERT_EQ(joints.size(), 4u);
    for (const ConfigurableJoint* joint : joints) {
        SCOPED_TRACE(joint->object().name());
        EXPECT_EQ(joint->connectedRigidBody(), root->getComponent<RigidBody>());
        EXPECT_EQ(joint->xMotion, JointMotion::Locked);
        EXPECT_EQ(joint->yMotion, JointMotion::Limited);
        EXPECT_EQ(joint->zMotion, JointMotion::Locked);
        // Compared exactly: the joint must store the same numbers as the controller, so a change
        // to one side alone fails here.
        EXPECT_EQ(joint->yDrive.positionSpring, controller->suspensionForce);
        EXPECT_EQ(joint->yDrive.positionDamper, controller->suspensionDamper);
        EXPECT_EQ(joint->linearLimit.limit, controller->SuspensionDistance);
        const auto* sphere = joint->object().getComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        // The minimum of 0 and a surface's friction is 0, while an average would leave half of
        // that surface's friction.
        EXPECT_EQ(sphere->material.friction, 0.0f) << "the controller alone grips";
        EXPECT_EQ(sphere->material.frictionCombine, MaterialCombine::Minimum);
    }
}

TEST_F(ArcadeCarPrefab, GroundRayReachesJustBelowTheFrontWheel) {
    // As the edit-time setup works it out: wheel radius + 0.05 + the height of
    // groundCheck above the wheel centre.
    const Transform* wheel = controller->TurnTires[0]->parent();
    ASSERT_NE(wheel, nullptr);
    const Transform* container = wheel->parent();
    const float radius = wheel->object().getComponent<SphereCollider>()->radius;
    // For example, with radius 0.3, groundCheck at 0.5, the container at 0.1 and the wheel at 0.2,
    // the wheel centre is at 0.3 and the ray must be 0.3 + 0.05 + 0.2 = 0.55 long. Adding local
    // heights holds only while groundCheck and the container share a parent and no rotation or
    // scale comes between.
    const float expected = radius + 0.05f +
                           (controller->groundCheck->localPosition().y -
                            (container->localPosition().y + wheel->localPosition().y));
    EXPECT_NEAR(controller->maxRayLength, expected, 1e-5f);
}

TEST_F(ArcadeCarPrefab, EverySolidColliderMarksThePlayersVehicle) {
    const auto colliders = root->getComponentsInChildren<Collider>(true);
    ASSERT_EQ(colliders.size(), 6u);  // the body, four wheels and the bumper
    for (const Collider* c : colliders) {
        // The bumper is a trigger and carries the tag Car instead, so it is left out here.
        if (c->isTrigger) continue;
        EXPECT_EQ(c->object().tag(), "ignoreSensor") << c->object().path();
    }
}

TEST_F(ArcadeCarPrefab, ItsBumperKnocksPedestriansDownAheadOfTheBody) {
    SceneObject* bumper =
        root->transform().findChild("Bumper") ? &root->transform().findChild("Bumper")->object() : nullptr;
    ASSERT_NE(bumper, nullptr);
    EXPECT_EQ(bumper->tag(), "Car");
    auto* box = bumper->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger) << "it must not change how the car collides";
    const auto* body = root->getComponent<BoxCollider>();
    float front = body->center.z + body->size.z / 2;
    // The bumper's box is relative to the bumper, so its local position is added to compare both
    // along the body's z axis. A body box centred at 0 and 4 long ends at 2; the bumper must reach
    // beyond that, not just to it.
    float reach = bumper->transform().localPosition().z + box->center.z + box->size.z / 2;
    EXPECT_GT(reach, front);
}

}  // namespace
}  // namespace greenlight
