// Skid marks of each wheel: where the trail is laid, when it and the smoke run (the
// wheel's own side speed against SkidEnable, on the ground only), its width, and the
// trail switched with the component.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "vehicle/feedback_car.hpp"

namespace greenlight {
namespace {

using testing::FeedbackCar;

// Both sizes go in through the fixture's options, since the marks take their place and width when
// they are created.
struct PlacementCase {
    const char* name;
    float wheelRadius;
    float skidWidth;
};

class SkidMarksAtCreation : public ::testing::TestWithParam<PlacementCase> {};

// No frame is run: placement, width and the silent state must all come from creation alone.
TEST_P(SkidMarksAtCreation, SitJustAboveTheWheelBottomNotEmitting) {
    const PlacementCase& c = GetParam();
    FeedbackCar::Options options;
    options.wheelRadius = c.wheelRadius;
    options.skidWidth = c.skidWidth;
    FeedbackCar car(options);
    for (const FeedbackCar::Wheel& wheel : car.wheels) {
        const Transform& marks = wheel.marks->transform();
        EXPECT_NEAR(marks.localPosition().y, 0.03f - c.wheelRadius, 1e-6f);
        EXPECT_EQ(marks.localPosition().x, 0.0f);
        EXPECT_EQ(marks.localPosition().z, 0.0f);
        const float wheelBottom = wheel.body->transform().position().y - c.wheelRadius;
        // The same height checked in world space, which also covers the pivot between wheel and
        // marks. The tolerance is wider because world positions add rounding.
        EXPECT_NEAR(marks.position().y - wheelBottom, 0.03f, 1e-5f);
        EXPECT_FALSE(wheel.trail->emitting);
        EXPECT_FLOAT_EQ(wheel.trail->startWidth, c.skidWidth);
        EXPECT_FALSE(wheel.smoke->isPlaying());
    }
}

// The first case equals the fixture's defaults; the second changes both values, so a fixed height
// or width in the component would fail. A radius of 0.6 gives a local height of −0.57.
INSTANTIATE_TEST_SUITE_P(Wheels, SkidMarksAtCreation,
                         ::testing::Values(PlacementCase{"ArcadeTyre", 0.35f, 0.12f},
                                           PlacementCase{"BigWideTyre", 0.6f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the wheels unrotated, x is the side speed and z the rolling speed.
struct EmitCase {
    const char* name;
    bool grounded;
    Vec3 wheelVelocity;  // world; the wheels stand square to the world
    bool emits;
};

constexpr float kSkidEnable = 20;
// The next float above 20, the smallest step that can tell a strict comparison from one that
// includes the limit.
const float kAboveSkidEnable = std::nextafter(kSkidEnable, std::numeric_limits<float>::infinity());

class SkidMarksEmit : public ::testing::TestWithParam<EmitCase> {};

// grounded and the velocity are set by hand and last through the frame, because no physics step
// runs to replace them.
TEST_P(SkidMarksEmit, WhileTheWheelSlidesSidewaysOnTheGround) {
    const EmitCase& c = GetParam();
    FeedbackCar car;
    car.controller->SkidEnable = kSkidEnable;
    car.controller->grounded = c.grounded;
    car.wheels[0].body->setVelocity(c.wheelVelocity);
    car.frame();

    EXPECT_EQ(car.wheels[0].trail->emitting, c.emits);
    EXPECT_EQ(car.wheels[0].smoke->isPlaying(), c.emits) << "smoke goes with the mark";
    // The other three wheels have no velocity of their own, so a mark there would mean that wheels
    // share one slide value.
    for (std::size_t i = 1; i < car.wheels.size(); ++i)
        EXPECT_FALSE(car.wheels[i].trail->emitting) << "wheel " << i << " is not sliding";
}

// Rolling at 40 is twice the limit but has no side part. A side speed of exactly 20 gives no mark,
// the next float does, and to the left only its size matters. At 19.95, just 0.05 under the limit,
// there is still none, and in the air even 60 is not enough.
INSTANTIATE_TEST_SUITE_P(
    Edges, SkidMarksEmit,
    ::testing::Values(EmitCase{"Rolling", true, {0, 0, 40}, false},
                      EmitCase{"ExactlySkidEnable", true, {kSkidEnable, 0, 5}, false},
                      EmitCase{"JustAboveSkidEnable", true, {kAboveSkidEnable, 0, 5}, true},
                      EmitCase{"SlidingLeft", true, {-kAboveSkidEnable, 0, 5}, true},
                      EmitCase{"WithinTheSoundsMargin", true, {kSkidEnable - 0.05f, 0, 0}, false},
                      EmitCase{"AirborneSliding", false, {60, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkidMarksEmit, SideSpeedIsMeasuredInTheWheelsOwnAxes) {
    FeedbackCar car;
    car.controller->SkidEnable = kSkidEnable;
    car.controller->grounded = true;
    FeedbackCar::Wheel& wheel = car.wheels[1];
    wheel.body->transform().setLocalRotation(Quat::euler(0, 90, 0));  // its right axis is world −z

    // The wheel's right axis is now world −z, so 30 along x has a side part of 0; a measure taken
    // in world axes would wrongly emit here.
    wheel.body->setVelocity({30, 0, 0});  // along the wheel
    car.frame();
    EXPECT_FALSE(wheel.trail->emitting);

    // Along z the side part is −30, whose size is over 20.
    wheel.body->setVelocity({0, 0, 30});  // across it
    car.frame();
    EXPECT_TRUE(wheel.trail->emitting);
    EXPECT_TRUE(wheel.smoke->isPlaying());
}

// Changes one condition at a time: the ground is lost while the side speed stays at 25, then it is
// regained, then the side speed drops to 5 with the car still grounded. Either one alone must end
// both mark and smoke.
TEST(SkidMarksEmit, StopWithTheSlideAndOnLeavingTheGround) {
    FeedbackCar car;
    car.controller->SkidEnable = kSkidEnable;
    car.controller->grounded = true;
    FeedbackCar::Wheel& wheel = car.wheels[2];
    wheel.body->setVelocity({25, 0, 10});
    car.frame();
    ASSERT_TRUE(wheel.trail->emitting);

    car.controller->grounded = false;
    car.frame();
    EXPECT_FALSE(wheel.trail->emitting);
    EXPECT_FALSE(wheel.smoke->isPlaying());

    car.controller->grounded = true;
    car.frame();
    EXPECT_TRUE(wheel.trail->emitting);
    wheel.body->setVelocity({5, 0, 10});
    car.frame();
    EXPECT_FALSE(wheel.trail->emitting);
    EXPECT_FALSE(wheel.smoke->isPlaying());
}

TEST(SkidMarksTrail, LaysItsPointsThreeHundredthsAboveTheWheelBottom) {
    FeedbackCar car;
    car.controller->SkidEnable = kSkidEnable;
    car.controller->grounded = true;
    FeedbackCar::Wheel& wheel = car.wheels[0];
    Transform& body = car.controller->transform();
    for (int frame = 0; frame < 20; ++frame) {
        wheel.body->setVelocity({30, 0, 12});
        // Nothing integrates the velocity here, so the car is moved by hand by what one frame at
        // that velocity would give: 30 / 60 = 0.5 and 12 / 60 = 0.2. The wheels follow as its
        // children.
        body.setPosition(body.position() + Vec3{0.5f, 0, 0.2f});
        car.frame();
    }
    const Trail& trail = wheel.trail->trail();
    // Keeps the loop below from passing on an empty trail.
    ASSERT_GT(trail.pointCount(), 10u);
    // The 0.35 is the fixture's default wheel radius. The car moves only in x and z, so the height
    // read after the last frame holds for all the points laid before.
    const float wheelBottom = wheel.body->transform().position().y - 0.35f;
    for (std::size_t i = 0; i < trail.pointCount(); ++i)
        EXPECT_NEAR(trail.point(i).position.y, wheelBottom + 0.03f, 1e-5f) << "point " << i;
    // This wheel travelled just as far, but its body has no velocity, so the mark depends on the
    // velocity and not on the distance moved.
    EXPECT_EQ(car.wheels[1].trail->trail().pointCount(), 0u) << "a rolling wheel lays no mark";
}

// The trail has to follow both the component's own switch and the activity of its object, or it
// would stay on after its SkidMarks had been turned off.
TEST(SkidMarksTrail, IsSwitchedWithTheComponent) {
    FeedbackCar car;
    FeedbackCar::Wheel& wheel = car.wheels[0];
    ASSERT_TRUE(wheel.trail->enabled());
    wheel.marks->setEnabled(false);
    EXPECT_FALSE(wheel.trail->enabled());
    wheel.marks->setEnabled(true);
    EXPECT_TRUE(wheel.trail->enabled());
    wheel.marks->object().setActive(false);
    EXPECT_FALSE(wheel.trail->enabled());
}

TEST(SkidMarksSetup, WithoutItsControllerItSaysSoAndLaysNothing) {
    std::vector<std::string> errors;
    // Installed before the car is built, so the count below also shows that the four fully wired
    // wheels log no error.
    setLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    FeedbackCar car;
    SceneObject& extra = car.scene().createObject("LooseSkidMarks", car.wheels[0].pivot);
    TrailRenderer& trail = extra.addComponent<TrailRenderer>();
    SkidMarks& marks = extra.addComponent<SkidMarks>();  // awoken at once: the scene is live
    // The sink holds a reference to errors, so it is removed before that vector goes out of scope;
    // by now the awake has already logged.
    setLogSink({});
    (void)marks;

    // One message has to name both missing references and the object, not one message for each.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("wheel, carController"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("LooseSkidMarks"), std::string::npos) << errors[0];
    car.controller->grounded = true;
    // The loose marks hang under this wheel's pivot, so they would emit if they took the wheel
    // from their parent instead of from their own reference.
    car.wheels[0].body->setVelocity({50, 0, 0});
    car.frame();
    EXPECT_FALSE(trail.emitting);
}

}  // namespace
}  // namespace greenlight
