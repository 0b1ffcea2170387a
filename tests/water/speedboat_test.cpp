// The speedboat as a player meets it on the test lake: dropped on the water it settles
// at the surface and rocks on the waves; Up drives it away with its bow raised, and it
// glides to a stop once let go; on land it still moves, but slowly.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/render/scene/particle_system.hpp"
#include "support/temp_dir.hpp"
#include "water/boat_drive.hpp"

namespace greenlight {
namespace {

using testing::BoatDrive;

// Five seconds let the drop die down, then sixty samples 0.1 s apart cover the rocking. The height
// and angle limits use the extremes of that window, since one reading could fall at any point of a
// wave.
TEST(Speedboat, DroppedOnTheLakeItFloatsUprightAtTheSurfaceAndRocks) {
    BoatDrive drive;
    ASSERT_NE(drive.floating(), nullptr);
    drive.run(5);
    float lowest = 1e9f, highest = -1e9f, minPitch = 90, maxPitch = -90, maxRoll = 0;
    for (int i = 0; i < 60; ++i) {
        drive.run(0.1f);
        const float y = drive.transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        minPitch = std::min(minPitch, drive.pitchDegrees());
        maxPitch = std::max(maxPitch, drive.pitchDegrees());
        maxRoll = std::max(maxRoll, std::fabs(drive.rollDegrees()));
        // Of the four sample points one may be dry; in such a step the other three still lift, but
        // the water's friction is not applied.
        EXPECT_GE(drive.floating()->wetPoints(), 3)
            << "a sample point may rise clear on a wave, no more, at " << i;
    }
    // The hull's bottom (0.4 under its origin) is in the water, its deck above it.
    EXPECT_GT(lowest, -0.3f);
    // At this upper limit the hull's bottom is at 0.35 − 0.4 = −0.05, still just under a surface
    // at 0.
    EXPECT_LT(highest, 0.35f);
    EXPECT_LT(drive.speed(), 1.0f);
    EXPECT_GT(drive.transform().up().y, 0.98f) << "upright";
    // The difference of the extremes leaves out a steady trim: a boat resting at a constant 3
    // degrees would give 0 and fail here.
    EXPECT_GT(maxPitch - minPitch, 0.5f) << "the waves rock it fore and aft";
    EXPECT_LT(maxPitch - minPitch, 15.0f);
    EXPECT_GT(maxRoll, 0.2f) << "and from side to side";
}

TEST(Speedboat, UpDrivesItAwayBowUpAndTheWaterStopsItOnceLetGo) {
    BoatDrive drive;
    drive.run(6);
    drive.input.keyDown(Key::Up);
    drive.run(1.5f);
    EXPECT_TRUE(drive.boat().grounded) << "the ground ray lands on the pool's ray surface";
    EXPECT_GT(drive.pitchDegrees(), 2.0f) << "the push from low at the stern lifts the bow";
    drive.run(3.5f);
    // Read before the key goes up, because the glide is judged against it: from 20, the speed must
    // be under 8 three seconds later.
    const float cruising = drive.forwardSpeed();
    const ParticleSystem* wake = drive.boat().object().getComponentInChildren<ParticleSystem>();
    ASSERT_NE(wake, nullptr);
    EXPECT_TRUE(wake->isPlaying()) << "spray off the stern";
    EXPECT_GT(cruising, 15.0f);
    EXPECT_GT(drive.transform().position().z, 40.0f);
    EXPECT_GT(drive.transform().position().y, -0.4f) << "still afloat";

    drive.input.keyUp(Key::Up);
    drive.run(3);
    EXPECT_LT(drive.speed(), cruising * 0.4f);
    drive.run(4);
    EXPECT_FALSE(wake->isPlaying()) << "no spray once it has slowed";
}

TEST(Speedboat, OnLandItScrapesAlongFarSlowerThanItRunsOnWater) {
    greenlight::testing::TempDir dir;
    const auto scene = dir / "land.json";
    // The ground's top is at −0.5 + 0.5 = 0, so the hull's bottom starts 0.45 − 0.4 = 0.05 above
    // it. The unnamed stream closes at the end of this statement, so the file is written out
    // before BoatDrive gets its path.
    std::ofstream(scene) << R"({"name": "land", "objects": [
        {"id": "Ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1000, 1, 1000]}}]},
        {"id": "Boat", "prefab": "boats/speedboat", "transform": {"position": [0, 0.45, 0]}},
        {"id": "Keyboard", "components": [{"type": "ArrowKeyDriving"}]}]})";
    float onLand = 0;
    {
        BoatDrive land(scene);
        land.input.keyDown(Key::Up);
        land.run(6);
        EXPECT_TRUE(land.boat().grounded);
        EXPECT_GT(land.transform().position().z, 10.0f) << "it moves";
        EXPECT_FALSE(land.boat().object().getComponentInChildren<ParticleSystem>()->isPlaying())
            << "no spray on land";
        onLand = land.forwardSpeed();
    }
    BoatDrive lake;
    lake.run(6);
    lake.input.keyDown(Key::Up);
    lake.run(6);
    // Without this floor a boat stuck at 0 would pass the next check; with 20 on the lake, land
    // must lie between 2 and 10.
    EXPECT_GT(onLand, 2.0f);
    EXPECT_LT(onLand, 0.5f * lake.forwardSpeed()) << "land " << onLand << ", water " << lake.forwardSpeed();
}

}  // namespace
}  // namespace greenlight
