#pragma once

// The garage camera's drift, drag-to-spin and zoom, one frame at a time, as numbers:
// the orbit step in degrees per frame and the main camera's field of view in degrees.

namespace greenlight {

struct GarageOrbit {
    float step = 0;          // degrees the view turns about the vehicle this frame
    float fieldOfView = 60;  // degrees
};

// What the player's fingers did this frame.
struct OrbitTouch {
    int count = 0;         // fingers on the screen
    bool moved = false;    // the only finger moved since the previous frame
    float horizontal = 0;  // its horizontal movement, pixels
};

// One finger dragging spins the view (up to rotateSpeed × 2 degrees a frame) and zooms
// in towards 50 degrees; one finger at rest holds both; no finger or several let the
// view drift at rotateSpeed × 0.02 and zoom back out towards 60. `dt` is scaled seconds.
GarageOrbit nextOrbit(GarageOrbit now, float rotateSpeed, OrbitTouch touch, float dt);

}  // namespace greenlight
