// The gearbox's whine: its pitch climbs through each gear and drops at the change; in
// the sandbox it is loud while the pedal is down and dies away when it is let go.

#include "vehicle/gear_whine.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace greenlight {
namespace {

using testing::SandboxDrive;

TEST(WhinePitch, ClimbsThroughEachGearAndDropsAtTheChange) {
    struct Case {
        float speed, pitch;
    };
    // Gears 10 units/s wide, from 1 to 2.
    for (Case c : {Case{0, 1}, Case{5, 1.5f}, Case{9.9f, 1.99f}, Case{10, 1}, Case{25, 1.5f}, Case{-5, 1.5f}})
        EXPECT_NEAR(whinePitch(c.speed, 10, 1, 2), c.pitch, 1e-4f) << c.speed;
    EXPECT_EQ(whinePitch(7, 0, 1, 2), 1.0f) << "no gears: the low pitch";
}

TEST(GearWhineInTheSandbox, LoudOnThePedalQuietOffIt) {
    SandboxDrive drive;
    GearWhine* whine = drive.car().object().getComponentInChildren<GearWhine>();
    ASSERT_NE(whine, nullptr) << "the arcade car carries its gearbox";
    AudioSource& source = *whine->whine;
    drive.run(1);
    EXPECT_LT(source.volume(), 0.01f) << "standing, no pedal";
    EXPECT_TRUE(source.isPlaying());

    drive.input.keyDown(Key::Up);
    drive.run(1.5f);
    EXPECT_GT(source.volume(), 0.8f * whine->maxVolume);
    const float early = source.pitch();
    drive.run(0.3f);
    EXPECT_NE(source.pitch(), early) << "the pitch follows the speed";

    drive.input.keyUp(Key::Up);
    drive.run(1);
    EXPECT_LT(source.volume(), 0.05f * whine->maxVolume) << "off the pedal it dies away";
}

}  // namespace
}  // namespace greenlight
