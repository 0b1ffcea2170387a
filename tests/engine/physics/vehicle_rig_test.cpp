// The body forces, drag and centre-of-mass changes a vehicle controller makes in each
// step, on the wheel rig the vehicles use.

#include <gtest/gtest.h>

#include "suspended_car.hpp"

namespace greenlight::testing {
namespace {

TEST(VehicleRig, ControllerStyleStepsDriveTurnAndKeepTheCarOnItsWheels) {
    SuspendedCar car(30000, 200);  // the game's suspension defaults
    RigidBody& body = *car.body;
    SceneObject& groundCheck =
        car.object("groundCheck", body.transform().position() + Vec3{0, -0.25f, 0}, &body.transform());
    const Vec3 airborneCentre{0, -0.3f, 0};
    body.setCenterOfMass(airborneCentre);
    car.step(100);

    int grounded = 0;
    for (int i = 0; i < 150; ++i) {
        Transform& t = body.transform();
        Vec3 pg = groundCheck.transform().position();
        RaycastHit hit;
        if (car.world().raycast(pg, -t.up(), 0.8f, hit)) {
            ++grounded;
            // Drive: above 5 units/s², or the drag of 5 below 1 unit/s holds the car.
            body.addForceAtPosition(t.forward() * 8000.0f, pg);
            if (i >= 100) body.addTorque(t.up() * 4000.0f);  // steer right
            body.angularDrag = 4;
            body.drag = body.velocity().length() < 1 ? 5.0f : 0.1f;
            body.setCenterOfMass(Vec3::zero());
        } else {
            body.drag = 0.1f;
            body.setCenterOfMass(airborneCentre);
        }
        car.step();
    }
    EXPECT_EQ(grounded, 150) << "the ground ray finds the road in every step";
    Vec3 local = body.transform().inverseTransformDirection(body.velocity());
    EXPECT_GT(local.z, 5.0f) << "driven forward";
    EXPECT_GT(body.transform().up().y, 0.95f) << "upright on its wheels";
    EXPECT_GT(body.transform().forward().x, 0.05f) << "turned toward the right";
    for (RigidBody* w : car.wheels) EXPECT_NEAR(w->transform().position().y, SuspendedCar::kRadius, 0.05f);
}

}  // namespace
}  // namespace greenlight::testing
