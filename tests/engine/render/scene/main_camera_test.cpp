/*
 * Checks that the current main camera follows the scene handed to the engine, found through the
 * object tagged for it, and that an installed camera stands in only for as long as its scope
 * lasts.
 */
#include "engine/render/scene/main_camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/scene/scene_camera.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

TEST(MainCamera, IsTheActiveScenesCameraUnlessATestInstallsOne) {
    testing::TempDir content;
    Engine engine(content.path());
    EXPECT_EQ(MainCamera::current(), nullptr) << "a scene without a camera has none";

    auto scene = std::make_unique<Scene>("garage");
    SceneObject& cameraObject = scene->createObject("Camera");
    cameraObject.setTag(SceneCamera::kMainCameraTag);
    auto& camera = cameraObject.addComponent<SceneCamera>();
    // The move hands over ownership but leaves the Scene where it is, so cameraObject and camera
    // can still be used below.
    engine.setScene(std::move(scene));

    MainCamera* main = MainCamera::current();
    ASSERT_NE(main, nullptr);
    main->setFieldOfView(52);  // the garage's zoom
    EXPECT_FLOAT_EQ(camera.fieldOfView, 52);

    screen::setSize({800, 600});
    Vec3 ahead =
        main->worldToScreen(cameraObject.transform().position() + cameraObject.transform().forward() * 10);
    // A point straight ahead lands in the middle of the 800 by 600 screen, at 400, 300, whatever
    // the zoom; a z above 0 puts it in front.
    EXPECT_NEAR(ahead.x, 400, 0.5f);
    EXPECT_NEAR(ahead.y, 300, 0.5f);
    EXPECT_GT(ahead.z, 0);

    CameraView installed;
    {
        ScopedMainCamera scoped(installed);
        EXPECT_EQ(MainCamera::current(), &installed);
    }
    EXPECT_EQ(MainCamera::current(), main);
    screen::setSize({1280, 720});
}

}  // namespace
}  // namespace greenlight
