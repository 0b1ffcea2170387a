// A flyer's on-screen controls through the driving HUD as it ships: the lift and
// descend buttons appear only while the player's vehicle flies and drive its up_down
// action as the mouse buttons do, the pedals give a flyer its thrust, and a mouse
// press that a widget takes never lifts it.

#include <gtest/gtest.h>

#include "controls/register_controls.hpp"
#include "engine/core/content.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget_query.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/car_inputs.hpp"
#include "vehicle/register_vehicle.hpp"

namespace greenlight {
namespace {

// Runs the driving HUD beside a player's vehicle and reads back the input actions a vehicle's
// controller would read. The fixture has no engine: it owns the content, the scene and the
// devices, and its frame method does by hand the input, UI, start and update steps of a frame. A
// test calls startScene first, which wakes the scene and enables the actions, and then feeds
// events frame by frame. Touches and clicks pass through the UI to widgets, and their effect is
// read from up_down, moveV and carController::accelFwd.
class FlightHud : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiTypes(ComponentRegistry::global());
        registerPhysicsTypes(ComponentRegistry::global());
        registerControlsTypes(ComponentRegistry::global());
        registerVehicleTypes(ComponentRegistry::global());
        Time::reset();
        // The actions read whichever devices are current, so the fixture's own are made current
        // here and taken out again in TearDown, before they are destroyed.
        InputDevices::setCurrent(&devices);
        UiSystem::setScreenSize({1280, 720});
        auto prefab = content.prefab("driving_hud");
        ASSERT_TRUE(prefab) << prefab.error().describe();
        hud = &scene.instantiate(*prefab.value(), Vec3::zero(), Quat::identity());

        // The player's vehicle: a bare controller on a body (it never steps here).
        const Scene::AwakeHold hold = scene.holdAwake();
        SceneObject& car = scene.createObject("Vehicle");
        car.addComponent<RigidBody>();
        vehicle = &car.addComponent<carController>();
        // Assigned while the hold above keeps the new objects from waking, so the controller has
        // its references by the time startScene wakes it.
        vehicle->groundCheck = &car.transform();
        vehicle->fricAt = &car.transform();
        vehicle->CentreOfMass = &car.transform();
    }
    // Sets the flag before anything wakes and ends with one empty frame, so the HUD has already
    // shown or hidden the flight buttons when the test goes on.
    void startScene(bool flying) {
        vehicle->AirVehicle = flying;
        scene.awakeAll();
        actions.Enable();
        frame();
    }
    void TearDown() override {
        actions.Disable();
        carController::accelFwd = 0;
        InputDevices::setCurrent(nullptr);
    }

    // The order carries the tests: the device frame begins before the events are fed, so they
    // belong to this frame, and the UI dispatches them before the update phase, so components see
    // what the widgets have taken.
    template <class F>
    void frame(F&& feed) {
        devices.beginFrame();
        feed(devices);
        Time::beginFrame(1.0f / 60);
        UiSystem::dispatch(scene, devices);
        scene.startPhase();
        scene.updatePhase();
    }
    void frame() {
        frame([](InputDevices&) {});
    }
    Vec2 widget(const char* target) {
        auto at = locateWidget(scene, target);
        EXPECT_TRUE(at.has_value()) << target;
        return at.value_or(Vec2{});
    }
    // Uses findAny because the object may be switched off, and asks the whole hierarchy because a
    // hidden parent hides it too.
    bool shown(const char* name) { return scene.findAny(name)->activeInHierarchy(); }
    float upDown() { return actions.carAction().up_down().readValue<float>(); }
    float moveV() { return actions.carAction().moveV().readValue<float>(); }

    ContentLibrary content{GREENLIGHT_CONTENT_DIR};
    Scene scene{"flight hud"};
    // The hud and the vehicle are owned by the scene; these are plain pointers into it.
    SceneObject* hud = nullptr;
    InputDevices devices;
    carController* vehicle = nullptr;
    CarInputs actions;  // what the vehicle's controller reads
};

TEST_F(FlightHud, TheButtonsShowOnlyWhileThePlayersVehicleFlies) {
    startScene(/*flying=*/false);
    EXPECT_FALSE(shown("Flight_buttons"));
    // The flag is changed on a running scene, so the HUD has to follow it from frame to frame and
    // not only at the start.
    vehicle->AirVehicle = true;
    frame();
    EXPECT_TRUE(shown("Flight_buttons"));
    vehicle->object().setActive(false);  // crashed and taken away
    frame();
    EXPECT_FALSE(shown("Flight_buttons"));
}

