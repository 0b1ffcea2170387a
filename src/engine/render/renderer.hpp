#pragma once

// The forward renderer: one directional light with a shadow map, hemisphere ambient,
// fog and a sky gradient, instanced batches of meshes, trails and particles, the
// developer overlay's lines and the UI's screen quads. It draws into whatever OpenGL
// 3.3 core (or GLES 3) context is current; making the window and the context is the
// host's job. Main thread only, like the context.

#include <memory>
#include <stdexcept>

#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/pixel_image.hpp"

namespace greenlight {

class DrawList;
class DebugDraw;
class ScreenDrawList;

enum class ShadowFilter {
    Automatic,  // Fast on software rasterisers (Mesa's llvmpipe), Soft on GPUs
    Soft,       // four bilinear comparison taps: smooth edges
    Fast,       // one bilinear comparison tap: a quarter of the shadow cost, harder edges
};

struct RendererSettings {
    int shadowMapSize = 2048;      // texels per side, clamped to [256, 4096]; 0 turns shadows off
    float shadowDistance = 60.0f;  // metres in front of the camera that shadows cover
    ShadowFilter shadowFilter = ShadowFilter::Automatic;
};

// Everything one frame shows. The lists are read during render() only.
struct RenderFrame {
    Camera camera;
    Viewport viewport;  // drawable size in pixels
    Environment environment;
    const DrawList* world = nullptr;
    float time = 0;  // seconds of game time: what moves on its own (water's waves) is drawn for it
    const DebugDraw* overlay = nullptr;  // null while the developer overlay is off
    const ScreenDrawList* screen = nullptr;
};

// What the last frame cost, for the developer overlay and for tests of batching.
struct RenderStats {
    int drawCalls = 0;      // every pass
    int meshBatches = 0;    // instanced draws of the main and transparent passes
    int meshesDrawn = 0;    // mesh draws that passed view culling
    int meshesCulled = 0;   // mesh draws outside the view
    int shadowCasters = 0;  // mesh draws rendered into the shadow map
    long triangles = 0;     // main and transparent passes
};

// A context that cannot run the renderer (too old, or a shader the driver rejects).
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Renderer {
public:
    // Needs a current OpenGL 3.3 core context; throws RenderError otherwise. GPU
    // resources are made in and freed from that context, so destroy the renderer
    // before the context.
    explicit Renderer(RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame into the renderer's own buffers and copies it to the context's
    // default framebuffer, ready for the host to present. Meshes and textures seen for
    // the first time are uploaded here; GPU copies of those no longer held anywhere
    // are freed now and then.
    void render(const RenderFrame& frame);

    // The pixels render() last drew, rows top to bottom; still there after the host
    // has presented the frame. Empty before the first render().
    PixelImage readFrame() const;

    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace greenlight
