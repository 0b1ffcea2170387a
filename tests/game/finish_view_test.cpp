// The finish's view on the real first level: once the finish shows it, the camera
// looks at the player's car from a place that a ray from the car reaches, with the car
// in the left part of the picture, clear of the result panels.

#include <gtest/gtest.h>

#include "engine/camera_rigs/view_clearance.hpp"
#include "game/finish_camera.hpp"
#include "game/finish_script.hpp"
#include "level_session.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight::testing {
namespace {

TEST(FinishCameraAngles, TriesEachSideOfTheFirstInTurn) {
    const float expected[] = {40, 70, 10, 100, -20, 130};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(FinishCamera::tryAngle(40, i), expected[i]) << i;
}

TEST(FinishView, LooksAtThePlayersCarAcrossClearSpace) {
    LevelSession s(1);
    auto* finish = s.scene().findComponent<finishScript>();
    ASSERT_NE(finish, nullptr);
    s.devices.keyDown(Key::Up);
    ASSERT_TRUE(s.runUntil([&] { return finish->After_Finish_camera->activeInHierarchy(); }, 40));
    s.run(1.5f);
    const Transform& camera = finish->After_Finish_camera->transform();
    const carController* car = s.scene().findComponent<carController>();
    ASSERT_NE(car, nullptr);
    const Vec3 toCar = car->transform().position() - camera.position();
    EXPECT_LT(toCar.length(), 15.0f) << "near enough to see the car";
    EXPECT_GT(dot(camera.forward(), toCar.normalized()), 0.8f) << "the car is in the view";
    // Left of the middle: the camera's right axis points away from the car.
    EXPECT_LT(dot(camera.right(), toCar), 0.0f);
    EXPECT_GE(clearShareOfView(s.scene(), car->transform().position() + Vec3::up() * 1.4f, camera.position(),
                               car->transform()),
              0.95f)
        << "no scenery between";
}

}  // namespace
}  // namespace greenlight::testing
