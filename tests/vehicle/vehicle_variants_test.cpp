// The special vehicles' helpers in small worlds: the balancers' righting torques, the
// belt scroll, the custom gravity and the vehicle editor's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/core/scene_parser.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/scene_fixture.hpp"
#include "hovering_body.hpp"
#include "vehicle/balence_one_wheeler.hpp"
#include "vehicle/balence_two_wheeler.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/gravity_custom.hpp"
#include "vehicle/references.hpp"
#include "vehicle/register_vehicle.hpp"
#include "vehicle/tank_belt_mover.hpp"
#include "vehicle/variant_rules.hpp"
#include "vehicle/vehicle_editor.hpp"

namespace greenlight {
namespace {

// Builds small worlds around single vehicle helpers, steps them and compares the outcome with
// values worked out by hand. Tests on this fixture load a scene from JSON text: the balancer, belt
// and gravity tests also start it and then run physics steps or frames, while the editor and
// missing-reference tests stop after the load. The two-wheeler tests build their world in code
// through RolledBike instead. Where a result depends on step length or inertia, the balancer tests
// compare two runs, so that those factors cancel.
class VariantWorld : public testing::SceneTest {
protected:
    void SetUp() override {
        testing::SceneTest::SetUp();
        // The JSON names components by type, so the vehicle types have to be in the registry
        // before the first load.
        registerVehicleTypes(ComponentRegistry::global());
    }
    // Loads and starts the scene.
    void start(const std::string& text) {
        // Tests call this once per case inside a loop, so references taken from an earlier case's
        // scene must not be kept across it.
        load(text);
        scene->startPhase();
    }
};

// ---- BalenceOneWheeler --------------------------------------------------------------

// A 1 kg cube floating with no gravity (equal inertia about every axis, so the spin a
// torque gives points along it) and the balancer beside it.
std::string oneWheeler(Vec3 tiltDegrees) {
    // Only the x and z tilts reach the JSON; the turn about y is fixed at 0. With no angular drag,
    // the spin read after one step is what the torque alone gave. The balancer starts away from
    // the bike's position, so following it shows as a move.
    return R"({"name": "one wheeler", "objects": [
      {"id": "Bike", "transform": {"position": [3, 2, 1], "rotation": [)" +
           std::to_string(tiltDegrees.x) + ", 0, " + std::to_string(tiltDegrees.z) + R"(]}, "components": [
        {"type": "BoxCollider"},
        {"type": "RigidBody", "fields": {"mass": 1, "useGravity": false, "angularDrag": 0}}]},
      {"id": "Balance", "components": [
        {"type": "BalenceOneWheeler", "fields": {"Bike": "Bike", "LeanTorqueAmount": 2}}]}
    ]})";
}

TEST_F(VariantWorld, AnUprightOneWheelerGetsNoTorque) {
    start(oneWheeler({0, 0, 0}));
    physicsStep();
    EXPECT_EQ(component<BalenceOneWheeler>("Balance").NormalDirection, Vec3::zero());
    EXPECT_LT(component<RigidBody>("Bike").angularVelocity().length(), 1e-6f);
}

TEST_F(VariantWorld, TheOneWheelerRightsEveryTiltInProportionToItsSine) {
    struct Case {
        Vec3 tilt;  // Euler degrees of the bike
    };
    // The cases cover both signs of roll, a pure pitch and a mix of the two, so an axis with a
    // wrong sign or a missing component fails at least one of them.
    for (const Case& c : {Case{{0, 0, 30}}, Case{{0, 0, -60}}, Case{{30, 0, 0}}, Case{{-45, 0, 20}}}) {
        SCOPED_TRACE(::testing::Message() << "tilt " << c.tilt.x << ", " << c.tilt.z);
        start(oneWheeler(c.tilt));
        // Read before the step, because the balancer works from the tilt the bike has when the
        // step begins and the step then turns the bike.
        const Vec3 upBefore = object("Bike").transform().up();
        physicsStep();
        const BalenceOneWheeler& balance = component<BalenceOneWheeler>("Balance");
        const Vec3 spin = component<RigidBody>("Bike").angularVelocity();

        // angleBetween gives degrees, hence the conversion. A tilt of 30 degrees expects a length
        // of 0.5, which is also the length of the cross product of the two unit up axes.
        const float sinTilt = std::sin(angleBetween(upBefore, Vec3::up()) * kDegToRad);
        EXPECT_NEAR(balance.NormalDirection.length(), sinTilt, 1e-4f);
        EXPECT_NEAR(balance.NormalDirection.y, 0, 1e-6f) << "the axis is horizontal";
        // The spin is along the axis, and turning about it brings the bike's up axis
        // toward the world's.
        EXPECT_GT(dot(spin.normalized(), balance.NormalDirection.normalized()), 0.999f);
        // Turns the earlier up axis about the spin direction only, so this checks the sign of the
        // torque whatever its size.
        const Vec3 upAfter = Quat::angleAxis(1.0f, spin.normalized()) * upBefore;
        EXPECT_LT(angleBetween(upAfter, Vec3::up()), angleBetween(upBefore, Vec3::up()));
        // Its own object follows the bike and faces along the axis.
        EXPECT_LT(distance(object("Balance").transform().position(), object("Bike").transform().position()),
                  1e-5f);
        EXPECT_GT(dot(object("Balance").transform().forward(), balance.NormalDirection.normalized()),
                  0.9999f);
    }
}

