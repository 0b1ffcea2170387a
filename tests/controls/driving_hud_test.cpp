// The in-level driving HUD as it ships: its wiring, its layout on phone and desktop
// screens, and the pedals and the wheel worked through the real UI, one finger each.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "controls/mobile_controls.hpp"
#include "controls/register_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/app/frame_loop.hpp"
#include "engine/core/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"
#include "engine/ui/widget_query.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {
namespace {

// Loads the shipped driving_hud prefab into a real engine and works it with device events,
// checking its references, its layout on several screens and what the pedals and the wheel write.
// Input goes in through InputDevices, the frame loop hands it to the UI, and the results are read
// from the statics of carController and SteeringWheel. Those statics and the UI's screen size
// outlive a test, so the fixture resets them before and after. Rectangles are in screen pixels
// with y growing downward, and two that only share an edge do not overlap.
struct ScreenRect {
    float left, top, right, bottom;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

class DrivingHud : public ::testing::Test {
protected:
    // The order matters: component types are registered before the prefab that names them is
    // loaded, and the wheel is looked up only after setScene has made the HUD the engine's scene.
    // A failed ASSERT here leaves the wheel null, and the test body is then skipped.
    void SetUp() override {
        registerUiTypes(ComponentRegistry::global());
        registerControlsTypes(ComponentRegistry::global());
        Time::reset();
        releaseAll();
        auto loaded = engine.content().prefab("driving_hud");
        ASSERT_TRUE(loaded) << loaded.error().describe();
        prefab = loaded.value();
        auto hud = std::make_unique<Scene>("driving hud");
        hud->instantiate(*prefab, Vec3::zero(), Quat::identity());
        engine.setScene(std::move(hud));
        wheel = scene().findComponent<SteeringWheel>();
        ASSERT_NE(wheel, nullptr);
        UiSystem::setScreenSize({1280, 720});
    }
    void TearDown() override {
        UiSystem::setScreenSize({1280, 720});
        releaseAll();
    }
    static void releaseAll() {
        carController::accelFwd = 0;
        carController::steerAmount = 0;
        SteeringWheel::axis = 0;
    }

    // One frame of the game with what `feed` does to the devices.
    template <class F>
    void frame(F&& feed) {
        // The events go in before the frame runs, so a test can check their effect as soon as this
        // returns.
        feed(devices);
        loop.runFrame(1.0 / 60);
    }
    void frame() {
        frame([](InputDevices&) {});
    }

    // Gives the upright box around a widget's four screen corners. A name that is not found fails
    // the test and yields an empty rectangle at 0, 0.
    ScreenRect rectOf(const std::string& name) {
        // Laid out afresh on every call, so a screen size or an active flag changed just before is
        // taken into account.
        UiSystem::layout(scene());
        const SceneObject* object = scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        const ui::UiNode* node = object ? scene().service<ui::UiTree>().find(*object) : nullptr;
        EXPECT_NE(node, nullptr) << name;
        if (!node) return {};
        // Starts inside out, with left and top huge and right and bottom hugely negative, so the
        // first corner replaces all four sides.
        ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 c : node->screenCorners()) {
            r = {std::min(r.left, c.x), std::min(r.top, c.y), std::max(r.right, c.x),
                 std::max(r.bottom, c.y)};
        }
        return r;
    }
    // After a layout the wheel image's transform holds its place on the screen, and x and y serve
    // directly as touch coordinates.
    Vec2 wheelCentre() {
        UiSystem::layout(scene());
        const Vec3 p = wheel->steeringWheel->transform().position();
        return {p.x, p.y};
    }
    // Finds a pedal by the operation and argument it is bound to, not by its object name:
    // "@VehicleAccelForward:1" is the forward pedal and "@VehicleAccelForward:-1" the reverse one.
    Vec2 pedal(const std::string& target) {
        auto at = locateWidget(scene(), target);
        EXPECT_TRUE(at.has_value()) << target;
        return at.value_or(Vec2{});
    }

