/*
 * Takes points from model space through world and camera space to OpenGL clip space, and tests
 * spheres against a view volume. Frustum reads its planes from a combined matrix, so they lie in
 * the space that matrix starts from: world space for projection * view.
 */
#include "engine/render/detail/matrices.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace greenlight::render_detail {

glm::mat4 modelMatrix(const DrawTransform& t) {
    glm::mat4 m = glm::mat4_cast(toGlm(t.rotation));
    // Scaling the rotation's columns gives T * R * S: scale acts first, along the model's own
    // axes.
    m[0] *= t.scale.x;
    m[1] *= t.scale.y;
    m[2] *= t.scale.z;
    m[3] = glm::vec4(toGlm(t.position), 1.0f);
    return m;
}

glm::mat4 viewMatrix(const Camera& camera) {
    // Inverse of the camera's rotation and translation.
    const glm::mat3 inverseRotation = glm::transpose(glm::mat3_cast(toGlm(camera.rotation.normalized())));
    glm::mat4 view(inverseRotation);
    view[3] = glm::vec4(-(inverseRotation * toGlm(camera.position)), 1.0f);
    return view;
}

glm::mat4 projectionMatrix(const Camera& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    // Unit normals turn the dot product in intersectsSphere into a distance, comparable to a
    // radius.
    for (int i = 0; i < 6; ++i) planes_[i] = planes[i] / glm::length(glm::vec3(planes[i]));
}

// A sphere just outside a corner can still pass, so true means possibly visible.
bool Frustum::intersectsSphere(glm::vec3 center, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace greenlight::render_detail
