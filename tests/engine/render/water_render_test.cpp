// Water drawn by the renderer: its colour darkens with the depth of the water the view
// passes through, its waves move with the frame's time, and it lies over what is
// beneath it without hiding it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_shapes.hpp"
#include "renderer_fixture.hpp"

namespace greenlight {
namespace {

using namespace testing;

// A pond seen from its shore: a white floor just under the surface on the left, far
// down on the right.
class WaterRender : public RendererGl {
protected:
    WaterRender() {
        camera.position = {0, 5, -9};
        camera.rotation = Quat::euler(30, 0, 0);
        water.transparent = true;
        water.enableKeyword(Material::kWaterKeyword);
        water.setColor({0.2f, 0.6f, 0.7f, 0.45f});
        water.water.deepColor = {0.03f, 0.16f, 0.3f, 0.95f};
        water.water.clearDepth = 2;
        water.specular = 0;
        floor[0] = coloured({1, 1, 1, 1});
    }

    PixelImage drawAt(float time, float waveHeight) {
        water.water.waveHeight = waveHeight;
        DrawList list;
        list.addMesh(*floorMesh, floor, {{-10, -0.3f, 0}});
        list.addMesh(*floorMesh, floor, {{10, -6, 0}});
        list.addMesh(*surfaceMesh, std::span<const Material>(&water, 1), {{0, 0, 0}}, false);
        RenderFrame frame;
        frame.camera = camera;
        frame.viewport = kView;
        frame.environment = clearDay();
        frame.world = &list;
        frame.time = time;
        renderer->render(frame);
        window->present();
        return renderer->readFrame();
    }

    Color at(const PixelImage& image, Vec3 world) {
        return pixelAt(image, worldToScreen(camera, kView, world));
    }

    Camera camera;
    Material water;
    Material floor[1];
    MeshHandle floorMesh = Mesh::create(planeMesh({20, 40}));
    MeshHandle surfaceMesh = Mesh::create(planeMesh({40, 40}, 40, 40));
};

TEST_F(WaterRender, DeepWaterIsDarkerThanShallowWaterOverTheSameFloor) {
    const PixelImage image = drawAt(0, 0);
    const Color shallow = at(image, {-5, 0, 4});
    const Color deep = at(image, {5, 0, 4});
    EXPECT_GT(luminance(shallow), luminance(deep) + 0.2f);
    EXPECT_GT(shallow.g, shallow.r) << "water-coloured, not the white floor alone";
    EXPECT_GT(deep.b, deep.r) << "the deep tint is blue";
}

TEST_F(WaterRender, TheWavesMoveWithTheFramesTime) {
    auto difference = [&](const PixelImage& a, const PixelImage& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
        return sum / static_cast<double>(a.pixels.size());
    };
    const PixelImage still0 = drawAt(0, 0), still1 = drawAt(1.5f, 0);
    const PixelImage waves0 = drawAt(0, 0.3f), waves1 = drawAt(1.5f, 0.3f);
    EXPECT_GT(difference(waves0, waves1), 2.0) << "the surface changed between the frames";
    EXPECT_GT(difference(waves0, still0), 2.0) << "waves change how the water looks";
    // Without waves only the foam over the shallow floor moves.
    EXPECT_LT(difference(still0, still1), difference(waves0, waves1));
}

}  // namespace
}  // namespace greenlight
