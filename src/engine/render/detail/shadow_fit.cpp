#include "engine/render/detail/shadow_fit.hpp"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/detail/matrices.hpp"

namespace greenlight::render_detail {

namespace {

// How far above the covered sphere a caster may stand and still throw its shadow in.
constexpr float kCasterReach = 80.0f;
// The map covers this share more than the sphere, and its centre moves in steps of
// up to that share: a camera that moves slowly (a showroom's orbit, a car creeping)
// keeps the same map for many frames, and a scene whose casters stand still then
// draws no shadow pass in them. It costs that share of the map's sharpness.
constexpr float kSlack = 0.125f;

}  // namespace

ShadowFit fitShadow(const Camera& camera, float aspect, float shadowDistance, Vec3 lightDirection,
                    int mapSize) {
    const float nearZ = camera.nearClip;
    const float farZ = std::max(std::min(shadowDistance, camera.farClip), nearZ + 0.01f);
    const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float k2 = tanV * tanV * (1 + aspect * aspect);  // squared slope of the corner rays
    // Smallest sphere through the slice's corners: its centre lies on the view axis.
    const float centreZ = std::min(0.5f * (farZ + nearZ) * (1 + k2), farZ);
    const float radius = std::sqrt((farZ - centreZ) * (farZ - centreZ) + farZ * farZ * k2);

    const glm::vec3 forward = toGlm(camera.rotation.normalized() * Vec3::forward());
    glm::vec3 centre = toGlm(camera.position) + forward * centreZ;

    glm::vec3 dir = glm::normalize(toGlm(lightDirection));
    if (!std::isfinite(dir.x)) dir = {0, -1, 0};
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);

    const float covered = radius * (1 + kSlack);
    const float texel = 2 * covered / static_cast<float>(mapSize);
    // Whole texels, so that shadow edges do not crawl, and no more than the slack, so
    // that the sphere stays inside: the snapped centre lies below the true one by less
    // than a step on each of the light's axes.
    const float step = std::max(std::floor(radius * kSlack / texel), 1.0f) * texel;
    const glm::mat4 lightAxes = glm::lookAtLH(glm::vec3(0), dir, up);
    glm::vec3 local = glm::vec3(lightAxes * glm::vec4(centre, 1));
    local = glm::floor(local / step) * step;
    centre = glm::vec3(glm::inverse(lightAxes) * glm::vec4(local, 1));

    const float back = covered + kCasterReach;
    const glm::mat4 view = glm::lookAtLH(centre - dir * back, centre, up);
    const glm::mat4 projection = glm::orthoLH_NO(-covered, covered, -covered, covered, 0.0f, back + covered);
    return {projection * view, texel};
}

}  // namespace greenlight::render_detail
