// Skid-mark trails and smoke run on game time in late updates, with or without a window.

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/scene_frame.hpp"
#include "engine/render/scene/trail_renderer.hpp"
#include "scene_fixture.hpp"

namespace greenlight {
namespace {

class Effects : public testing::SceneTest {
protected:
    // Both effects start switched off, so a test decides when marks and smoke begin.
    void SetUp() override {
        SceneTest::SetUp();
        load(R"({"objects": [
          {"id": "wheel", "components": [
            {"type": "TrailRenderer", "fields": {"emitting": false, "time": 2, "startWidth": 0.3, "minVertexDistance": 0.1}},
            {"type": "ParticleSystem", "fields": {"playOnAwake": false, "emissionRate": 60, "lifetime": 0.5}}]}]})");
    }
    // Frames with the wheel rolling along +z at 12 m/s.
    void roll(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The wheel moves before the frame runs, so the late update sees the new place. A step
            // of 0.2 is above the trail's minimum vertex distance of 0.1.
            object("wheel").transform().translate({0, 0, 0.2f}, Space::World);
            frame();
        }
    }
    TrailRenderer& trail() { return component<TrailRenderer>("wheel"); }
    ParticleSystem& smoke() { return component<ParticleSystem>("wheel"); }
};

TEST_F(Effects, TheTrailMarksOnlyWhileEmittingAndTheMarksFade) {
    roll(30);
    EXPECT_EQ(trail().trail().pointCount(), 0u) << "starts without marks";
    trail().emitting = true;
    roll(30);
    const std::size_t laid = trail().trail().pointCount();
    EXPECT_GT(laid, 20u);
    EXPECT_EQ(trail().trail().settings.startWidth, 0.3f);
    trail().emitting = false;
    // Half a second is less than the marks' 2 s, so the count may shrink but must not grow.
    roll(30);
    EXPECT_LE(trail().trail().pointCount(), laid) << "no new marks";
    roll(150);  // 2.5 s: past the marks' time
    EXPECT_EQ(trail().trail().pointCount(), 0u);
}

// At 60 puffs a second living half a second, about 30 can be alive at once.
TEST_F(Effects, SmokePlaysAndStopsAndStandsStillWhilePaused) {
    roll(10);
    EXPECT_TRUE(smoke().emitter().particles().empty());
    smoke().play();
    roll(30);
    const std::size_t puffs = smoke().emitter().particles().size();
    EXPECT_GT(puffs, 10u);
    Time::setTimeScale(0);
    // The wheel still moves here, but game time stands still, so puffs neither appear nor age.
    roll(60);
    EXPECT_EQ(smoke().emitter().particles().size(), puffs);
    // Time has to run again before the wait below, or the remaining puffs would not age out.
    Time::setTimeScale(1);
    smoke().stop();
    roll(60);  // a second: every puff has lived its half second
    EXPECT_TRUE(smoke().emitter().particles().empty());
    EXPECT_FALSE(smoke().isPlaying());
}

TEST_F(Effects, DisabledEffectsAreNotDrawn) {
    DrawList list;
    // Enabled effects are listed even though nothing has been emitted yet.
    gatherWorld(*scene, 1, list);
    EXPECT_EQ(list.trails().size(), 1u);
    EXPECT_EQ(list.particles().size(), 1u);
    trail().setEnabled(false);
    object("wheel").setActive(true);
    smoke().setEnabled(false);
    // The object is still active, so the enabled flags alone keep the effects out. The same list
    // is reused, and gathering must drop its earlier entries.
    gatherWorld(*scene, 1, list);
    EXPECT_TRUE(list.trails().empty());
    EXPECT_TRUE(list.particles().empty());
}

}  // namespace
}  // namespace greenlight
