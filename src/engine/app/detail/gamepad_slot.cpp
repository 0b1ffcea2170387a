/*
 * Keeps at most one SDL controller open and translates its events into calls on InputDevices.
 * Button and axis events carry the instance id of their controller, and those from a controller
 * other than the open one are swallowed. Opening and closing each report the connection, so a swap
 * of controllers reaches the devices as a disconnect followed by a connect.
 */
#include "engine/app/detail/gamepad_slot.hpp"

#include <optional>

#include "engine/input/input_devices.hpp"

namespace greenlight {
namespace {

// Face buttons are mapped to a place on the pad (A is South, Y is North). A button without a
// counterpart gives nullopt, and handle() then drops the press.
std::optional<GamepadButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> axisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// SDL's sticks run −32768 … 32767 with y growing downward; ours are −1 … 1 with y up.
float axisValue(GamepadAxis axis, Sint16 raw) {
    // SDL's triggers run 0 … 32767 and so come out as 0 … 1, unflipped. A left stick pushed half
    // up reads about −16384 on its y axis and comes out as about 0.5.
    const float value = static_cast<float>(raw) / 32767.0f;
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -value : value;
}

}  // namespace

// Closes the handle directly, as there are no devices here to tell; this must happen while SDL's
// game-controller subsystem is still running.
GamepadSlot::~GamepadSlot() {
    if (controller_) SDL_GameControllerClose(controller_);
}

void GamepadSlot::openFirst(InputDevices& devices) {
    // Stops at the first controller that opens; one that fails to open leaves controller_ null,
    // and the next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) open(i, devices);
}

bool GamepadSlot::handle(const SDL_Event& e, InputDevices& devices) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, as open() takes it; in the other events
            // handled here it is an instance id.
            if (!controller_) open(e.cdevice.which, devices);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == instance_) {
                // close() must come first: openFirst() does nothing while controller_ is set.
                close(devices);
                openFirst(devices);  // another one still plugged in takes over
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which != instance_) return true;
            if (auto b = buttonOf(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    devices.gamepadButtonDown(*b);
                else
                    devices.gamepadButtonUp(*b);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which != instance_) return true;
            if (auto a = axisOf(e.caxis.axis)) devices.gamepadAxis(*a, axisValue(*a, e.caxis.value));
            return true;
        default:
            return false;
    }
}

bool GamepadSlot::open(int deviceIndex, InputDevices& devices) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) return false;
    // A device index can shift as controllers come and go, an instance id cannot, so later events
    // are matched by id.
    instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    devices.gamepadConnected(true);
    return true;
}

void GamepadSlot::close(InputDevices& devices) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // SDL's instance ids are not negative, so no controller's event matches an empty slot.
    instance_ = -1;
    devices.gamepadConnected(false);
}

}  // namespace greenlight
