// Physics components as scenes write them: every field by name, and clear errors for
// values that do not fit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// Takes scene text the way the engine reads it: written to a file in a temporary folder, parsed by
// a ContentLibrary, then built into a Scene if the test wants one. Tests about bad values stop at
// parse(), while load() goes through both stages.
class PhysicsSceneFile : public ::testing::Test {
protected:
    PhysicsSceneFile() : library_(dir_.path()) {
        // The component types must be registered before any text that names them is parsed. This
        // runs for each test on the one global registry.
        registerPhysicsTypes(ComponentRegistry::global());
        Time::reset();
    }

    // Each call overwrites the same file, so a test can parse many texts in turn. The name
    // physics.json matters, as error messages are expected to quote it.
    Result<std::shared_ptr<const SceneDescription>> parse(const std::string& text) {
        std::filesystem::path file = dir_ / "scenes" / "physics.json";
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before parseScene opens it.
        std::ofstream(file) << text;
        return library_.parseScene(file);
    }
    // Returns null after recording a failure if either stage goes wrong, so callers must check the
    // pointer before they use the scene.
    std::unique_ptr<Scene> load(const std::string& text) {
        auto parsed = parse(text);
        if (!parsed) {
            ADD_FAILURE() << parsed.error().describe();
            return nullptr;
        }
        auto built = library_.buildScene(*parsed.value(), 1);
        if (!built) {
            ADD_FAILURE() << built.error().describe();
            return nullptr;
        }
        return std::move(built.value());
    }

    // Must stay declared before library_: members are constructed in this order, and library_ is
    // given this folder's path.
    TempDir dir_;
    ContentLibrary library_;
};

TEST_F(PhysicsSceneFile, WheelOnASuspensionJointLoadsWithEveryField) {
    // Most enum fields are given by name, but angularYMotion is given as the number 0 to cover
    // that form too. The joint names its connected body by the object id "car", and
    // connectedAnchor and xDrive are left out on purpose so their values can be checked below.
    auto scene = load(R"({"objects": [
      {"id": "car", "name": "Car", "transform": {"position": [0, 1, 0]}, "components": [
        {"type": "RigidBody", "fields": {"mass": 1000, "drag": 0.1, "angularDrag": 4, "useGravity": true,
          "isKinematic": false, "interpolation": true, "collisionDetection": "Continuous",
          "maxAngularVelocity": 12, "automaticCenterOfMass": false, "centerOfMass": [0, -0.3, 0.2]}},
        {"type": "BoxCollider", "fields": {"size": [2, 0.5, 4], "center": [0, 0.1, 0]}}]},
      {"id": "capsule", "name": "Cab", "parent": "car", "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.5, "direction": "Z", "isTrigger": true}}]},
      {"id": "wheel", "name": "Wheel", "parent": "car", "layer": 2, "transform": {"position": [1, -0.5, 1.5]}, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.34,
          "material": {"friction": 0, "bounciness": 0.1, "frictionCombine": "Minimum", "bounceCombine": "Maximum"}}},
        {"type": "RigidBody", "fields": {"mass": 20}},
        {"type": "ConfigurableJoint", "fields": {"connectedBody": "car", "anchor": [0, 0, 0],
          "autoConfigureConnectedAnchor": true, "axis": [1, 0, 0], "secondaryAxis": [0, 1, 0],
          "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
          "angularXMotion": "Locked", "angularYMotion": 0, "angularZMotion": "Free",
          "linearLimit": {"limit": 0.2, "bounciness": 0, "contactDistance": 0.01},
          "lowAngularXLimit": {"limit": -30}, "highAngularXLimit": {"limit": 30},
          "angularYLimit": {"limit": 10}, "angularZLimit": {"limit": 15},
          "yDrive": {"positionSpring": 30000, "positionDamper": 200, "maximumForce": 1e30},
          "targetPosition": [0, 0.05, 0]}}]}
    ]})");
    ASSERT_TRUE(scene);
    SceneObject& car = *scene->findAny("Car");
    auto* body = car.getComponent<RigidBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->mass, 1000);
    EXPECT_FLOAT_EQ(body->drag, 0.1f);
    EXPECT_TRUE(body->interpolation);
    EXPECT_EQ(body->collisionDetection, CollisionDetection::Continuous);
    EXPECT_EQ(body->maxAngularVelocity, 12);
    EXPECT_EQ(body->centerOfMass(), (Vec3{0, -0.3f, 0.2f}));
    EXPECT_EQ(car.getComponent<BoxCollider>()->center, (Vec3{0, 0.1f, 0}));

    auto* cab = scene->findAny("Cab")->getComponent<CapsuleCollider>();
    EXPECT_EQ(cab->direction, physics::CapsuleAxis::Z);
    EXPECT_TRUE(cab->isTrigger);

    SceneObject& wheel = *scene->findAny("Wheel");
    const PhysicsMaterial& m = wheel.getComponent<SphereCollider>()->material;
    EXPECT_EQ(m.friction, 0);
    EXPECT_EQ(m.frictionCombine, MaterialCombine::Minimum);
    EXPECT_EQ(m.bounceCombine, MaterialCombine::Maximum);
    auto* joint = wheel.getComponent<ConfigurableJoint>();
    // The id in the text has become a reference to the very RigidBody found on the car, not just
    // to one with equal fields.
    EXPECT_EQ(joint->connectedBody.get(), body);
    EXPECT_EQ(joint->yMotion, JointMotion::Limited);
    EXPECT_EQ(joint->angularYMotion, JointMotion::Locked) << "numbered as scenes may give it";
    EXPECT_EQ(joint->angularZMotion, JointMotion::Free);
    EXPECT_FLOAT_EQ(joint->linearLimit.limit, 0.2f);
    EXPECT_FLOAT_EQ(joint->linearLimit.contactDistance, 0.01f);
    EXPECT_EQ(joint->lowAngularXLimit.limit, -30);
    EXPECT_EQ(joint->yDrive.positionSpring, 30000);
    EXPECT_EQ(joint->yDrive.positionDamper, 200);
    EXPECT_EQ(joint->xDrive.positionSpring, 0) << "unset drives keep their defaults";
    EXPECT_EQ(joint->targetPosition, (Vec3{0, 0.05f, 0}));

    // It runs: the joint works out the connected anchor and the body falls on.
    scene->awakeAll();
    scene->fixedPhase(Time::kFixedStep);
    // The wheel sits at (1, -0.5, 1.5) under the car and its own anchor is zero, so that offset is
    // the anchor in the car's space. In world space y would be 0.5, since the car is at height 1.
    EXPECT_NEAR(joint->connectedAnchor.x, 1.0f, 1e-5f);
    EXPECT_NEAR(joint->connectedAnchor.y, -0.5f, 1e-5f);
    EXPECT_LT(car.transform().position().y, 1.0f);
}