TEST_F(VariantWorld, TheOneWheelersTorqueGrowsWithTheSineOfTheTilt) {
    // Each call starts a new scene from rest, so the spin after one step is proportional to the
    // torque.
    auto spinAt = [this](float tilt) {
        start(oneWheeler({0, 0, tilt}));
        physicsStep();
        return component<RigidBody>("Bike").angularVelocity().length();
    };
    // Dividing cancels the torque amount, the inertia and the step length, leaving 0.866 / 0.5,
    // about 1.73.
    EXPECT_NEAR(spinAt(60) / spinAt(30), std::sin(60 * kDegToRad) / std::sin(30 * kDegToRad), 1e-3f);
}

// ---- BalenceTwoWheeler --------------------------------------------------------------

// The hovering test body (tests/vehicle/hovering_body.hpp) rolled to its right, with a
// two-wheeler balancer on an object of its own. Ground all round when `grounded`,
// nothing for the ground ray to find otherwise.
struct RolledBike {
    // A positive turn about the forward z axis leans the bike left, so the right roll is negated:
    // 20 becomes an Euler z of -20. The defaults give a bike leaning 20 degrees with a curve that
    // is 1 at any speed.
    explicit RolledBike(bool grounded, float rollRightDegrees = 20, bool alwaysAddTorque = false,
                        ResponseCurve curve = ResponseCurve::constant(1))
        : car({.rotation = Quat::euler(0, 0, -rollRightDegrees), .groundBelow = grounded}) {
        {
            // Set up before it wakes, as a scene file's values are.
            const Scene::AwakeHold hold = car.scene().holdAwake();
            SceneObject& o = car.scene().createObject("Balance");
            balance = &o.addComponent<BalenceTwoWheeler>();
            balance->Bike = car.body;
            balance->LeanTorqueAmount = 0.05f;
            balance->BalanceTorqueCurve = std::move(curve);
            balance->AlwaysAddTorque = alwaysAddTorque;
        }
        // The inner block has ended the awake hold by now, so the balancer already has its bike
        // and curve when the scene starts.
        car.scene().startPhase();
    }
    // The roll spin (about the bike's forward axis, world z here) one step gives it.
    float rollSpinAfterStep(Vec3 velocity = Vec3::zero()) { return car.stepFrom(velocity).torque.z; }

    testing::HoveringBody car;
    // Points into the scene that car holds, so it is valid only as long as car is.
    BalenceTwoWheeler* balance = nullptr;
};

TEST(BalenceTwoWheeler, AnUprightBikeGetsNoTorque) {
    RolledBike bike(/*grounded=*/true, /*rollRightDegrees=*/0);
    EXPECT_NEAR(bike.rollSpinAfterStep(), 0, 1e-6f);
}

TEST(BalenceTwoWheeler, RightsALeaningBikeOnTheGroundAndInTheAirOnlyWhenAlwaysAdding) {
    struct Case {
        bool grounded;
        bool alwaysAddTorque;
        bool torque;
    };
    // Torque is expected when the bike is grounded or the balancer always adds it, so only the
    // airborne case without the flag expects none.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, true},
                          Case{false, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "grounded " << c.grounded << ", always " << c.alwaysAddTorque);
        RolledBike bike(c.grounded, 20, c.alwaysAddTorque);
        const float spin = bike.rollSpinAfterStep();
        // Confirms that the controller's own ground check agrees with the case, so a missing
        // torque cannot come from a wrongly built world.
        EXPECT_EQ(bike.car.controller->grounded, c.grounded);
        if (c.torque) {
            // Leaning right, a positive spin about the forward axis turns the up axis left.
            EXPECT_GT(spin, 1e-3f);
        } else {
            // Nothing else in this world may turn the bike about its forward axis, so any spin
            // here would come from the balancer.
            EXPECT_NEAR(spin, 0, 1e-6f);
        }
    }
}

