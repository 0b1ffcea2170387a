/*
 * Shoots a small ball at a plate in a fresh scene for each shot and judges by its final height
 * whether the plate stopped it.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// A small ball shot down at a thin road plate: 4 units per step against 0.1 thickness.
float shootThroughPlate(CollisionDetection mode, Vec3 velocity) {
    PhysicsScene s;
    s.ground(0.0f, {20, 0.1f, 20});
    RigidBody& ball = s.sphereBody("Bullet", {0, 5, 0}, 0.1f, 0.2f);
    ball.useGravity = false;
    ball.collisionDetection = mode;
    s.start();
    ball.setVelocity(velocity);
    // The centre goes from 5 to 1 to -3 in two steps, so neither step ends with the ball touching
    // the plate, which spans -0.1 to 0.
    s.step(20);
    return ball.transform().position().y;
}

TEST(ContinuousCollision, FastSmallBallDoesNotTunnelThroughAThinPlate) {
    EXPECT_GT(shootThroughPlate(CollisionDetection::Continuous, {0, -200, 0}), 0.0f);
    EXPECT_GT(shootThroughPlate(CollisionDetection::Continuous, {60, -200, 0}), 0.0f) << "at a slant too";
    EXPECT_LT(shootThroughPlate(CollisionDetection::Discrete, {0, -200, 0}), -0.5f)
        << "without sweeping it passes through (shows the test can fail)";
}

}  // namespace
}  // namespace greenlight::testing
