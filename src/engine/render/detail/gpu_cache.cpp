/*
 * Copies meshes and textures into GL objects the first time they are asked for and hands back the
 * same copy afterwards. Lookups go by the source's id, and each entry holds a weak pointer to its
 * source, so the cache keeps no mesh or texture alive. sweep compares those pointers with reality
 * and frees what has expired; until then an entry stays valid. Creation, lookup, sweep and
 * destruction all need the GL context that owns the objects to be current.
 */
#include "engine/render/detail/gpu_cache.hpp"

#include <cstddef>
#include <cstring>

#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail {

namespace {

// One interleaved vertex as the buffer stores it: eight floats, so a stride of 32 bytes, with the
// normal at byte 12 and the uv at byte 24. The attribute pointers in upload take their offsets
// from this struct, so a field added here also needs a pointer there.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Interleaves the mesh's separate arrays and records the buffers and the vertex layout in a new
// vertex array. Normals and uvs are read at every position's index, so both arrays must be at
// least as long as the positions.
GpuMesh upload(const Mesh& mesh) {
    const MeshData& data = mesh.data();
    std::vector<PackedVertex> packed(data.positions.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const Vec3 p = data.positions[i], n = data.normals[i];
        const Vec2 uv = data.uvs[i];
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    GpuMesh gpu;
    gpu.submeshes = data.submeshes;
    gpu.indexCount = static_cast<std::uint32_t>(data.indices.size());
    // For a mesh that no shared_ptr owns this pointer is empty, and the next sweep would free the
    // copy.
    gpu.source = mesh.weak_from_this();
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound. A draw then needs only the vertex array to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    // The instance attributes are enabled here and pointed at the frame's instance
    // buffer batch by batch.
    for (unsigned a = shaders::kModelColumn0; a <= shaders::kInstanceEmission; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // The loop relies on the model columns, the colour and the emission having consecutive
        // locations.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

// Uploads the image bottom row first and sets its sampling from the texture's settings. The new
// texture stays bound to whichever unit was active, so callers choose the unit beforehand.
GLuint uploadTexture(const Texture& texture) {
    const PixelImage& image = texture.image();
    // Texture row 0 is v = 0, the image's bottom row.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    PixelImage level(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied in reverse order: with a height of 4, row 0 of the upload is row 3 of
        // the image and row 3 is row 0.
        std::memcpy(&level.pixels[static_cast<std::size_t>(y) * rowBytes],
                    &image.pixels[static_cast<std::size_t>(image.height - 1 - y) * rowBytes], rowBytes);
    }
    const TextureSampling& s = texture.sampling();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels.data());
    const GLint wrap = s.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool linear = s.filter == TextureFilter::Linear;
    GLint minify = linear ? GL_LINEAR : GL_NEAREST;
    if (s.mipmaps) {
        // The chain is made here rather than by glGenerateMipmap: a software
        // rasteriser draws that with a shader it compiles on first use, tens of
        // milliseconds in the first frame of a level.
        for (GLint mip = 1; level.width > 1 || level.height > 1; ++mip) {
            level = halvedImage(level);
            glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.pixels.data());
        }
        minify = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    // This must be set even without mipmaps: GL's default minifying filter expects a chain, and a
    // texture with only level 0 would then count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    return name;
}

void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
}

}  // namespace

GpuCache::GpuCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // One texel reads white under any filter. These are the UI images' settings: a
    // software driver compiles a shader again for every set of sampler settings it
    // meets, so plain quads share the code that draws text and icons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GpuCache::~GpuCache() {
    for (auto& [id, m] : meshes_) release(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
}

// The reference stays good while other meshes are added, because an unordered_map does not move
// its elements on rehashing. It ends when sweep erases the entry.
const GpuMesh& GpuCache::mesh(const Mesh& mesh) {
    auto it = meshes_.find(mesh.id());
    if (it == meshes_.end()) it = meshes_.emplace(mesh.id(), upload(mesh)).first;
    return it->second;
}

GLuint GpuCache::texture(const Texture* texture) {
    if (!texture) return white_;
    auto it = textures_.find(texture->id());
    if (it == textures_.end()) {
        it = textures_.emplace(texture->id(), GpuTexture{uploadTexture(*texture), texture->weak_from_this()})
                 .first;
        // The GPU copy is the one drawn from now on.
        texture->dropPixels();
    }
    return it->second.name;
}

void GpuCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace greenlight::render_detail
