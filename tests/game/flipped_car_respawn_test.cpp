// A car left on its roof is put back on its wheels where it last drove upright; the time
// counts only while it stays tipped over.

#include "game/flipped_car_respawn.hpp"

#include <gtest/gtest.h>

#include "game/register_game_flow.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace greenlight::testing {
namespace {

class FlippedCar : public ::testing::Test {
protected:
    FlippedCar() {
        registerGameFlowTypes(ComponentRegistry::global());
        drive.engine().scene().createObject("Respawn").addComponent<FlippedCarRespawn>();
    }
    // Turns the car over where it is, lifted clear of the ground, at rest.
    void turnOver(float rollDegrees) {
        Transform& car = drive.transform();
        car.setPositionAndRotation(car.position() + Vec3{0, 2, 0},
                                   car.rotation() * Quat::euler(0, 0, rollDegrees));
        for (RigidBody* part : car.object().getComponentsInChildren<RigidBody>(true)) {
            part->setVelocity(Vec3::zero());
            part->setAngularVelocity(Vec3::zero());
        }
    }
    float upright() { return drive.transform().up().y; }

    SandboxDrive drive;
};

TEST_F(FlippedCar, OnItsRoofForFiveSecondsItIsPutBackUprightWhereItLastDrove) {
    drive.input.keyDown(Key::Up);
    drive.run(2.0f);
    drive.input.keyUp(Key::Up);
    drive.input.keyDown(Key::Space);
    drive.run(4.0f);
    drive.input.keyUp(Key::Space);
    ASSERT_LT(drive.speed(), 0.2f) << "braked to a stop";
    const Vec3 stoppedAt = drive.transform().position();
    const Vec3 facing = drive.transform().forward();

    turnOver(180);
    drive.run(4.5f);
    ASSERT_LT(upright(), 0.0f) << "still on its roof before the five seconds";
    drive.run(1.5f);

    EXPECT_GT(upright(), 0.95f);
    EXPECT_LT((drive.transform().position() - stoppedAt).length(), 1.5f);
    EXPECT_GT(dot(drive.transform().forward(), facing), 0.95f) << "facing the way it drove";
    drive.run(2.0f);
    EXPECT_TRUE(drive.car().grounded) << "it lands on its wheels and can drive on";
    EXPECT_GT(upright(), 0.95f);
}

TEST_F(FlippedCar, TheFiveSecondsStartAgainOnceItIsBackOnItsWheels) {
    drive.run(1.0f);
    turnOver(180);
    drive.run(3.0f);
    turnOver(180);  // over again, onto its wheels (as a bump may do), a little way on
    drive.transform().setPosition(drive.transform().position() + Vec3{4, 0, 0});
    drive.run(1.0f);
    turnOver(180);
    drive.run(3.0f);  // three more seconds on its roof: six in all, but not in a row
    EXPECT_LT(upright(), 0.0f) << "not put back yet";
    drive.run(2.5f);
    EXPECT_GT(upright(), 0.95f);
}

TEST_F(FlippedCar, OnItsSideItIsPutBackToo) {
    drive.run(1.0f);
    turnOver(90);
    drive.run(6.0f);
    EXPECT_GT(upright(), 0.95f);
}

}  // namespace
}  // namespace greenlight::testing
