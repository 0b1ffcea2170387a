// The procedural animator: a stride cycle in step with the speed, wider and faster
// swings when running, a small sway standing still, wheels spun by the distance
// covered, and bones left where they are once the animator is disabled.

#include "platform/traffic/animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "traffic_rig.hpp"

namespace greenlight::testing {
namespace {

class AnimatorTest : public TrafficRig {
protected:
    Animator* animator = nullptr;
    Transform* leg = nullptr;
    Transform* wheel = nullptr;

    AnimatorTest() {
        SceneObject& body = scene().createObject("Body");
        leg = &scene().createObject("Leg", &body.transform()).transform();
        wheel = &scene().createObject("Wheel", &body.transform()).transform();
        auto& a = body.addComponent<Animator>();
        a.bones = {{Ref<Transform>(*leg), Vec3::right(), 25, 0, 1, false},
                   {Ref<Transform>(*wheel), Vec3::right(), 0, 0, 1, true}};
        a.strideLength = 2;
        a.referenceSpeed = 1.4f;
        a.awake();  // again, now that it has its bones
        animator = &a;
    }
    // The widest swing of the leg (degrees) and how many times it swung forward, over `seconds`.
    std::pair<float, int> swing(float speed, float seconds) {
        animator->setSpeed(speed);
        float widest = 0;
        int swings = 0;
        bool forward = false;
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
            loop->runFrame(kFrame);
            Vec3 foot = leg->localRotation() * Vec3::down();
            float degrees = std::atan2(foot.z, -foot.y) * kRadToDeg;
            widest = std::max(widest, std::fabs(degrees));
            if (degrees > 1 && !forward) ++swings;
            forward = degrees > 1;
        }
        return {widest, swings};
    }
};

TEST_F(AnimatorTest, RunningSwingsWiderAndFasterThanWalking) {
    auto [walkSwing, walkSteps] = swing(1.4f, 4);
    auto [runSwing, runSteps] = swing(3.6f, 4);
    EXPECT_NEAR(walkSwing, 25, 1.5f);
    EXPECT_NEAR(runSwing, 25 * animator->maxSwingScale, 2.0f);
    EXPECT_EQ(walkSteps, 3) << "1.4 units/s over 2-unit strides: 2.8 cycles in 4 s";
    EXPECT_GE(runSteps, 7);
}

TEST_F(AnimatorTest, StandingStillItOnlySways) {
    auto [idle, steps] = swing(0, 6);
    EXPECT_GT(idle, 0.5f);
    EXPECT_LT(idle, 25 * animator->idleSwing + 0.5f);
}

TEST_F(AnimatorTest, AWheelTurnsOnceForEveryStrideCovered) {
    animator->setSpeed(2);
    loop->runFrame(kFrame);
    Quat start = wheel->localRotation();
    for (int i = 0; i < 10; ++i) loop->runFrame(kFrame);  // 0.4 units: a fifth of a stride
    EXPECT_NEAR(angleBetween(start, wheel->localRotation()), 72, 0.5f);
}

TEST_F(AnimatorTest, DisabledItLeavesTheBonesAlone) {
    swing(1.4f, 0.3f);
    Quat held = leg->localRotation();
    animator->setEnabled(false);
    run(1.0f);
    EXPECT_NEAR(angleBetween(held, leg->localRotation()), 0, 1e-3f);
}

}  // namespace
}  // namespace greenlight::testing
