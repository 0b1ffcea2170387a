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
#include "engine/render/quality.hpp"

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
    Quality quality = Quality::High;  // where an automatic choice starts
    // Moves between levels from the measured frame time (see QualityGovernor). On a
    // software rasteriser an automatic choice starts at the cheapest level and its
    // lowest scale instead and climbs from there: starting high, a weak machine would
    // play its first second or so of every run at a few frames a second.
    bool automaticQuality = false;
    // The 3D pass follows the measured frame time within the level's range of scales;
    // off, it renders at the window's resolution.
    bool dynamicResolution = false;
    ShadowFilter shadowFilter = ShadowFilter::Automatic;
    // Keeps each finished frame in the renderer's own buffers, for readFrame(); off, the
    // frame is finished in the window's, which saves a copy of every pixel (on a software
    // rasteriser that copy costs as much as drawing a quarter of the scene).
    bool keepFrame = true;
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
    int drawCalls = 0;            // every pass
    int meshBatches = 0;          // instanced draws of the main and transparent passes
    int meshesDrawn = 0;          // mesh draws that passed view culling
    int meshesCulled = 0;         // mesh draws outside the view
    int shadowCasters = 0;        // mesh draws the shadow map shows
    bool shadowMapDrawn = false;  // false: the map of an earlier frame still held
    long shadowTexelsDrawn = 0;   // of the map, when it was drawn: all or where casters moved
    long triangles = 0;           // main and transparent passes
    Viewport scenePixels;         // what the 3D pass rendered at, before it was upscaled
    Quality quality = Quality::High;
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

    // Draws the frame into the context's default framebuffer (through the renderer's
    // own buffers with keepFrame), ready for the host to present. Meshes and textures seen for
    // the first time are uploaded here; GPU copies of those no longer held anywhere
    // are freed now and then.
    void render(const RenderFrame& frame);

    // The pixels render() last drew, rows top to bottom; still there after the host
    // has presented the frame. Empty before the first render() and without keepFrame.
    PixelImage readFrame() const;

    const RenderStats& stats() const;

    // What the last frame cost the host to make (without waiting for the display) and
    // what it may cost; with dynamic resolution or automatic quality the next frames
    // adapt (see QualityGovernor::frameDone). Not calling it keeps the frame as it is.
    void frameDone(double workSeconds, double budgetSeconds,
                   std::optional<QualityGovernor::ProcessorUse> processor = {});
    Quality quality() const;
    float renderScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace greenlight