TEST(BalenceTwoWheeler, TheTorqueFollowsTheRollAndTheCurveOverForwardSpeed) {
    // The two bikes live in separate worlds and differ only in roll, both at rest, so the curve
    // gives them the same factor.
    RolledBike leaningLess(true, 10);
    RolledBike leaningMore(true, 40);
    // The expected ratio is 0.643 / 0.174, about 3.7; a torque proportional to the angle itself
    // would give 4 and fail.
    EXPECT_NEAR(leaningMore.rollSpinAfterStep() / leaningLess.rollSpinAfterStep(),
                std::sin(40 * kDegToRad) / std::sin(10 * kDegToRad), 0.01f);

    // Twice the factor at 10 units/s forward as at rest.
    const ResponseCurve curve = ResponseCurve::linear(0, 1, 10, 2);
    RolledBike atRest(true, 20, false, curve);
    RolledBike moving(true, 20, false, curve);
    // The bike is only rolled, so world z is still its forward direction and the velocity counts
    // in full. Both bikes roll by 20 degrees, which leaves just the curve's 2 / 1.
    EXPECT_NEAR(moving.rollSpinAfterStep({0, 0, 10}) / atRest.rollSpinAfterStep(), 2, 0.01f);
}

TEST(BalenceTwoWheeler, ItsObjectFollowsTheBikeWithALevelRightAxis) {
    RolledBike bike(true, 25);
    // Replaces the 25 degree roll from the constructor with a full orientation, so that heading
    // and pitch have to be followed while roll is dropped.
    bike.car.transform().setRotation(Quat::euler(-10, 30, -25));  // pitched, turned and rolled
    // Taken before the step, since the bike may have moved on by the time the balancer's position
    // is compared.
    const Vec3 bikeAtStep = bike.car.transform().position();
    bike.rollSpinAfterStep();
    const Transform& own = bike.balance->transform();
    EXPECT_LT(distance(own.position(), bikeAtStep), 1e-5f) << "placed before the world steps";
    EXPECT_NEAR(own.right().y, 0, 1e-5f);
    // The bike's forward is read after the step, so the limit leaves room for about 0.8 degrees of
    // turning during it.
    EXPECT_GT(dot(own.forward(), bike.car.transform().forward()), 0.9999f);
}

// ---- TankBeltMover ------------------------------------------------------------------

// A body whose controller's forward speed the test sets, with two belts drawn from one
// material: the left one scrolls, the right one has no belt mover.
constexpr const char* kTank = R"({"name": "tank", "objects": [
  {"id": "Hull", "components": [
    {"type": "BoxCollider"},
    {"type": "RigidBody", "fields": {"useGravity": false}},
    {"type": "carController", "fields": {"groundCheck": "Hull", "fricAt": "Hull", "CentreOfMass": "Hull"}}]},
  {"id": "Belt_left", "parent": "Hull", "components": [
    {"type": "MeshRenderer", "fields": {"materials": [{"texture": "checker", "textureOffset": [0.25, 0.5]}]}},
    {"type": "TankBeltMover", "fields": {"vehicle": "Hull", "BeltSpeed": 40}}]},
  {"id": "Belt_right", "parent": "Hull", "components": [
    {"type": "MeshRenderer", "fields": {"materials": [{"texture": "checker", "textureOffset": [0.25, 0.5]}]}}]}
]})";

TEST_F(VariantWorld, TheBeltStandsStillAtRestAndRunsWithTheForwardSpeedBothWays) {
    struct Case {
        float vz;
        float perFrame;  // expected change of the offset's v in one frame
    };
    // Each expected change is -vz * 40 / 1000, with 40 the BeltSpeed in the scene: a speed of 5
    // gives -0.2 and 12.5 gives -0.5. Driving backwards flips the sign.
    for (const Case& c : {Case{0, 0}, Case{5, -0.2f}, Case{-5, 0.2f}, Case{12.5f, -0.5f}}) {
        SCOPED_TRACE(::testing::Message() << "forward speed " << c.vz);
        start(kTank);
        component<carController>("Hull").carVelocity = {3, 1, c.vz};  // only z counts
        for (int i = 0; i < 3; ++i) frame();
        const Material* belt = component<TankBeltMover>("Belt_left").beltMat();
        // Stops the test before the pointer is used if the belt found no material.
        ASSERT_NE(belt, nullptr);
        const Vec2 offset = belt->textureOffset(Material::kMainTex);
        EXPECT_FLOAT_EQ(offset.x, 0.25f);
        // The change adds up over three frames from the template's 0.5, so a speed of 5 ends at
        // -0.1, below zero.
        EXPECT_NEAR(offset.y, 0.5f + 3 * c.perFrame, 1e-5f);
        // The other belt shares the template's material, not the scroll.
        EXPECT_EQ(component<MeshRenderer>("Belt_right").drawnMaterials()[0].textureOffset(Material::kMainTex),
                  (Vec2{0.25f, 0.5f}));
    }
}

