#pragma once

// The UI's part of the frame, for the host. In phase 1, after the frame's input is fed:
//   UiSystem::setScreenSize(drawable size);   // when the window's size is known or changes
//   UiSystem::dispatch(scene, devices);       // pointer events (bindings run here)
// once the frame's game code and destroys have run:
//   UiSystem::layout(scene);
// and then, for the renderer:
//   UiSystem::draw(scene, screenList);
// That one layout serves both the frame's drawing and the next frame's pointer events,
// so a press lands on what the player saw. Headless runs lay out and route against the
// screen size set (1280 × 720 until one is) and never draw.

#include "engine/core/math.hpp"

namespace greenlight {

class InputDevices;
class Scene;
class SceneObject;
class ScreenDrawList;

class UiSystem {
public:
    // The drawable area in pixels (engine/core/screen.hpp); the canvas of every scene
    // spans it.
    static void setScreenSize(Vec2 pixels);
    static Vec2 screenSize();

    // Lays every canvas of the scene out and writes each UI object's screen position
    // into its Transform. The widget queries call it for a fresh layout.
    static void layout(Scene& scene);
    // Both use the last layout while it fits the scene and the screen, and lay out
    // afresh otherwise (a scene's first frame, a resized window, removed widgets).
    // dispatch() also tells the devices whether the mouse's left press is the UI's.
    static void dispatch(Scene& scene, InputDevices& devices);
    // Appends the scene's visible widgets to `out`, in drawing order, and the focus
    // ring round the widget in focus.
    static void draw(Scene& scene, ScreenDrawList& out);
    // The widget the keyboard's or gamepad's focus is on (FocusNavigator), if any.
    static SceneObject* focused(Scene& scene);
};

}  // namespace greenlight
