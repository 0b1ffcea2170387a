#pragma once

// The viewpoint of a frame and the projection the UI uses to place things over the
// world. The world is left-handed (x right, y up, z forward) and so is the camera: it
// looks along its rotation's forward axis; only the projection flips z for OpenGL.

#include "engine/core/math.hpp"

namespace greenlight {

// The drawable area in pixels.
struct Viewport {
    int width = 1;
    int height = 1;

    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

struct Camera {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres
};

// Where `world` appears: x, y in pixels from the viewport's top-left corner, z its
// distance in front of the camera along the view axis in metres. z ≤ 0 means the point
// is behind the camera, and x, y then mean nothing useful.
Vec3 worldToScreen(const Camera& camera, Viewport viewport, Vec3 world);

}  // namespace greenlight
