// The camera shake (hard landings, crashes, calls; never drifting the camera) and the
// display camera circling a vehicle.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "helpers/camera_shake.hpp"
#include "helpers/display_camera.hpp"
#include "helpers_fixture.hpp"

namespace greenlight::testing {
namespace {

// A car-sized body held `height` metres over the ground, and a fixed camera watching it.
std::string dropScene(float height) {
    // The ground's top is at y 0 (centre -0.5, half height 0.5) and the car's box is 0.6 high, so
    // its centre starts at 0.3 + height. Height 0 places it touching the ground, with no fall.
    return R"({"objects": [
        {"id": "ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
        {"id": "car", "transform": {"position": [0, )" +
           std::to_string(0.3f + height) + R"(, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}},
                        {"type": "RigidBody", "fields": {"mass": 1200}}]},
        {"id": "cam", "transform": {"position": [0, 3, -8]},
         "components": [{"type": "Camera"}, {"type": "CameraShake", "fields": {"target": "car"}}]}]})";
}

struct DropCase {
    const char* name;
    float height;
    bool shakes;
};

// Also the fixture of the TEST_F cases below, which have no parameter and so must not call
// GetParam.
class Landing : public HelpersTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Landing, OnlyAHardLandingShakesTheView) {
    load(dropScene(GetParam().height));
    // Trauma fades, so the peak over 2 seconds is kept and not the last value. At 9.8 m/s² a 6 m
    // fall takes about 1.1 s, well inside the 120 frames.
    float most = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        most = std::max(most, component<CameraShake>("cam").trauma());
    }
    if (GetParam().shakes)
        EXPECT_GT(most, 0.3f);
    else
        EXPECT_EQ(most, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Drops, Landing,
                         ::testing::Values(DropCase{"KerbHop", 0.3f, false},
                                           DropCase{"SmallStep", 0.8f, false},
                                           DropCase{"JumpLanding", 2.5f, true}, DropCase{"BigDrop", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Landing, AWreckedVehicleShakesTheViewButAnUnsetTargetNever) {
    load(dropScene(0));
    frames(10);
    EXPECT_EQ(component<CameraShake>("cam").trauma(), 0.0f);
    // A target that was there and is gone counts as wrecked. The scene loaded next never names
    // one, and its camera must stay still.
    engine.scene().destroy(object("car"));
    frames(2);
    EXPECT_GT(component<CameraShake>("cam").trauma(), 0.8f);

    load(R"({"objects": [{"id": "cam", "components": [{"type": "CameraShake"}]}]})");
    frames(30);
    EXPECT_EQ(component<CameraShake>("cam").trauma(), 0.0f);
}

TEST_F(Landing, ShakesAboutItsRestPoseAndSettlesBackExactlyOnIt) {
    load(dropScene(0));
    frames(5);
    Transform& cam = object("cam").transform();
    const Vec3 rest = cam.position();
    const Quat restTurn = cam.rotation();
    component<CameraShake>("cam").Shake(1);
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        farthest = std::max(farthest, distance(cam.position(), rest));
        // Each axis may be off by up to 0.4, so the farthest corner is 0.4 * sqrt(3), about 0.69,
        // from rest.
        EXPECT_LE(distance(cam.position(), rest), 0.4f * std::sqrt(3.0f) + 1e-3f) << "frame " << i;
    }
    EXPECT_GT(farthest, 0.05f) << "the view visibly shakes";
    runFor(2);
    EXPECT_EQ(component<CameraShake>("cam").trauma(), 0.0f);
    // A shake that kept adding offsets to the camera's last position would leave a remainder here.
    EXPECT_LT(distance(cam.position(), rest), 1e-5f) << "no drift once it has settled";
    EXPECT_LT(angleBetween(cam.rotation(), restTurn), 1e-3f);
}

TEST_F(Landing, ACameraMovedWhileShakingShakesAboutItsNewPlace) {
    load(dropScene(0));
    frames(2);
    Transform& cam = object("cam").transform();
    component<CameraShake>("cam").Shake(0.6f);
    frames(5);
    // As a rig does each frame: the camera is put somewhere else during the shake.
    const Vec3 moved{20, 4, 3};
    cam.setPosition(moved);
    frames(1);
    EXPECT_LT(distance(cam.position(), moved), 0.4f * std::sqrt(3.0f));
    runFor(2);
    // The old place is more than 20 units away, so going back to the pose from before the move
    // would fail here.
    EXPECT_LT(distance(cam.position(), moved), 1e-5f);
}

TEST(ShakeNoise, StaysInRangeAndDiffersBetweenChannels) {
    float differs = 0;
    for (float t = 0; t < 20; t += 0.013f) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_LE(std::fabs(shakeNoise(c, t)), 1.0f);
        }
        // Two channels that returned the same curve would leave this at 0.
        differs = std::max(differs, std::fabs(shakeNoise(0, t) - shakeNoise(1, t)));
    }
    EXPECT_GT(differs, 0.5f);
}

