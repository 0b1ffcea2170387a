#pragma once

// The chase view of the player's vehicle: the camera stays `distance` metres behind
// the target and `height` above it, swings round after the target's heading and
// follows its height with some lag, and looks at a point `lookAhead` metres in front of
// it. It never drops below `groundClearance` over the ground beneath it (ray cast
// down), so climbing a ramp or landing a jump does not put it under the road. It places
// itself at once when enabled, and follows the target where it is drawn between
// physics steps, so that the view does not judder against the car. When something
// solid stands between the target and the camera (a banner over the road, a tree in a
// bend) the camera pulls in in front of it at once, and eases back out once the view
// is clear again. On a screen taller than wide (a phone held upright) it stands
// `portraitPullBack` times further back and higher and aims at the target itself, so
// that the target sits in the middle of the picture, above the driving controls along
// the bottom, with the road ahead above it.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

// The rules, apart from the scene, for tests and tools.
namespace follow {
// Share of the remaining way covered in `dt` seconds when closing at `rate` per second:
// the same path whatever the frame rate.
float smoothing(float rate, float dt);
// Degrees about the vertical of a direction's horizontal part (0 along +z, 90 along +x),
// or `fallback` when it points (nearly) straight up or down.
float heading(Vec3 forward, float fallback);
// `from` turned toward `to` by the share `t` along the shorter way round, degrees.
float approachAngle(float from, float to, float t);
// The share of the way out to the camera's place to keep, with `clear` of it free of
// obstacles: nearer at once when the view is blocked, back out by the share `t`.
float pulledReach(float reach, float clear, float t);
}  // namespace follow

class FollowCamera : public Component {
public:
    Ref<Transform> target;  // the vehicle's body
    // When set, and whenever `target` is unset or gone, the camera takes the first active
    // object with this tag as its target (a scene that swaps vehicles follows the new one).
    std::string targetTag;
    float distance = 6.5f;          // metres behind the target
    float height = 2.6f;            // metres above the target
    float lookAhead = 3.0f;         // metres in front of the target that the camera aims at
    float aimHeight = 0.8f;         // metres above the target that the camera aims at
    float headingSmoothing = 3.5f;  // per second; higher swings round sooner
    float heightSmoothing = 4.0f;   // per second
    float groundClearance = 0.6f;   // metres kept over the ground below the camera
    float minimumDistance = 1.5f;   // metres from the aim point the camera may pull in to
    float pullOutSmoothing = 1.5f;  // per second; how soon it goes back out when clear
    float portraitPullBack = 1.5f;  // distance and height scale on an upright screen

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<FollowCamera>& t);

private:
    void follow(float dt);

    bool placed_ = false;  // false until the first pose after enabling
    float heading_ = 0;    // degrees, the camera's swing about the target
    float height_ = 0;     // metres, the camera's smoothed world height before the ground check
    float reach_ = 1;      // share of the way out to its place that the view is clear for
};

}  // namespace greenlight
