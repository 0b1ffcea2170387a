#pragma once

// The window's gamepad: SDL's game-controller events turned into the devices' gamepad
// state. The first controller plugged in (before the game starts or while it runs) is
// the one the game reads; when it is pulled out, the next one still plugged in takes
// its place, and with none left the gamepad reads as released and centred.
//
// Inside the app layer only: it needs SDL's game-controller subsystem started.

#include <SDL2/SDL.h>

namespace greenlight {

class InputDevices;

class GamepadSlot {
public:
    GamepadSlot() = default;
    ~GamepadSlot();
    GamepadSlot(const GamepadSlot&) = delete;
    GamepadSlot& operator=(const GamepadSlot&) = delete;

    // Takes a controller already plugged in when the game starts.
    void openFirst(InputDevices& devices);
    // Feeds one event; false when it was no game-controller event.
    bool handle(const SDL_Event& event, InputDevices& devices);

    bool connected() const { return controller_ != nullptr; }

private:
    bool open(int deviceIndex, InputDevices& devices);
    void close(InputDevices& devices);

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

}  // namespace greenlight
