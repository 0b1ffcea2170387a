// What a frame of a scene draws: the active, enabled renderers with their own
// material copies, bodies between their steps, and the main camera.

#include "engine/render/scene/scene_frame.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/scene_camera.hpp"
#include "engine/render/scene/scene_lighting.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "scene_fixture.hpp"

namespace greenlight {
namespace {

using testing::SceneTest;

// Two signal lamps written alike: housing in slot 0, lens in slot 1.
constexpr const char* kTwoLamps = R"({"objects": [
  {"id": "lamp_a", "transform": {"position": [-2, 3, 10]}, "components": [{"type": "MeshRenderer", "fields": {
    "mesh": {"parts": [{"shape": "box", "size": [0.4, 0.4, 0.2]},
                       {"shape": "sphere", "radius": 0.12, "offset": [0, 0, -0.12], "submesh": 1}]},
    "materials": [{"color": "#222222"}, {"color": "#330000", "emission": [1, 0, 0], "emissionMap": "signalGlowRed"}]}}]},
  {"id": "lamp_b", "transform": {"position": [2, 3, 10]}, "components": [{"type": "MeshRenderer", "fields": {
    "mesh": {"parts": [{"shape": "box", "size": [0.4, 0.4, 0.2]},
                       {"shape": "sphere", "radius": 0.12, "offset": [0, 0, -0.12], "submesh": 1}]},
    "materials": [{"color": "#222222"}, {"color": "#330000", "emission": [1, 0, 0], "emissionMap": "signalGlowRed"}]}}]},
  {"id": "hidden", "active": false, "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "box"}}}]},
  {"id": "switched_off", "components": [{"type": "MeshRenderer", "enabled": false, "fields": {"mesh": {"shape": "box"}}}]}
]})";

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class SceneFrame : public SceneTest {};

// Three views of a renderer's materials are compared: what the scene wrote, what will be drawn,
// and the copy handed out for changing. A change through the copy must reach this renderer's
// drawing and nothing else, even though both lamps are written alike.
TEST_F(SceneFrame, EachRendererChangesOnlyItsOwnMaterialCopies) {
    load(kTwoLamps);
    auto& a = component<MeshRenderer>("lamp_a");
    auto& b = component<MeshRenderer>("lamp_b");
    Material* lens = a.material(1);
    ASSERT_NE(lens, nullptr);
    // The lamp has slots 0 and 1; asking past the end gives null instead of failing.
    EXPECT_EQ(a.material(2), nullptr);

    lens->enableKeyword(Material::kEmissionKeyword);
    lens->setTexture(Material::kEmissionMap, sceneTexture("signalGlowGreen"));
    lens->setTextureOffset(Material::kMainTex, {0, 0.25f});

    // The pointers are compared, so code may change the lens again through a later call and still
    // act on the same copy.
    EXPECT_EQ(a.material(1), lens) << "the same copy every time";
    EXPECT_TRUE(a.drawnMaterials()[1].emissionEnabled());
    EXPECT_FALSE(a.sharedMaterials()[1].emissionEnabled()) << "the scene's material is untouched";
    EXPECT_EQ(a.sharedMaterials()[1].texture(Material::kEmissionMap), sceneTexture("signalGlowRed"));
    EXPECT_FALSE(b.drawnMaterials()[1].emissionEnabled()) << "the other lamp stays dark";
    EXPECT_EQ(b.drawnMaterials()[1].texture(Material::kEmissionMap), sceneTexture("signalGlowRed"));
    // The housings were not changed, so they still have equal values in both lamps.
    EXPECT_EQ(a.drawnMaterials()[0], b.drawnMaterials()[0]);
}

TEST_F(SceneFrame, DrawsActiveEnabledRenderersWhereTheyStandWithTheirCopies) {
    load(kTwoLamps);
    auto& a = component<MeshRenderer>("lamp_a");
    a.material(1)->enableKeyword(Material::kEmissionKeyword);
    DrawList list;
    gatherWorld(*scene, 1.0f, list);
    // Of the four renderers, the two lamps are left. The draws follow the order of the scene,
    // which makes index 0 lamp_a.
    ASSERT_EQ(list.meshes().size(), 2u) << "neither the inactive object nor the disabled renderer";
    const MeshDraw& drawA = list.meshes()[0];
    // The draw holds a plain pointer to the mesh that the renderer owns, so the mesh must stay
    // alive while the list is in use.
    EXPECT_EQ(drawA.mesh, a.mesh.mesh.get());
    EXPECT_EQ(drawA.transform.position, (Vec3{-2, 3, 10}));
    ASSERT_EQ(drawA.materials.size(), 2u);
    EXPECT_TRUE(drawA.materials[1].emissionEnabled());

    object("hidden").setActive(true);
    component<MeshRenderer>("switched_off").setEnabled(true);
    a.setEnabled(false);
    // Gathering starts the list afresh: lamp_b and the two boxes just switched on make 3, where
    // adding to the old entries would make 5.
    gatherWorld(*scene, 1.0f, list);
    EXPECT_EQ(list.meshes().size(), 3u);
}