TEST_F(PhysicsSceneFile, BadValuesNameTheComponentAndField) {
    // One component with one bad field: the JSON of its fields, its type, and a piece of the
    // message it must produce.
    struct Case {
        const char* fields;
        const char* type;
        const char* expected;
    };
    // The rows cover misspelt names, values of the wrong JSON type and numbers out of range. A
    // field inside a nested value is reported by its dotted path, as in yDrive.positionSpring, and
    // a bad coordinate by its index from 0, so [1] is y. Mass must be above 0, while drag and
    // sizes may be 0 itself.
    const Case cases[] = {
        {R"({"xMotion": "Lockd"})", "ConfigurableJoint",
         "component 'ConfigurableJoint': field 'xMotion': unknown value 'Lockd' (one of: Locked, Limited, "
         "Free)"},
        {R"({"linearLimit": {"limt": 0.2}})", "ConfigurableJoint",
         "field 'linearLimit': unknown field 'limt'"},
        {R"({"yDrive": {"positionSpring": "stiff"}})", "ConfigurableJoint", "field 'yDrive.positionSpring'"},
        {R"({"collisionDetection": "Sweep"})", "RigidBody",
         "field 'collisionDetection': unknown value 'Sweep'"},
        {R"({"material": {"frictionCombine": 7}})", "BoxCollider",
         "field 'material.frictionCombine': no value numbered 7"},
        {R"({"direction": "W"})", "CapsuleCollider",
         "field 'direction': unknown value 'W' (one of: X, Y, Z)"},
        {R"({"mass": "heavy"})", "RigidBody", "field 'mass': expected a number"},
        // Values the physics cannot work with are content errors, not NaN at run time.
        {R"({"mass": 0})", "RigidBody", "field 'mass': must be above 0 and at most 1000000, got 0"},
        {R"({"mass": -5})", "RigidBody", "field 'mass': must be above 0 and at most 1000000, got -5"},
        {R"({"mass": 1e30})", "RigidBody", "field 'mass': must be above 0 and at most 1000000, got 1e+30"},
        {R"({"drag": -1})", "RigidBody", "field 'drag': must be from 0 to 10000, got -1"},
        {R"({"size": [1, -0.5, 1]})", "BoxCollider",
         "field 'size': each coordinate must be from 0 to 1000000, got -0.5 at [1]"},
        {R"({"radius": -0.1})", "SphereCollider", "field 'radius': must be from 0 to 1000000"},
        {R"({"height": 1e9})", "CapsuleCollider", "field 'height': must be from 0 to 1000000, got 1e+09"},
    };
    for (const Case& c : cases) {
        // Wraps the row in the smallest scene that can hold it, for example a single object with
        // {"type": "RigidBody", "fields": {"mass": 0}}. Nothing is built, so the error has to come
        // from parsing.
        auto parsed =
            parse(std::string(R"({"objects": [{"id": "thing", "name": "Thing", "components": [{"type": ")") +
                  c.type + R"(", "fields": )" + c.fields + "}]}]}");
        // Stops the test if the text was accepted, since the lines below read the error.
        ASSERT_FALSE(parsed) << c.fields;
        EXPECT_THAT(parsed.error().describe(), HasSubstr(c.expected));
        // The message must also lead to the place in the content: the file, the object's id and
        // its name.
        EXPECT_THAT(parsed.error().describe(), HasSubstr("physics.json: object 'thing' (Thing)"));
    }
}

TEST_F(PhysicsSceneFile, ValuesAtTheEdgesOfTheirRangesLoad) {
    // These are the limits from the messages above, taken as allowed: 1e6 for mass and size, 1e4
    // for angular drag, and 0 for drag and for the sides of a box.
    auto parsed = parse(R"({"objects": [{"id": "thing", "components": [
      {"type": "RigidBody", "fields": {"mass": 1e6, "drag": 0, "angularDrag": 1e4}},
      {"type": "BoxCollider", "fields": {"size": [0, 0, 1e6]}}]}]})");
    // The streamed part is evaluated only when the check fails, so error() is not asked for after
    // a successful parse.
    EXPECT_TRUE(parsed) << parsed.error().describe();
}

}  // namespace
}  // namespace greenlight::testing
