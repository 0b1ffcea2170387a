// A NaN or an infinity handed to a body, or made by a step, stops at the body: it goes
// on as it was and says so once, instead of spreading through the world.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gathers the lines logged as errors while it is alive. The sink holds a pointer to this object,
// so the destructor has to take the sink out before the lines are gone. Tests create it after
// their set-up, so that earlier messages are not counted.
class ErrorLog {
public:
    ErrorLog() {
        setLogSink([this](LogLevel level, std::string_view line) {
            // The line arrives as a view, so its text is copied for the checks that come later.
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { setLogSink({}); }
    std::vector<std::string> lines;
};

struct BadInput {
    // Shown with each failed check, as all inputs run through the same loop.
    const char* what;
    std::function<void(RigidBody&)> apply;
};

TEST(NonFiniteInput, IsRefusedAndTheBodyKeepsItsMotion) {
    const std::vector<BadInput> inputs = {
        {"force",
         [](RigidBody& b) {
             b.addForce({kNaN, 0, 0});
         }},
        {"force at a point",
         [](RigidBody& b) {
             b.addForceAtPosition({0, kInf, 0}, {0, 5, 0});
         }},
        {"force at a NaN point",
         [](RigidBody& b) {
             b.addForceAtPosition({0, 10, 0}, {kNaN, 5, 0});
         }},
        {"relative force",
         [](RigidBody& b) {
             b.addRelativeForce({0, 0, -kInf});
         }},
        {"torque",
         [](RigidBody& b) {
             b.addTorque({0, kNaN, 0});
         }},
        {"relative torque",
         [](RigidBody& b) {
             b.addRelativeTorque({kInf, 0, 0});
         }},
        {"velocity",
         [](RigidBody& b) {
             b.setVelocity({kNaN, kNaN, kNaN});
         }},
        {"angular velocity",
         [](RigidBody& b) {
             b.setAngularVelocity({0, kInf, 0});
         }},
        {"centre of mass",
         [](RigidBody& b) {
             b.setCenterOfMass({0, kNaN, 0});
         }},
    };
    for (const BadInput& input : inputs) {
        // Each input gets a new scene and body; a body that had already complained would stay
        // silent and spoil the count of one.
        PhysicsScene s;
        RigidBody& body = s.sphereBody("Crate", {0, 10, 0});
        body.useGravity = false;
        s.start();
        // Motion on a known course, without gravity, so that any change after the bad input must
        // come from that input.
        body.setVelocity({1, 0, 0});
        body.setAngularVelocity({0, 0.5f, 0});
        s.step();
        const Vec3 velocityBefore = body.velocity();
        const Vec3 spinBefore = body.angularVelocity();
        const Vec3 comBefore = body.centerOfMass();

        ErrorLog log;
        input.apply(body);
        input.apply(body);  // a second refusal says nothing new
        // A force or torque acts when the world is stepped, so a bad one that slipped through
        // would show here and not before.
        s.step();

        EXPECT_TRUE(body.transform().position().isFinite()) << input.what;
        EXPECT_NEAR(body.velocity().x, velocityBefore.x, 1e-4f) << input.what;
        EXPECT_NEAR(body.angularVelocity().y, spinBefore.y, 1e-3f) << input.what;
        EXPECT_EQ(body.centerOfMass(), comBefore) << input.what;
        // Two refusals, one line. The check is fatal because the next ones read the first entry.
        ASSERT_EQ(log.lines.size(), 1u) << input.what;
        EXPECT_THAT(log.lines[0], HasSubstr("Crate")) << input.what;
        EXPECT_THAT(log.lines[0], HasSubstr("not finite")) << input.what;
    }
}

TEST(NonFiniteInput, AFiniteForceIsStillTakenAfterARefusal) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Crate", {0, 10, 0}, 0.5f, 2.0f);
    body.useGravity = false;
    s.start();
    ErrorLog log;
    body.addForce({kNaN, 0, 0});
    body.addForce({10, 0, 0});
    s.step();
    // The refused force leaves no trace in the sum: 10 on a mass of 2 gives 5 per second, times
    // one step.
    EXPECT_NEAR(body.velocity().x, 10.0f / 2.0f * kStep, 1e-5f);
}

TEST(NonFiniteStep, ABodyTheStepBlowsUpGoesBackWhereTheStepBegan) {
    PhysicsScene s;
    s.ground(0.0f);
    // One thousandth in mass, so that a force which still fits a float can produce a velocity
    // which does not.
    RigidBody& feather = s.sphereBody("Feather", {0, 3, 0}, 0.5f, 1e-3f);
    RigidBody& bystander = s.sphereBody("Bystander", {4, 3, 0});
    s.start();
    s.step(5);
    const Vec3 before = feather.transform().position();

    ErrorLog log;
    // Finite, but far more than a float velocity can hold on a gram.
    feather.addForce({3e38f, 0, 0});
    // The force itself passes as finite, but 3e38 / 1e-3 is 3e41, and even one short step of that
    // is far beyond the largest float, about 3.4e38. The failure thus arises within the step.
    s.step();

    EXPECT_EQ(feather.transform().position(), before);
    // The position goes back exactly, but the speed is dropped to zero and not restored, though
    // the feather was already falling.
    EXPECT_EQ(feather.velocity(), Vec3::zero());
    // Shares the world with the feather and must not catch its bad values.
    EXPECT_TRUE(bystander.transform().position().isFinite());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("Feather"));
    EXPECT_THAT(log.lines[0], HasSubstr("put back where the step began"));

    // It goes on as a body: gravity pulls it down again in the next steps.
    s.step(10);
    EXPECT_LT(feather.transform().position().y, before.y);
    EXPECT_TRUE(feather.velocity().isFinite());
}

}  // namespace
}  // namespace greenlight::testing
