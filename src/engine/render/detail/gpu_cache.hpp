#pragma once

// Inside the renderer only: the GPU copies of meshes and textures, made on first use
// and freed once nothing holds the source any more.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace greenlight::render_detail {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<SubMesh> submeshes;
    std::uint32_t indexCount = 0;
    std::weak_ptr<const Mesh> source;
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& mesh(const Mesh& mesh);
    // Null gives a white texel.
    GLuint texture(const Texture* texture);
    // Frees the copies whose source is gone.
    void sweep();

private:
    struct GpuTexture {
        GLuint name = 0;
        std::weak_ptr<const Texture> source;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    GLuint white_ = 0;
};

}  // namespace greenlight::render_detail
