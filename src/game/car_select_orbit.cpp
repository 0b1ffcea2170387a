#include "game/car_select_orbit.hpp"

#include <algorithm>

namespace greenlight {
namespace {

constexpr float kDragLimit = 2;      // pixels a frame that still speed the spin up
constexpr float kDriftDrag = 0.02f;  // the drift, as a drag of this many pixels a frame
constexpr float kZoomedIn = 50;      // degrees while a finger drags
constexpr float kZoomedOut = 60;     // degrees otherwise

float approach(float from, float to, float rate) { return from + (to - from) * std::clamp(rate, 0.0f, 1.0f); }

}  // namespace

GarageOrbit nextOrbit(GarageOrbit now, float rotateSpeed, OrbitTouch touch, float dt) {
    if (touch.count == 1 && !touch.moved) return now;
    GarageOrbit next = now;
    if (touch.count == 1) {
        const float drag = std::clamp(touch.horizontal, -kDragLimit, kDragLimit);
        next.step = approach(now.step, rotateSpeed * drag, 3 * dt);
        const float fov = std::clamp(now.fieldOfView, kZoomedIn, kZoomedOut);
        next.fieldOfView = approach(fov, kZoomedIn, dt);
    } else {
        next.step = approach(now.step, rotateSpeed * kDriftDrag, 3 * dt);
        next.fieldOfView = approach(now.fieldOfView, kZoomedOut, dt);
    }
    return next;
}

}  // namespace greenlight