    // Declared before the loop, which is built from the engine and the devices and has to be
    // destroyed before them.
    Engine engine{GREENLIGHT_CONTENT_DIR};
    InputDevices devices;
    FrameLoop loop{engine, devices};
    PrefabRef prefab;
    Scene& scene() { return engine.scene(); }  // the HUD's, once SetUp has switched to it
    // Belongs to the engine's scene; valid only while that scene is the current one.
    SteeringWheel* wheel = nullptr;
};

TEST_F(DrivingHud, SetsEveryReferenceAndMakesFullLockASteeringOfOne) {
    // Reports every error the validation finds instead of stopping at the first.
    for (const ContentError& missing : validateScene(prefab->description()))
        ADD_FAILURE() << missing.describe();
    SceneObject& image = wheel->object();
    EXPECT_EQ(image.name(), "steeringWheel");
    EXPECT_EQ(wheel->steeringWheel.get(), &image) << "the wheel turns the image it sits on";
    EXPECT_EQ(wheel->backToZeroDegreeRotation.get(), image.getComponent<SteeringWheelRotateBack>());
    // The wheel and its spin back refer to each other, so both directions are checked.
    EXPECT_EQ(image.getComponent<SteeringWheelRotateBack>()->steeringWheel.get(), wheel);
    // The axis is rotation / maxAngle * returnValue; at full lock rotation equals maxAngle, which
    // leaves returnValue, and that has to be 1 for a steering range of -1 to 1.
    EXPECT_FLOAT_EQ(wheel->returnValue / wheel->maxAngle * wheel->maxAngle, 1.0f);
    EXPECT_LE(wheel->maxAngle, 360.0f);
    EXPECT_NE(scene().findComponent<Mobile_Controls>(), nullptr);
}

struct Screen {
    const char* name;
    float width, height;
};

class DrivingHudLayout : public DrivingHud, public ::testing::WithParamInterface<Screen> {};

// Sizes are measured against the shorter side, so the same bounds serve portrait and landscape. At
// 1280 x 720 the wheel must be 180 to 360 px wide, a pedal at least 108 px on its smaller side and
// a flight button at least 86.4 px.
TEST_P(DrivingHudLayout, ThumbSizedControlsInTheirCornersWithoutOverlap) {
    const Screen& s = GetParam();
    UiSystem::setScreenSize({s.width, s.height});
    const float shortSide = std::min(s.width, s.height);
    const ScreenRect wheelRect = rectOf("steeringWheel");
    const ScreenRect forward = rectOf("Pedal_forward");
    const ScreenRect reverse = rectOf("Pedal_reverse");

    for (const ScreenRect& r : {wheelRect, forward, reverse}) {
        EXPECT_GE(r.left, 0.0f);
        EXPECT_GE(r.top, 0.0f);
        EXPECT_LE(r.right, s.width);
        EXPECT_LE(r.bottom, s.height);
        EXPECT_GT(r.top, s.height / 2) << "in the bottom half";
    }
    EXPECT_FALSE(wheelRect.overlaps(forward));
    EXPECT_FALSE(wheelRect.overlaps(reverse));
    EXPECT_FALSE(forward.overlaps(reverse));
    EXPECT_LT(wheelRect.right, s.width / 2) << "the wheel for the left thumb";
    EXPECT_GT(std::min(forward.left, reverse.left), s.width / 2) << "the pedals for the right";

    EXPECT_GE(wheelRect.width(), 0.25f * shortSide);
    EXPECT_LE(wheelRect.width(), 0.5f * shortSide);
    for (const ScreenRect& p : {forward, reverse})
        EXPECT_GE(std::min(p.width(), p.height()), 0.15f * shortSide);

    // A flyer's lift and descend buttons, over the wheel for the same thumb.
    scene().findAny("Flight_buttons")->setActive(true);
    // These two are measured only now, once their group has been switched on; rectOf lays the
    // screen out again with them in it.
    const ScreenRect lift = rectOf("Lift_button"), descend = rectOf("Descend_button");
    for (const ScreenRect& r : {lift, descend}) {
        EXPECT_GE(r.left, 0.0f);
        EXPECT_GE(r.top, 0.0f);
        EXPECT_LT(r.right, s.width / 2);
        EXPECT_LT(r.bottom, wheelRect.top) << "above the wheel";
        EXPECT_GE(std::min(r.width(), r.height()), 0.12f * shortSide);
        EXPECT_FALSE(r.overlaps(forward) || r.overlaps(reverse));
    }
    EXPECT_FALSE(lift.overlaps(descend));
}

// The generator puts the screen's name into the test name, so the names must be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Screens, DrivingHudLayout,
    ::testing::Values(Screen{"Desktop720p", 1280, 720}, Screen{"Desktop1080p", 1920, 1080},
                      Screen{"SmallWindow", 800, 600}, Screen{"PhonePortrait", 720, 1280},
                      Screen{"TallPhonePortrait", 1080, 2340}, Screen{"TallPhoneLandscape", 2340, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingHud, OneFingerHoldsThePedalWhileAnotherTurnsTheWheel) {
    frame();  // the spin back on at the start centres the wheel and switches off
    const Vec2 centre = wheelCentre();
    const Vec2 forward = pedal("@VehicleAccelForward:1");
    auto around = [&](float degrees) {  // 90 px from the centre, 0° straight below, clockwise
        const float r = degrees * kDegToRad;
        return Vec2{centre.x - 90 * std::sin(r), centre.y + 90 * std::cos(r)};
    };

    // Fingers are told apart by id: 1 stays on the pedal to the end while 2 works the wheel.
    frame([&](InputDevices& d) { d.touchDown(1, forward); });
    EXPECT_EQ(carController::accelFwd, 1.0f);
    frame([&](InputDevices& d) { d.touchDown(2, around(0)); });
    EXPECT_EQ(SteeringWheel::axis, 0.0f) << "a touch alone does not turn it";

    float last = 0;
    // Steps of 15° stay far below half a turn, beyond which a move would be counted the other way
    // round.
    for (float degrees = 15; degrees <= 90; degrees += 15) {
        frame([&](InputDevices& d) { d.touchMove(2, around(degrees)); });
        EXPECT_EQ(carController::accelFwd, 1.0f) << "the pedal stays held";
        EXPECT_GT(SteeringWheel::axis, last) << "at " << degrees << "°";
        EXPECT_EQ(carController::steerAmount, SteeringWheel::axis);
        last = SteeringWheel::axis;
    }
    // 90° gives 0.5, which puts the full lock of the shipped wheel at 180°.
    EXPECT_NEAR(SteeringWheel::axis, 0.5f, 1e-3f) << "a quarter turn is half of full lock";

    frame([&](InputDevices& d) { d.touchUp(2, around(90)); });
    // Half a second of frames for the wheel to cover 90° and snap to the centre.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(SteeringWheel::axis, 0.0f) << "spun back once let go";
    EXPECT_EQ(carController::steerAmount, 0.0f);
    EXPECT_EQ(carController::accelFwd, 1.0f);

    frame([&](InputDevices& d) { d.touchUp(1, forward); });
    EXPECT_EQ(carController::accelFwd, 0.0f);
}

// The reverse pedal has no operation of its own: it calls the forward one with -1, so a single
// static carries both directions and either release writes 0.
TEST_F(DrivingHud, ReversePedalDrivesBackwardsAndTheArrowKeysPressThePedals) {
    const Vec2 reverse = pedal("@VehicleAccelForward:-1");
    frame([&](InputDevices& d) { d.touchDown(5, reverse); });
    EXPECT_EQ(carController::accelFwd, -1.0f);
    frame([&](InputDevices& d) { d.touchUp(5, reverse); });
    EXPECT_EQ(carController::accelFwd, 0.0f);

    struct KeyCase {
        Key key;
        float pedal;
    };
    // Each key is let go before the next goes down, so neither result can come from the other key.
    for (KeyCase c : {KeyCase{Key::Up, 1}, KeyCase{Key::Down, -1}}) {
        frame([&](InputDevices& d) { d.keyDown(c.key); });
        EXPECT_EQ(carController::accelFwd, c.pedal);
        frame([&](InputDevices& d) { d.keyUp(c.key); });
        EXPECT_EQ(carController::accelFwd, 0.0f);
    }
}

}  // namespace
}  // namespace greenlight
