// The arcade car of the sandbox driven with the keyboard through the engine's frame
// loop: it stands on its wheels, drives, doubles its push with W, brakes, steers both
// ways and stays on its wheels at full lock.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace greenlight {
namespace {

using testing::SandboxDrive;

// Drives one fresh SandboxDrive per run: keys are pressed on its input, whole frames are run, and
// the speed, heading, tilt or ground contact is then read back. A pressed key stays held until it
// is released, so a later run or headingChange carries on with the same keys. The driving cases
// first run for kSettle, which keeps the motion of the landing out of what they measure.
constexpr float kSettle = 1.0f;  // seconds for the suspension to settle after the load

// Heading change in degrees, unwrapped, over `seconds` with the keys as held.
float headingChange(SandboxDrive& drive, float seconds) {
    float total = 0;
    float previous = drive.headingDegrees();
    for (float t = 0; t < seconds; t += SandboxDrive::kFrame) {
        drive.run(SandboxDrive::kFrame);
        float now = drive.headingDegrees();
        float step = now - previous;
        if (step > 180) step -= 360;
        // Headings lie in (−180, 180], so crossing the back shows as a jump: from 179 to −179 the
        // raw step is −358, and adding 360 gives the true 2. This holds while the car turns less
        // than 180 degrees in a frame.
        if (step < -180) step += 360;
        total += step;
        previous = now;
    }
    return total;
}

TEST(SandboxDriving, StandsStillOnItsWheels) {
    SandboxDrive drive;
    drive.run(2);
    EXPECT_TRUE(drive.car().grounded);
    EXPECT_LT(drive.speed(), 0.05f);
    EXPECT_LT(angleBetween(drive.transform().up(), Vec3::up()), 1.0f);
    // Carried by the wheel springs: above the wheels' rest height, below full extension.
    const float y = drive.transform().position().y;
    EXPECT_GT(y, 0.55f);
    EXPECT_LT(y, 0.85f);
}

TEST(SandboxDriving, CreationMutesTheSkidSoundOnly) {
    SandboxDrive drive;
    const auto& sounds = drive.car().engineSounds;
    // Stops the test here if there are fewer than two sounds, since the next lines index and
    // dereference both.
    ASSERT_GE(sounds.size(), 2u);
    ASSERT_TRUE(sounds[0] && sounds[1]);
    EXPECT_FALSE(sounds[0]->mute());
    EXPECT_TRUE(sounds[1]->mute());
}

TEST(SandboxDriving, UpHeldForThreeSecondsDrivesAlongPlusZ) {
    SandboxDrive drive;
    drive.run(kSettle);
    const Vec3 start = drive.transform().position();
    drive.input.keyDown(Key::Up);
    drive.run(3);
    EXPECT_GT(drive.forwardSpeed(), 10.0f);
    const Vec3 moved = drive.transform().position() - start;
    EXPECT_GT(moved.z, 10.0f);
    // The sideways allowance grows with the distance: 40 units forward permit 2 units of drift.
    EXPECT_LT(std::fabs(moved.x), 0.05f * moved.z);
    EXPECT_TRUE(drive.car().grounded);
}

TEST(SandboxDriving, WTogetherWithUpPushesTwice) {
    // The car lives only inside the lambda, so the first is gone before the second sets itself as
    // the current input device.
    auto speedAfterOneSecond = [](bool withW) {
        SandboxDrive drive;
        drive.run(kSettle);
        drive.input.keyDown(Key::Up);
        if (withW) drive.input.keyDown(Key::W);
        drive.run(1);
        return drive.forwardSpeed();
    };
    const float upAlone = speedAfterOneSecond(false);
    const float upAndW = speedAfterOneSecond(true);
    // Without this floor two cars that never moved would pass the ratio below as 0 >= 0.
    EXPECT_GT(upAlone, 1.0f);
    EXPECT_GE(upAndW, 1.3f * upAlone);
}

TEST(SandboxDriving, WAloneDoesNotDrive) {
    SandboxDrive drive;
    drive.run(kSettle);
    drive.input.keyDown(Key::W);
    drive.run(2);
    // The push scales with the pedal, which W leaves at 0, so its one push carries no force.
    EXPECT_LT(drive.speed(), 0.05f);
}

TEST(SandboxDriving, SpaceBringsItToAStop) {
    SandboxDrive drive;
    drive.run(kSettle);
    drive.input.keyDown(Key::Up);
    drive.run(3);
    ASSERT_GT(drive.speed(), 10.0f);
    drive.input.keyUp(Key::Up);
    drive.input.keyDown(Key::Space);
    const float took = drive.runUntil([&] { return drive.speed() < 1.0f; }, 10);
    // runUntil gives up at about 10 seconds, so a car that never slows fails here too.
    EXPECT_LT(took, 5.5f);
    drive.run(1);
    EXPECT_LT(drive.speed(), 0.1f) << "held by the standing drag";
}

TEST(SandboxDriving, LeftTurnsTheNoseLeftWhileDrivingForward) {
    SandboxDrive drive;
    drive.run(kSettle);
    drive.input.keyDown(Key::Up);
    drive.run(2);
    drive.input.keyDown(Key::Left);
    const float turned = headingChange(drive, 0.8f);
    EXPECT_LT(turned, -10.0f);
    // The change is unwrapped, so a spin of 350 degrees to the left reads −350 and fails instead
    // of passing as 10 to the right.
    EXPECT_GT(turned, -170.0f);
}

TEST(SandboxDriving, SteeringWhileReversingTurnsTheOtherWay) {
    SandboxDrive drive;
    drive.run(kSettle);
    drive.input.keyDown(Key::Down);
    drive.run(2);
    // The sign of the turn depends on the direction of travel, so the car must really be rolling
    // backward before it steers.
    ASSERT_LT(drive.forwardSpeed(), -3.0f);
    drive.input.keyDown(Key::Left);
    const float turned = headingChange(drive, 0.8f);
    EXPECT_GT(turned, 10.0f);
    EXPECT_LT(turned, 170.0f);
}

TEST(SandboxDriving, FullLockAtTopSpeedKeepsItOnItsWheels) {
    SandboxDrive drive;
    drive.run(kSettle);
    drive.input.keyDown(Key::Up);
    drive.input.keyDown(Key::W);
    drive.run(8);
    ASSERT_GT(drive.forwardSpeed(), 25.0f);
    drive.input.keyDown(Key::Right);
    float worstTilt = 0;
    for (float t = 0; t < 6; t += SandboxDrive::kFrame) {
        drive.run(SandboxDrive::kFrame);
        // Sampled after every frame, so a brief tip counts even if the car is upright again at the
        // end.
        worstTilt = std::max(worstTilt, angleBetween(drive.transform().up(), Vec3::up()));
    }
    EXPECT_LT(worstTilt, 20.0f);
    EXPECT_TRUE(drive.car().grounded);
    EXPECT_GT(headingChange(drive, 0.5f), 5.0f) << "still turning right";
}

}  // namespace
}  // namespace greenlight
