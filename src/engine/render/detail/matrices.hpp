#pragma once

// Inside the renderer only: the game's math types as glm matrices, and the view
// volumes built from them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"

namespace greenlight::render_detail {

inline glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::quat toGlm(Quat q) { return {q.w, q.x, q.y, q.z}; }
inline Vec3 fromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

glm::mat4 modelMatrix(const DrawTransform& transform);
// World to camera space; camera space is left-handed with +z ahead.
glm::mat4 viewMatrix(const Camera& camera);
// Camera space to OpenGL clip space; this is where z is flipped.
glm::mat4 projectionMatrix(const Camera& camera, float aspect);

// The six planes of a view volume, normals pointing in.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersectsSphere(glm::vec3 center, float radius) const;

private:
    glm::vec4 planes_[6];
};

}  // namespace greenlight::render_detail
