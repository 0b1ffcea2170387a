// A steady frame of a real level allocates nothing once warmed up: its HUD (the coin
// counter, the pause button and the pedals), the engine's frame with the level's scripts
// and physics, the UI's layout and everything the renderer is handed.

#include <gtest/gtest.h>

#include "engine/render/draw_list.hpp"
#include "engine/render/scene/drawn_pose.hpp"
#include "engine/render/scene/scene_frame.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "engine/ui/ui_system.hpp"
#include "level_session.hpp"
#include "support/allocation_count.hpp"

namespace greenlight::testing {
namespace {

TEST(LevelFrameAllocation, AStandingCarInALevelWithItsHudAllocatesNothingOnceWarm) {
    LevelSession s(12);
    DrawList world;
    ScreenDrawList screen;
    auto frame = [&] {
        s.frame();
        Scene& scene = s.scene();
        UiSystem::layout(scene);
        gatherWorld(scene, currentStepFraction(), world);
        screen.clear();
        UiSystem::draw(scene, screen);
    };
    for (int i = 0; i < 300; ++i) frame();
    const long before = allocationCount();
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_FALSE(s.leftTheLevel());
    EXPECT_GT(world.meshes().size(), 10u) << "the level is drawn";
    EXPECT_GT(screen.quads().size(), 4u) << "and its HUD";
}

}  // namespace
}  // namespace greenlight::testing
