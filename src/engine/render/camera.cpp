/*
 * Projects a world point through the view and projection matrices, then maps -1..1 to pixels: ndcX
 * 0.5 in a width of 800 gives 600.
 */
#include "engine/render/camera.hpp"

#include "engine/render/detail/matrices.hpp"

namespace greenlight {

Vec3 worldToScreen(const Camera& camera, Viewport viewport, Vec3 world) {
    using namespace render_detail;
    const glm::vec4 view = viewMatrix(camera) * glm::vec4(toGlm(world), 1.0f);
    const glm::vec4 clip = projectionMatrix(camera, viewport.aspect()) * view;
    // Avoids dividing by zero in the camera's plane.
    const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(viewport.width),
            (0.5f - ndcY * 0.5f) * static_cast<float>(viewport.height), view.z};
}

}  // namespace greenlight
