#include "engine/render/detail/shadow_fit.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/detail/matrices.hpp"

namespace greenlight::render_detail {
namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kShadowDistance = 30.0f;
constexpr int kMapSize = 512;
const Vec3 kSun{0.3f, -1.0f, 0.2f};

// The corners of the part of the view that shadows cover: near plane to shadow distance.
std::array<glm::vec3, 8> coveredCorners(const Camera& camera) {
    const Quat q = camera.rotation.normalized();
    const glm::vec3 eye = toGlm(camera.position);
    const glm::vec3 f = toGlm(q * Vec3::forward()), r = toGlm(q.right()), u = toGlm(q.up());
    const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    std::array<glm::vec3, 8> corners;
    int i = 0;
    for (float z : {camera.nearClip, kShadowDistance})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[i++] = eye + z * (f + sx * tanV * kAspect * r + sy * tanV * u);
    return corners;
}

// A camera going round a showroom's centre, looking at it from above.
Camera orbiting(float degrees) {
    Camera camera;
    const float a = glm::radians(degrees);
    camera.position = {6 * std::sin(a), 2.5f, -6 * std::cos(a)};
    camera.rotation = Quat::euler(20, -degrees, 0);
    return camera;
}

TEST(ShadowFit, EveryCameraSeesOnlyGroundTheMapCovers) {
    // Cameras far from the origin (large light-space coordinates), turned every way, and
    // along an orbit: the snapped map must still hold the whole covered slice.
    std::vector<Camera> cameras;
    for (float degrees = 0; degrees < 360; degrees += 7.3f) cameras.push_back(orbiting(degrees));
    for (auto [x, z, pitch, yaw] : {std::tuple{1234.5f, -987.6f, 10.0f, 33.0f},
                                    {-40.2f, 3000.1f, 80.0f, 190.0f},
                                    {0.01f, 0.02f, -30.0f, 271.0f},
                                    {555.5f, 555.5f, 0.0f, 45.0f}}) {
        Camera camera;
        camera.position = {x, 12.0f, z};
        camera.rotation = Quat::euler(pitch, yaw, 0);
        cameras.push_back(camera);
    }
    for (const Camera& camera : cameras) {
        const ShadowFit fit = fitShadow(camera, kAspect, kShadowDistance, kSun, kMapSize);
        for (const glm::vec3& corner : coveredCorners(camera)) {
            const glm::vec4 clip = fit.lightViewProjection * glm::vec4(corner, 1);
            EXPECT_LE(std::fabs(clip.x), 1.0f)
                << "camera at " << camera.position.x << ", " << camera.position.z;
            EXPECT_LE(std::fabs(clip.y), 1.0f)
                << "camera at " << camera.position.x << ", " << camera.position.z;
            EXPECT_LE(std::fabs(clip.z), 1.0f)
                << "camera at " << camera.position.x << ", " << camera.position.z;
        }
    }
}

TEST(ShadowFit, ASlowCameraKeepsOneMapForManyFrames) {
    // Half a degree a frame, as a showroom's camera goes round: the map stays put for
    // runs of frames (it used to move with nearly every frame), so a still showroom
    // redraws its shadows only now and then. Over the whole lap it does follow.
    std::set<std::array<float, 16>> maps;
    constexpr int kFrames = 720;
    for (int frame = 0; frame < kFrames; ++frame) {
        const glm::mat4 m =
            fitShadow(orbiting(0.5f * frame), kAspect, kShadowDistance, kSun, kMapSize).lightViewProjection;
        std::array<float, 16> key;
        for (int i = 0; i < 16; ++i) key[i] = m[i / 4][i % 4];
        maps.insert(key);
    }
    EXPECT_GT(maps.size(), 4u);
    EXPECT_LT(maps.size(), kFrames / 10) << maps.size() << " maps in " << kFrames << " frames";
}

}  // namespace
}  // namespace greenlight::render_detail