TEST_F(VariantWorld, TheBeltOffsetIsNeverWrapped) {
    start(kTank);
    component<carController>("Hull").carVelocity = {0, 0, -50};
    for (int i = 0; i < 60; ++i) frame();
    // A speed of -50 adds 2 a frame, so 60 frames end at 120.5. An offset wrapped into 0 to 1
    // would read 0.5, as if the belt had not moved.
    EXPECT_NEAR(component<TankBeltMover>("Belt_left").beltMat()->textureOffset(Material::kMainTex).y,
                0.5f + 60 * 2.0f, 1e-3f);
}

// ---- GravityCustom ------------------------------------------------------------------

TEST_F(VariantWorld, CustomGravityGivesEveryMassTheSameAcceleration) {
    // Light and Heavy leave the gravity field out and so use the component's default, Moon sets
    // its own, and Plain has no component and serves as the control. The bodies stand 10 units
    // apart so that they fall without touching.
    start(R"({"name": "gravity", "objects": [
      {"id": "Light", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"mass": 1}}, {"type": "GravityCustom"}]},
      {"id": "Heavy", "transform": {"position": [10, 0, 0]}, "components": [
        {"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"mass": 2500}}, {"type": "GravityCustom"}]},
      {"id": "Moon", "transform": {"position": [20, 0, 0]}, "components": [
        {"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"mass": 40}},
        {"type": "GravityCustom", "fields": {"gravity": -1.6}}]},
      {"id": "Plain", "transform": {"position": [30, 0, 0]}, "components": [
        {"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"mass": 40}}]}
    ]})");
    const int steps = 25;
    for (int i = 0; i < steps; ++i) physicsStep();
    // Velocity under a constant acceleration is acceleration times time, so the checks below need
    // the time the steps add up to.
    const float seconds = steps * Time::kFixedStep;
    EXPECT_FALSE(component<RigidBody>("Heavy").useGravity) << "the engine's gravity is off for the body";
    EXPECT_NEAR(component<RigidBody>("Light").velocity().y, -30 * seconds, 1e-3f);
    // If the engine's gravity still acted as well, this would come to -39.81 * seconds. A force
    // not scaled by mass would leave Heavy 2500 times slower than Light.
    EXPECT_NEAR(component<RigidBody>("Heavy").velocity().y, -30 * seconds, 1e-3f);
    EXPECT_NEAR(component<RigidBody>("Moon").velocity().y, -1.6f * seconds, 1e-3f);
    EXPECT_NEAR(component<RigidBody>("Plain").velocity().y, -9.81f * seconds, 1e-2f)
        << "others keep the engine's";
    EXPECT_NEAR(component<RigidBody>("Heavy").velocity().x, 0, 1e-6f);
}

// ---- VehicleEditor and References ---------------------------------------------------

// Four wheels somewhere else than the editor will put them, each with its sphere and
// joint; the front-left joint has a capped drive whose cap all four end up with.
std::string editedVehicle(const std::string& referencesFields, bool referencesEnabled = false) {
    // Each wheel's text opens with a comma because it is appended after the Wheels object, the
    // last one written before it.
    std::string wheels;
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        const std::string maxForce = std::string(w) == "FL" ? R"(, "maximumForce": 5000)" : "";
        wheels += R"(,
      {"id": "wheel)" +
                  std::string(w) + R"(", "parent": "Wheels", "transform": {"position": [0.3, -0.2, 0.1]},
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "fields": {"radius": 0.2}},
         {"type": "ConfigurableJoint", "fields": {"connectedBody": "Body",
           "yDrive": {"positionSpring": 1, "positionDamper": 2)" +
                  maxForce + "}}}]}";
    }
    // referencesFields is pasted into the JSON as it stands, so it has to be a comma-separated
    // list of fields with no comma at either end. The starting heights, 0.7 for Wheels and 0.3 for
    // the ray point, are the values later tests compare with.
    return R"({"name": "edited", "objects": [
      {"id": "Body", "components": [
        {"type": "RigidBody"},
        {"type": "carController", "fields": {"groundCheck": "GroundRayPt", "fricAt": "Body", "CentreOfMass": "Body"}},
        {"type": "VehicleEditor"},
        {"type": "References", "enabled": )" +
           std::string(referencesEnabled ? "true" : "false") + R"(, "fields": {)" + referencesFields +
           R"(}}]},
      {"id": "GroundRayPt", "parent": "Body", "transform": {"position": [0, 0.3, 0]}},
      {"id": "Wheels", "parent": "Body", "transform": {"position": [0, 0.7, 0]}})" +
           wheels + "\n    ]}";
}

// Leaves out GroundRayPt, which the editor can do without; a test that wants it appends it after a
// comma.
constexpr const char* kAllWheels =
    R"("wheels": "Wheels", "wheelFL": "wheelFL", "wheelFR": "wheelFR", "wheelRL": "wheelRL", "wheelRR": "wheelRR")";

TEST_F(VariantWorld, TheEditorsDefaultsPlaceTheWheelsAndGiveARayOf094) {
    load(editedVehicle(kAllWheels));
    const std::vector<std::string> problems = component<VehicleEditor>("Body").layOut();
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    // The height goes on the shared parent, which is why the wheels below are all expected at a
    // local y of 0.
    EXPECT_EQ(object("Wheels").transform().localPosition(), (Vec3{0, -0.5f, 0}));
    struct Place {
        const char* wheel;
        Vec3 position;
    };
    for (const Place& p : {Place{"wheelFL", {-1, 0, 1.5f}}, Place{"wheelFR", {1, 0, 1.5f}},
                           Place{"wheelRL", {-1, 0, -1.5f}}, Place{"wheelRR", {1, 0, -1.5f}}}) {
        SCOPED_TRACE(p.wheel);
        EXPECT_EQ(object(p.wheel).transform().localPosition(), p.position);
        EXPECT_FLOAT_EQ(component<SphereCollider>(p.wheel).radius, 0.34f);
        // The file gives each joint a spring of 1 and a damper of 2, so these values show that the
        // editor overwrote them. The cap is carried over from one joint to the others instead.
        const JointDrive& drive = component<ConfigurableJoint>(p.wheel).yDrive;
        EXPECT_FLOAT_EQ(drive.positionSpring, 10000);
        EXPECT_FLOAT_EQ(drive.positionDamper, 100);
        EXPECT_FLOAT_EQ(drive.maximumForce, 5000) << "the front-left joint's cap";
    }
    // The sum is the 0.34 wheel radius, the 0.5 that the wheels sit below the body and 0.1 more.
    EXPECT_NEAR(component<carController>("Body").maxRayLength, 0.94f, 1e-6f);
}

TEST_F(VariantWorld, AGroundRayPointRaisesTheRayByItsHeight) {
    load(editedVehicle(std::string(kAllWheels) + R"(, "GroundRayPt": "GroundRayPt")"));
    VehicleEditor& editor = component<VehicleEditor>("Body");
    editor.wheelRadious = 0.45f;
    editor.wheelYPosition = -0.6f;
    editor.DeltaRayLength = 0.05f;
    ASSERT_TRUE(editor.layOut().empty());
    // The ray has to reach from the point at 0.3 down to the wheel centres at -0.6, which is 0.9;
    // with the radius and the extra 0.05 that makes 1.4.
    EXPECT_NEAR(component<carController>("Body").maxRayLength, 0.45f + 0.05f + (0.3f + 0.6f), 1e-6f);
}

TEST_F(VariantWorld, TheEditorChangesNothingWhenAReferenceIsMissing) {
    load(editedVehicle(
        R"("wheels": "Wheels", "wheelFL": "wheelFL", "wheelFR": "Wheels", "wheelRL": "wheelRL")"));
    const std::vector<std::string> problems = component<VehicleEditor>("Body").layOut();
    // Both entries are indexed below, so a different count has to end the test here. Wheels has no
    // joint either, yet it adds a single problem for its missing sphere.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "wheelFR 'Body/Wheels' has no SphereCollider");
    EXPECT_EQ(problems[1], "wheelRR is not set");
    // The parent, the valid front-left wheel and the controller all keep their loaded values, so
    // the references are checked before the first write and a partly valid set changes nothing.
    EXPECT_EQ(object("Wheels").transform().localPosition(), (Vec3{0, 0.7f, 0}));
    EXPECT_EQ(object("wheelFL").transform().localPosition(), (Vec3{0.3f, -0.2f, 0.1f}));
    EXPECT_FLOAT_EQ(component<carController>("Body").maxRayLength, 0.8f);
}

TEST_F(VariantWorld, ReferencesSwitchTheEditorTheOtherWayRound) {
    load(editedVehicle(kAllWheels, /*referencesEnabled=*/true));
    VehicleEditor& editor = component<VehicleEditor>("Body");
    References& refs = component<References>("Body");
    // Only a load has happened so far, so the switch does not wait for the scene to start.
    EXPECT_FALSE(editor.enabled()) << "References enabled holds the editor off";
    refs.setEnabled(false);
    EXPECT_TRUE(editor.enabled());
    refs.setEnabled(true);
    EXPECT_FALSE(editor.enabled());
}

// ---- templates missing a reference --------------------------------------------------

TEST_F(VariantWorld, ATemplateMissingAReferenceIsReportedWhenItLoadsNamingObjectAndField) {
    // An empty component marks a case whose reference is set but leads to an object lacking what
    // the helper needs. The content check looks for unset fields, so such a case is tested through
    // the log alone.
    struct Case {
        const char* object;  // a template object carrying one helper with a reference left out
        const char* component;
        const char* message;  // the error logged when the template loads
    };
    const Case cases[] = {
        {R"({"id": "Lean", "components": [{"type": "BalenceTwoWheeler", "fields": {"BalanceTorqueCurve": [[0, 1, 0, 0]]}}]})",
         "BalenceTwoWheeler",
         "BalenceTwoWheeler: Bike is not set; nothing keeps the bike upright (context: Lean)"},
        {R"({"id": "Wheel", "components": [{"type": "BalenceOneWheeler"}]})", "BalenceOneWheeler",
         "BalenceOneWheeler: Bike is not set; nothing keeps the vehicle upright (context: Wheel)"},
        {R"({"id": "Belt", "components": [{"type": "TankBeltMover"}]})", "TankBeltMover",
         "TankBeltMover: vehicle is not set; the tracks stand still (context: Belt)"},
        {R"({"id": "Belt", "components": [{"type": "BoxCollider"}, {"type": "RigidBody"},
           {"type": "TankBeltMover", "fields": {"vehicle": "Belt"}}]})",
         "", "TankBeltMover: vehicle 'Belt' carries no carController to read its speed from (context: Belt)"},
        {R"({"id": "Hull", "components": [{"type": "RigidBody"}, {"type": "carController"},
           {"type": "TankBeltMover", "fields": {"vehicle": "Hull"}}]})",
         "",
         "TankBeltMover: beltMat: the object has no MeshRenderer with a material to scroll (context: Hull)"},
        {R"({"id": "Car", "components": [{"type": "References", "fields": {"wheels": "Car"}}]})",
         "References", "References: wheelFL is not set (context: Car)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string text = std::string(R"({"name": "template", "objects": [)") + c.object + "]}";
        std::vector<std::string> errors;
        // Installed before the load, since that is when the errors are logged. It keeps errors
        // only and ignores other levels.
        setLogSink([&errors](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        load(text);
        // The sink holds a reference to errors, which ends with this loop pass, so it has to be
        // taken out before then.
        setLogSink({});
        // The whole line has to match, including the level prefix and the object named as context.
        // Other errors may be logged beside it.
        EXPECT_NE(std::find(errors.begin(), errors.end(), "error: " + std::string(c.message)), errors.end())
            << (errors.empty() ? std::string("nothing logged") : errors.front());

        // The unset field itself is named by the content check of the file.
        if (*c.component == 0) continue;
        // The resolver fails for any prefab name, which does no harm because these templates refer
        // to none.
        auto parsed = parseSceneText(text, "template.json", FileKind::Prefab,
                                     [](std::string_view) -> Result<PrefabRef> { return ContentError{}; });
        ASSERT_TRUE(parsed) << parsed.error().describe();
        const std::vector<ContentError> unset = validateScene(*parsed.value());
        // Guards the calls to front() below, which need at least one entry.
        ASSERT_FALSE(unset.empty());
        EXPECT_EQ(unset.front().component, c.component);
        EXPECT_FALSE(unset.front().field.empty());
    }
}

}  // namespace
}  // namespace greenlight