TEST_F(FlightHud, LiftAndDescendDriveUpDownAsTheMouseButtonsDo) {
    startScene(/*flying=*/true);
    // Located while the buttons are shown, which needs the flying vehicle set up just before.
    const Vec2 lift = widget("Lift_button"), descend = widget("Descend_button");
    EXPECT_EQ(upDown(), 0.0f);
    frame([&](InputDevices& d) { d.touchDown(1, lift); });
    EXPECT_EQ(upDown(), 1.0f);
    // Lift counts +1 and descend -1, so the steps below read 1, then 1 - 1 = 0, then -1 once lift
    // is released, then 0.
    frame([&](InputDevices& d) { d.touchDown(2, descend); });
    EXPECT_EQ(upDown(), 0.0f) << "both held cancel out, as both mouse buttons do";
    frame([&](InputDevices& d) { d.touchUp(1, lift); });
    EXPECT_EQ(upDown(), -1.0f);
    frame([&](InputDevices& d) { d.touchUp(2, descend); });
    EXPECT_EQ(upDown(), 0.0f);
    EXPECT_FALSE(devices.held(MouseButton::Left)) << "the device's own state is untouched";
}

TEST_F(FlightHud, ThePedalsGiveAFlyerItsThrustAndACarNone) {
    // The flyer comes first and the same running vehicle then becomes a car, which shows that
    // moveV follows the flag at the time of the press.
    for (bool flying : {true, false}) {
        SCOPED_TRACE(flying ? "flyer" : "car");
        vehicle->AirVehicle = flying;
        // True only in the first round; after that the actions stay enabled and the scene is
        // awake.
        if (!actions.carAction().enabled()) startScene(flying);
        for (const char* pedal : {"@VehicleAccelForward:1", "@VehicleAccelForward:-1"}) {
            const Vec2 at = widget(pedal);
            frame([&](InputDevices& d) { d.touchDown(3, at); });
            EXPECT_NE(carController::accelFwd, 0.0f);
            // The reverse pedal gives a flyer +1 as well: the sign reaches accelFwd but not moveV.
            EXPECT_EQ(moveV(), flying ? 1.0f : 0.0f) << pedal;
            frame([&](InputDevices& d) { d.touchUp(3, at); });
            EXPECT_EQ(moveV(), 0.0f);
        }
    }
}

TEST_F(FlightHud, AMousePressThatAWidgetTakesNeverLiftsTheFlyer) {
    startScene(/*flying=*/true);
    const Vec2 pedal = widget("@VehicleAccelForward:1");
    // The pointer moves before the button goes down, so the press lands on the pedal and not where
    // the mouse was.
    frame([&](InputDevices& d) {
        d.mouseMove(pedal);
        d.mouseButtonDown(MouseButton::Left);
    });
    EXPECT_EQ(carController::accelFwd, 1.0f);
    EXPECT_EQ(upDown(), 0.0f) << "the click is the pedal's";
    frame([&](InputDevices& d) { d.mouseButtonUp(MouseButton::Left); });

    // On the view, away from every widget, the same button lifts.
    frame([&](InputDevices& d) {
        d.mouseMove({640, 200});
        d.mouseButtonDown(MouseButton::Left);
    });
    EXPECT_EQ(upDown(), 1.0f);
    frame([&](InputDevices& d) { d.mouseButtonUp(MouseButton::Left); });

    // The mouse on the descend button: down, not the left button's up.
    const Vec2 descend = widget("Descend_button");
    frame([&](InputDevices& d) {
        d.mouseMove(descend);
        d.mouseButtonDown(MouseButton::Left);
    });
    // -1 rather than 0 shows that the click counts once: had the left button lifted as well, 1 - 1
    // would cancel out.
    EXPECT_EQ(upDown(), -1.0f);
}

TEST_F(FlightHud, HidingTheControlsLetsGoOfEverythingTheyHeld) {
    startScene(/*flying=*/true);
    const Vec2 lift = widget("Lift_button"), pedal = widget("@VehicleAccelForward:1");
    frame([&](InputDevices& d) {
        d.touchDown(1, lift);
        d.touchDown(2, pedal);
    });
    // Both must be held first, or the zeros after hiding would prove nothing.
    ASSERT_EQ(upDown(), 1.0f);
    ASSERT_EQ(moveV(), 1.0f);
    hud->setActive(false);  // the finish hides the driving controls with the fingers still down
    // No touchUp is ever sent, so the release has to come from the HUD being hidden.
    frame();
    EXPECT_EQ(upDown(), 0.0f);
    EXPECT_EQ(moveV(), 0.0f);
}

}  // namespace
}  // namespace greenlight
