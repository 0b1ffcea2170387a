// The tank as it ships: its tracks' tread runs the way a real track does. Driving
// forward, the top run moves forward over the hull (and the bottom run backward, lying
// still on the road), as fast as the tank drives at the game's 60 frames a second.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/register_audio.hpp"
#include "engine/core/content.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/register_render.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/register_vehicle.hpp"
#include "vehicle/tank_belt_mover.hpp"

namespace greenlight {
namespace {

// How far the tread of a belt's run moves along z (units, the belt's space) when the
// texture offset's v changes by `dv`: from the run's outer face, the highest (top run)
// or lowest (bottom run) face whose normal points away from the loop.
float treadMotionAlongZ(const MeshData& belt, bool topRun, float dv) {
    float bestY = topRun ? -1e9f : 1e9f;
    float dvPerZ = 0;
    for (std::size_t i = 0; i + 3 < belt.positions.size(); i += 4) {
        const Vec3 n = belt.normals[i];
        if (topRun ? n.y < 0.99f : n.y > -0.99f) continue;
        const float y = belt.positions[i].y;
        if (topRun ? y <= bestY : y >= bestY) continue;
        // Corners 0 and 1 of each face run along the loop.
        const float dz = belt.positions[i + 1].z - belt.positions[i].z;
        if (std::fabs(dz) < 1e-4f) continue;
        bestY = y;
        dvPerZ = (belt.uvs[i + 1].y - belt.uvs[i].y) / dz;
    }
    EXPECT_NE(dvPerZ, 0.0f) << "no run found";
    // A feature of the tread sits where uv + offset is constant: moving the offset by dv
    // moves it by -dv in uv.
    return dvPerZ != 0 ? -dv / dvPerZ : 0;
}

TEST(TankTracks, RunForwardOnTopAndBackwardUnderneathAsFastAsTheTankDrives) {
    registerPhysicsTypes(ComponentRegistry::global());
    registerAudioTypes(ComponentRegistry::global());
    registerRenderTypes(ComponentRegistry::global());
    registerVehicleTypes(ComponentRegistry::global());
    Time::reset();
    ContentLibrary content{GREENLIGHT_CONTENT_DIR};
    auto prefab = content.prefab("vehicles/tank");
    ASSERT_TRUE(prefab) << prefab.error().describe();
    Scene scene{"tank"};
    SceneObject& tank = scene.instantiate(*prefab.value(), Vec3::zero(), Quat::identity());
    scene.awakeAll();
    scene.startPhase();

    const float forward = 6;  // units/s
    tank.getComponent<carController>()->carVelocity = {0, 0, forward};
    const auto belts = tank.getComponentsInChildren<TankBeltMover>();
    ASSERT_EQ(belts.size(), 2u) << "one for each track";
    std::vector<float> before;
    for (const TankBeltMover* belt : belts)
        before.push_back(belt->beltMat()->textureOffset(Material::kMainTex).y);
    Time::beginFrame(1.0f / 60);
    scene.updatePhase();

    for (std::size_t i = 0; i < belts.size(); ++i) {
        SCOPED_TRACE(belts[i]->object().name());
        const float dv = belts[i]->beltMat()->textureOffset(Material::kMainTex).y - before[i];
        const MeshData& mesh = belts[i]->getComponent<MeshRenderer>()->mesh.mesh->data();
        const float perFrame = forward / 60;
        EXPECT_NEAR(treadMotionAlongZ(mesh, /*topRun=*/true, dv), perFrame, perFrame * 0.05f);
        EXPECT_NEAR(treadMotionAlongZ(mesh, /*topRun=*/false, dv), -perFrame, perFrame * 0.05f);
    }
}

}  // namespace
}  // namespace greenlight
