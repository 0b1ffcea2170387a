// The arcade car's feedback in the sandbox, through the frame loop: standing it is
// quiet and leaves no marks; thrown into a full-lock turn at speed it slides, its tyres
// lay marks with smoke and the skid sound plays; the engine's pitch follows the speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/trail_renderer.hpp"
#include "vehicle/sandbox_drive.hpp"
#include "vehicle/skid_marks.hpp"

namespace greenlight {
namespace {

using testing::SandboxDrive;

// The pointers belong to the scene inside drive and must not outlive it.
std::vector<SkidMarks*> skidMarksOf(SandboxDrive& drive) {
    return drive.car().object().getComponentsInChildren<SkidMarks>(true);
}

TEST(SandboxFeedback, EachWheelCarriesItsSkidMarksJustAboveItsBottom) {
    SandboxDrive drive;
    const auto marks = skidMarksOf(drive);
    ASSERT_EQ(marks.size(), 4u);
    for (const SkidMarks* m : marks) {
        SCOPED_TRACE(m->object().path());
        const RigidBody* wheel = m->wheel.get();
        // Stops this test before the null wheel would be dereferenced below.
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(m->carController.get(), &drive.car());
        EXPECT_TRUE(m->transform().isChildOf(wheel->transform())) << "its own wheel";
        const float radius = wheel->getComponent<SphereCollider>()->radius;
        // The radius comes from the wheel's own collider, so the check follows the scene file: a
        // radius of 0.35 puts the marks at −0.32 below the pivot.
        EXPECT_NEAR(m->transform().localPosition().y, 0.03f - radius, 1e-6f);
        EXPECT_FLOAT_EQ(m->getComponent<TrailRenderer>()->startWidth, drive.car().skidWidth);
    }
}

TEST(SandboxFeedback, StandingItLeavesNoMarksAndNoSkidSound) {
    SandboxDrive drive;
    drive.run(2);
    ASSERT_TRUE(drive.car().grounded);
    EXPECT_TRUE(drive.car().engineSounds[1]->mute());
    for (const SkidMarks* m : skidMarksOf(drive)) {
        EXPECT_FALSE(m->getComponent<TrailRenderer>()->emitting);
        EXPECT_FALSE(m->getComponent<ParticleSystem>()->isPlaying());
        // The other checks see only the last frame; the point count also shows a mark laid while
        // the car was settling, as long as its points remain.
        EXPECT_EQ(m->getComponent<TrailRenderer>()->trail().pointCount(), 0u);
    }
}

TEST(SandboxFeedback, AFullLockTurnAtSpeedSkidsWithMarksSmokeAndSound) {
    SandboxDrive drive;
    drive.run(1);
    drive.input.keyDown(Key::Up);
    drive.input.keyDown(Key::W);
    drive.run(5);
    ASSERT_GT(drive.forwardSpeed(), 20.0f);
    // The sound must still be muted before the turn, otherwise hearing it later would not show
    // that the turn caused it.
    ASSERT_TRUE(drive.car().engineSounds[1]->mute()) << "driving straight is not skidding";

    drive.input.keyDown(Key::Right);
    // Each flag stays set once its effect has been seen, so sound, marks and smoke need not occur
    // in the same frame or at the same wheel.
    bool heard = false, marked = false, smoked = false;
    for (float t = 0; t < 3; t += SandboxDrive::kFrame) {
        drive.run(SandboxDrive::kFrame);
        heard = heard || !drive.car().engineSounds[1]->mute();
        for (const SkidMarks* m : skidMarksOf(drive)) {
            marked = marked || m->getComponent<TrailRenderer>()->emitting;
            smoked = smoked || m->getComponent<ParticleSystem>()->isPlaying();
        }
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(smoked);
    // Summed over the four wheels, more than 4 points means that at least one wheel laid two or
    // more, so a single point per wheel is not enough.
    std::size_t points = 0;
    for (const SkidMarks* m : skidMarksOf(drive))
        points += m->getComponent<TrailRenderer>()->trail().pointCount();
    EXPECT_GT(points, 4u) << "marks are left on the road";
}

TEST(SandboxFeedback, EnginePitchIsTwiceTheCurveAtTheSpeed) {
    SandboxDrive drive;
    drive.run(1);
    const float standing = drive.car().engineSounds[0]->pitch();
    EXPECT_NEAR(standing, 2 * drive.car().engineCurve(drive.car().carVelocity.length() / 100), 1e-5f);
    drive.input.keyDown(Key::Up);
    drive.run(3);
    const float moving = drive.car().engineSounds[0]->pitch();
    EXPECT_NEAR(moving, 2 * drive.car().engineCurve(drive.car().carVelocity.length() / 100), 1e-5f);
    // Without this a flat engine curve would satisfy both formula checks.
    EXPECT_GT(moving, standing + 0.2f) << "the engine revs up with speed";
}

}  // namespace
}  // namespace greenlight
