// A steady frame of a played scene allocates nothing once warmed up: the car driving
// with its HUD, through the UI's input dispatch, the engine's frame, the sound clock
// and everything the renderer is handed (the world's draw list and the UI's quads).
// The renderer's own part is checked in the render tests.

#include <gtest/gtest.h>

#include "engine/audio/audio_device.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/scene/drawn_pose.hpp"
#include "engine/render/scene/scene_frame.hpp"
#include "engine/render/scene/scene_lighting.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/allocation_count.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace greenlight::testing {
namespace {

TEST(WholeFrameAllocation, DrivingTheSandboxWithItsHudAllocatesNothingOnceWarm) {
    SandboxDrive drive;
    DrawList world;
    ScreenDrawList screen;
    UiSystem::setScreenSize({1280, 720});
    auto frame = [&](int i) {
        // Full throttle, weaving now and then, so that skid marks and smoke come and go.
        const int phase = i % 120;
        if (phase == 0) drive.input.keyDown(Key::Left);
        if (phase == 20) drive.input.keyUp(Key::Left);
        if (phase == 60) drive.input.keyDown(Key::Right);
        if (phase == 80) drive.input.keyUp(Key::Right);
        drive.run(SandboxDrive::kFrame);
        AudioDevice::advance(SandboxDrive::kFrame);
        Scene& scene = drive.engine().scene();
        (void)mainCameraView(scene);
        (void)sceneEnvironment(scene);
        gatherWorld(scene, currentStepFraction(), world);
        screen.clear();
        UiSystem::draw(scene, screen);
    };
    drive.input.keyDown(Key::Up);
    for (int i = 0; i < 600; ++i) frame(i);  // marks fill their length, lists reach their sizes
    const long before = allocationCount();
    for (int i = 0; i < 240; ++i) frame(i);
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_GT(world.meshes().size(), 4u);
    EXPECT_GT(screen.quads().size(), 4u) << "the HUD is drawn";
    EXPECT_GT(drive.speed(), 10.0f) << "the car is driving";
}

}  // namespace
}  // namespace greenlight::testing