// The mesh sits on a child one unit above the body, so the blended pose has to be carried down the
// hierarchy. No frames are run, which leaves physics steps as the only thing that moves the ball.
TEST_F(SceneFrame, MeshesUnderAnInterpolatingBodyAreDrawnBetweenItsSteps) {
    load(R"({"objects": [
      {"id": "ball", "transform": {"position": [0, 10, 0]}, "components": [
        {"type": "RigidBody", "fields": {"mass": 1, "interpolation": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}}]},
      {"id": "ball_mesh", "parent": "ball", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "sphere"}}}]},
      {"id": "still", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "MeshRenderer", "fields": {"mesh": {"shape": "box"}}}]}
    ]})");
    for (int i = 0; i < 5; ++i) physicsStep();
    // Taken after the fifth step and again after the sixth; these are the two poses that drawing
    // blends between.
    const Vec3 last = object("ball").transform().position();
    physicsStep();
    const Vec3 now = object("ball").transform().position();
    // If the ball stood still, both ends would be the same and the checks below would prove
    // nothing.
    ASSERT_LT(now.y, last.y) << "the ball falls";

    DrawList list;
    // The second argument says how far to go from the previous step to the newest: 0 gives the
    // former, 0.5 the middle and 1 the latter. The extra 1 in the expected heights is the child's
    // offset.
    gatherWorld(*scene, 0.0f, list);
    ASSERT_EQ(list.meshes().size(), 2u);
    EXPECT_NEAR(list.meshes()[0].transform.position.y, last.y + 1, 1e-4f) << "at the step before last";
    EXPECT_EQ(list.meshes()[1].transform.position, (Vec3{5, 0, 0})) << "nothing moves what no body carries";
    gatherWorld(*scene, 0.5f, list);
    EXPECT_NEAR(list.meshes()[0].transform.position.y, (last.y + now.y) / 2 + 1, 1e-4f);
    gatherWorld(*scene, 1.0f, list);
    EXPECT_NEAR(list.meshes()[0].transform.position.y, now.y + 1, 1e-4f);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct CameraCase {
    const char* name;
    const char* objects;  // camera objects; the expected one is named "expected"
};

// SceneTest already derives from the plain test class, so the parameter comes from the interface.
// TestWithParam would bring in that base a second time.
class MainCamera : public SceneTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(MainCamera, IsTheFirstTaggedOneElseTheFirstOne) {
    load(std::string(R"({"objects": [)") + GetParam().objects + "]}");
    SceneCamera* main = SceneCamera::main(*scene);
    // A case without an object of this name states that the scene has no usable camera, and the
    // result must then be null.
    SceneObject* expected = scene->findAny("expected");
    if (!expected) {
        EXPECT_EQ(main, nullptr);
        return;
    }
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->object(), expected);
}

// The order of the objects matters. The tagged camera stands second, to show that the tag beats
// order, while the inactive tagged one stands first, to show that it is passed over. A disabled
// camera is not taken even when it is the sole one.
INSTANTIATE_TEST_SUITE_P(
    Table, MainCamera,
    ::testing::Values(
        CameraCase{"none", R"({"id": "nothing"})"},
        CameraCase{"first", R"({"id": "expected", "components": [{"type": "Camera"}]},
                              {"id": "second", "components": [{"type": "Camera"}]})"},
        CameraCase{"tagged", R"({"id": "first", "components": [{"type": "Camera"}]},
                               {"id": "expected", "tag": "MainCamera", "components": [{"type": "Camera"}]})"},
        CameraCase{"taggedButDisabled", R"({"id": "expected", "components": [{"type": "Camera"}]},
            {"id": "off", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]})"},
        CameraCase{"taggedButInactive", R"({"id": "gone", "tag": "MainCamera", "active": false,
            "components": [{"type": "Camera"}]}, {"id": "expected", "components": [{"type": "Camera"}]})"},
        CameraCase{"onlyDisabled", R"({"id": "off", "components": [{"type": "Camera", "enabled": false}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sun is turned 90 degrees about x, which tips its forward axis from +z to straight down.
TEST_F(SceneFrame, TheViewComesFromTheMainCameraAndTheLightFromTheSun) {
    load(R"({"objects": [
      {"id": "cam", "tag": "MainCamera", "transform": {"position": [1, 2, 3], "rotation": [10, 20, 0]},
       "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "near": 0.5, "far": 300}}]},
      {"id": "sun", "transform": {"rotation": [90, 0, 0]},
       "components": [{"type": "DirectionalLight", "fields": {"intensity": 1.5, "color": [1, 0.5, 0.5]}}]},
      {"id": "sky", "components": [{"type": "RenderSettings", "fields": {"fogMode": "Off", "skyZenith": "#000080"}}]}
    ]})");
    auto view = mainCameraView(*scene);
    // The view is optional, so this must stop the test before the lines below read it.
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->position, (Vec3{1, 2, 3}));
    // Compared as an angle, because a quaternion and its negative stand for the same rotation and
    // need not match by component.
    EXPECT_NEAR(angleBetween(view->rotation, Quat::euler(10, 20, 0)), 0, 0.01f);
    EXPECT_EQ(view->fieldOfView, 55);
    EXPECT_EQ(view->nearClip, 0.5f);
    EXPECT_EQ(view->farClip, 300);

    const Environment env = sceneEnvironment(*scene);
    EXPECT_NEAR(env.sun.direction.y, -1, 1e-5f) << "shining straight down, along the sun's forward axis";
    EXPECT_EQ(env.sun.intensity, 1.5f);
    EXPECT_EQ(env.sun.color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(env.fog.mode, FogMode::Off);
    // The blue part of the sky colour is hex 80, which is 128 of 255 or about 0.502.
    EXPECT_NEAR(env.sky.zenith.b, 128.0f / 255, 1e-3f);

    // Disabled settings must count as absent. The expected values come from a default-built
    // environment, so they hold if those defaults change.
    component<SunLight>("sun").setEnabled(false);
    component<RenderSettings>("sky").setEnabled(false);
    const Environment plain = sceneEnvironment(*scene);
    EXPECT_EQ(plain.sun.intensity, Environment{}.sun.intensity) << "a clear day without them";
    EXPECT_EQ(plain.fog.mode, Environment{}.fog.mode);
}

}  // namespace
}  // namespace greenlight