class Display : public HelpersTest {
protected:
    // The camera starts inactive, so each test picks the moment at which it is first shown.
    void SetUp() override {
        load(R"({"objects": [
            {"id": "podium", "transform": {"position": [10, 2, -5]}},
            {"id": "cam", "active": false, "components": [{"type": "Camera"}, {"type": "DisplayCamera",
              "fields": {"target": "podium", "radius": 8, "height": 2.5, "speed": 15, "startAngle": 30,
                         "bob": 0.4, "aimHeight": 0.6}}]}]})");
    }
    Transform& cam() { return object("cam").transform(); }
    Vec3 podium() { return object("podium").transform().position(); }
    float angleRound() {
        const Vec3 out = cam().position() - podium();
        // Both parts are negated to agree with displayOrbitPoint: an offset of x 0, z -8 gives 0
        // degrees, and x -8, z 0 gives 90.
        return std::atan2(-out.x, -out.z) * kRadToDeg;  // 0 on the −z side, clockwise from above
    }
};

TEST_F(Display, CirclesTheTargetLookingAtIt) {
    object("cam").setActive(true);
    frames(1);
    // One frame at 15 degrees a second may add 0.25, which the tolerance of 0.5 covers.
    EXPECT_NEAR(angleRound(), 30, 0.5f) << "placed at its start at once";
    runFor(2);
    // 30 + 2 s * 15 = 60, plus up to a quarter degree from the first frame.
    EXPECT_NEAR(angleRound(), 60, 0.6f);
    const Vec3 out = cam().position() - podium();
    EXPECT_NEAR(std::hypot(out.x, out.z), 8, 1e-3f);
    // Height 2.5 with a bob of 0.4 either way, and 0.01 to spare.
    EXPECT_NEAR(out.y, 2.5f, 0.41f);
    const Vec3 aim = (podium() + Vec3{0, 0.6f, 0} - cam().position()).normalized();
    // A dot product of 0.9999 allows about 0.8 degrees between the view and the aim point, 0.6
    // above the podium.
    EXPECT_GT(dot(cam().forward(), aim), 0.9999f);
}

TEST_F(Display, StartsOverWhenShownAgain) {
    object("cam").setActive(true);
    runFor(3);
    object("cam").setActive(false);
    object("cam").setActive(true);
    frames(1);
    // Without the restart the camera would be near 30 + 3 * 15 = 75 degrees.
    EXPECT_NEAR(angleRound(), 30, 0.5f);
}

TEST(DisplayOrbit, ZeroIsBehindAndAnglesGoClockwise) {
    // The arguments are the target's position and heading, then the radius, the height and the
    // angle round.
    EXPECT_LT(distance(displayOrbitPoint({0, 0, 0}, 0, 5, 1, 0), {0, 1, -5}), 1e-4f);
    EXPECT_LT(distance(displayOrbitPoint({0, 0, 0}, 0, 5, 1, 90), {-5, 1, 0}), 1e-4f);
    // A target turned to face +x: behind it is its −x side.
    EXPECT_LT(distance(displayOrbitPoint({0, 0, 0}, 90, 5, 1, 0), {-5, 1, 0}), 1e-4f);
}

TEST_F(Display, CountsRoundFromBehindATurnedTarget) {
    object("podium").transform().setEulerAngles({0, 90, 0});
    object("cam").setActive(true);
    frames(1);
    // Start 30 degrees round from the podium's back, which now faces −x.
    const Vec3 out = cam().position() - podium();
    // This angle is measured from world −z, while the orbit counts from the podium's back. The
    // podium's turn of 90 shifts the start, so 90 + 30 = 120.
    EXPECT_NEAR(std::atan2(-out.x, -out.z) * kRadToDeg, 120, 0.5f);
}

}  // namespace
}  // namespace greenlight::testing
