// SDL's game controllers as the game sees them, with SDL's own virtual joystick in
// place of a real pad: plugged in before or during the game, its buttons, triggers and
// sticks reach the devices (sticks with y up), and pulling it out releases everything.

#include "engine/app/detail/gamepad_slot.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/input_devices.hpp"

namespace greenlight {
namespace {

class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        slot.reset();
        if (joystick) SDL_JoystickClose(joystick);
        for (int index : attached) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    // A virtual controller with the standard layout; its index among the joysticks.
    int plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        return index;
    }
    // The virtual pad's joystick, through which the test moves its controls.
    SDL_Joystick* controls(int index) {
        if (!joystick) joystick = SDL_JoystickOpen(index);
        return joystick;
    }
    // Delivers what SDL has queued to the slot.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) slot->handle(e, devices);
    }

    InputDevices devices;
    std::optional<GamepadSlot> slot{std::in_place};
    std::vector<int> attached;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, APadPluggedInWhileTheGameRunsIsReadAndLetGoWhenPulled) {
    pump();
    EXPECT_FALSE(devices.gamepadConnected());
    const int index = plugIn();
    pump();
    ASSERT_TRUE(slot->connected()) << "hot-plugged";
    EXPECT_TRUE(devices.gamepadConnected());

    SDL_Joystick* pad = controls(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    devices.beginFrame();
    pump();
    EXPECT_TRUE(devices.held(GamepadButton::South));
    EXPECT_TRUE(devices.pressed(GamepadButton::Start));
    EXPECT_FALSE(devices.held(GamepadButton::East));
    EXPECT_NEAR(devices.axis(GamepadAxis::RightTrigger), 1.0f, 1e-3f);
    EXPECT_NEAR(devices.axis(GamepadAxis::LeftX), -0.5f, 1e-3f);
    EXPECT_NEAR(devices.axis(GamepadAxis::LeftY), 1.0f, 1e-3f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    devices.beginFrame();
    pump();
    EXPECT_TRUE(devices.released(GamepadButton::South));

    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
    attached.clear();
    devices.beginFrame();
    pump();
    EXPECT_FALSE(slot->connected());
    EXPECT_FALSE(devices.gamepadConnected());
    EXPECT_FALSE(devices.held(GamepadButton::Start)) << "a pulled pad holds nothing";
    EXPECT_EQ(devices.axis(GamepadAxis::RightTrigger), 0.0f);
}

TEST_F(VirtualPad, APadPluggedInBeforeTheGameStartsIsTakenAtOnce) {
    plugIn();
    slot->openFirst(devices);
    EXPECT_TRUE(slot->connected());
    EXPECT_TRUE(devices.gamepadConnected());
}

TEST_F(VirtualPad, WhenThePadInUseIsPulledAnotherStillPluggedInTakesOver) {
    const int first = plugIn();
    pump();
    ASSERT_TRUE(slot->connected());
    plugIn();
    pump();
    SDL_JoystickDetachVirtual(first);
    attached.erase(attached.begin());
    pump();
    EXPECT_TRUE(slot->connected()) << "the second pad";
    EXPECT_TRUE(devices.gamepadConnected());
}

}  // namespace
}  // namespace greenlight
