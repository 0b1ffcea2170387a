// The chase camera behind the player's vehicle and the garage's orbit camera.

#include <gtest/gtest.h>

#include "engine/camera_rigs/follow_camera.hpp"
#include "engine/camera_rigs/orbit_camera.hpp"
#include "engine/camera_rigs/register_camera_rigs.hpp"
#include "engine/core/object.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/scene/scene_camera.hpp"
#include "engine/render/scene/scene_fixture.hpp"

namespace greenlight {
namespace {

// The render scene tests' fixture, with the rigs' types registered too.
class RigSceneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        // Scenes name FollowCamera and OrbitCamera by type string, so both must be in the global
        // registry before a test loads one. SetUp runs for each test, so registering has to bear
        // repetition within one process.
        registerCameraRigTypes(ComponentRegistry::global());
        testing::SceneTest::SetUp();
    }
};

// Flat ground whose top is at y = 0, a car-sized target on it facing +z, and the camera.
std::string chaseScene(const std::string& cameraFields) {
    // The caller's fields are spliced in right after "target": "car", so cameraFields must be
    // empty or start with a comma. The ground box is 1 high and centred at y = -0.5, which puts
    // its top at 0; the car's box spans 0.2 to 0.8.
    return R"({"objects": [
      {"id": "ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
      {"id": "car", "transform": {"position": [0, 0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}}]},
      {"id": "cam", "components": [{"type": "Camera"}, {"type": "FollowCamera", "fields": {"target": "car")" +
           cameraFields + "}}]}]}";
}

// The helpers look objects up by id on each call, so a test must load a scene holding "car" and
// "cam" before it uses them.
class Chase : public RigSceneTest {
protected:
    Transform& car() { return object("car").transform(); }
    Transform& camera() { return object("cam").transform(); }
    // Where the camera is relative to the car, in the car's own axes.
    Vec3 cameraSeenFromCar() { return car().inverseTransformPoint(camera().position()); }
    // A cosine above 0.9 allows about 26 degrees off. The slack is needed because the camera aims
    // ahead of the car and not at its centre.
    bool looksAtCar() {
        return dot(camera().forward(), (car().position() - camera().position()).normalized()) > 0.9f;
    }
};

// A single frame has to be enough: the first placement is exact, with no easing in from where the
// camera object was loaded. The car is unrotated at y = 0.5, so the camera stands at (0, 3, -6) in
// the world.
TEST_F(Chase, StartsBehindAndAboveTheTargetLookingAtIt) {
    load(chaseScene(R"(, "distance": 6, "height": 2.5)"));
    frame();
    const Vec3 seen = cameraSeenFromCar();
    EXPECT_NEAR(seen.z, -6, 1e-3f);
    EXPECT_NEAR(seen.y, 2.5f, 1e-3f);
    EXPECT_NEAR(seen.x, 0, 1e-3f);
    EXPECT_TRUE(looksAtCar());
    // Looking ahead: the aim point is in front of the car, so the car sits below the
    // middle of the view rather than dead in it.
    EXPECT_GT(dot(camera().forward(), Vec3::forward()),
              dot((car().position() - camera().position()).normalized(), Vec3::forward()) - 1e-4f);
}

// Only the heading is eased. Just after the turn the camera is still near the world's -z side,
// which for a car facing +x is its right, hence the positive x. The 240 frames are 4 s at 60
// frames a second; easing leaves a shrinking remainder, so x gets a wider tolerance than in the
// start test.
TEST_F(Chase, SwingsRoundSmoothlyAfterATurnAndEndsBehind) {
    load(chaseScene(""));
    frame();
    car().setRotation(Quat::euler(0, 90, 0));  // now facing +x
    frame();
    const Vec3 early = cameraSeenFromCar();
    EXPECT_GT(early.x, 1) << "one frame later it is still off to the car's right, not yet swung round";
    for (int i = 0; i < 240; ++i) frame();
    const Vec3 settled = cameraSeenFromCar();
    EXPECT_NEAR(settled.x, 0, 0.05f);
    EXPECT_LT(settled.z, -5);
    EXPECT_TRUE(looksAtCar());
}

// The place behind the car is taken from where the car is this frame, so speed adds no lag; easing
// the position would leave the camera trailing. The car covers 60 m in 120 frames and stays on the
// ground box, which reaches to z = 200.
TEST_F(Chase, FollowsTheTargetAtSpeedWithoutFallingBehind) {
    load(chaseScene(""));
    frame();
    for (int i = 0; i < 120; ++i) {
        car().translate({0, 0, 0.5f}, Space::World);  // 30 m/s
        frame();
    }
    EXPECT_NEAR(cameraSeenFromCar().z, -FollowCamera{}.distance, 1e-3f);
}

TEST_F(Chase, PullsInFrontOfWhatBlocksTheViewAndEasesBackOutWhenClear) {
    // A wall across the way between the car and its camera's place, 4 m behind the car,
    // as a finish banner or a tree in a bend can be.
    std::string scene = chaseScene(R"(, "distance": 6.5, "height": 2.5)");
    // The wall goes in before the camera's entry, and its text ends in a comma to keep the array
    // valid. The search string must match chaseScene letter for letter, or insert throws on a
    // position that was not found. The wall spans z -4.2 to -3.8 and y 0 to 4; the line from the
    // car to a camera at (0, 3, -6.5) crosses z = -4 at about y = 2, well inside it.
    scene.insert(scene.find(R"({"id": "cam")"),
                 R"({"id": "wall", "transform": {"position": [0, 2, -4]},
                     "components": [{"type": "BoxCollider", "fields": {"size": [10, 4, 0.4]}}]},
                   )");
    load(scene);
    frame();
    frame();
    const Vec3 blocked = cameraSeenFromCar();
    EXPECT_GT(blocked.z, -3.8f) << "on the car's side of the wall";
    EXPECT_LT(blocked.z, -1.0f);
    EXPECT_TRUE(looksAtCar());

    // Pulling in must be quick so that the wall never hides the car, but going out is gradual: two
    // frames later the camera is still nearer than 6 m, and after 5 s it is back at 6.5.
    object("wall").getComponent<BoxCollider>()->setEnabled(false);
    frame();
    frame();
    EXPECT_GT(cameraSeenFromCar().z, -6.0f) << "it eases out, it does not jump";
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_NEAR(cameraSeenFromCar().z, -6.5f, 0.05f);
}

TEST_F(Chase, WithATargetTagItFollowsWhicheverTaggedObjectIsThere) {
    load(R"({"objects": [
      {"id": "first", "tag": "ignoreSensor", "transform": {"position": [0, 0.5, 0]}},
      {"id": "cam", "components": [{"type": "Camera"},
        {"type": "FollowCamera", "fields": {"targetTag": "ignoreSensor", "distance": 6, "height": 2}}]}]})");
    frame();
    EXPECT_NEAR(distance(object("cam").transform().position(), {0, 2.5f, -6}), 0, 1e-3f);

    // The vehicle is swapped for another one far away: the camera goes straight behind it.
    scene->destroy(object("first"));
    SceneObject& second = scene->createObject("second");
    second.setTag("ignoreSensor");
    second.transform().setPositionAndRotation({100, 0.5f, 50}, Quat::euler(0, 90, 0));
    // Destroying only marks the first object; this phase removes it, leaving one object with the
    // tag for the next frame. The second faces +x, so 6 m behind it is x = 94. Matching that
    // within one frame shows that a new target resets the eased heading too.
    scene->destroyPhase();
    frame();
    EXPECT_NEAR(distance(object("cam").transform().position(), {94, 2.5f, 50}), 0, 1e-3f);
}

TEST_F(Chase, NeverGoesBelowTheGround) {
    // A height of -3 over a car at y = 0.5 asks for y = -2.5, below the ground's top at 0. The
    // clearance lifts that to 0.6, and once the ground is inactive the camera drops to -2.5.
    load(chaseScene(R"(, "height": -3, "groundClearance": 0.6)"));
    frame();
    EXPECT_NEAR(camera().position().y, 0.6f, 1e-3f) << "held at the clearance over the ground";
    // Without ground under it, nothing holds it up.
    object("ground").setActive(false);
    frame();
    EXPECT_LT(camera().position().y, -2);
}

TEST_F(Chase, AnUpsideDownOrUprightTargetKeepsTheLastHeading) {
    load(chaseScene(""));
    frame();
    // Nose up, the car's forward has no horizontal part to take a heading from. Normalising that
    // zero-length part would give NaN, which the finite check below would catch.
    car().setRotation(Quat::euler(-90, 0, 0));  // nose straight up
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_LT(camera().position().z, car().position().z - 5) << "still behind, as before the car stood up";
    EXPECT_TRUE(camera().position().isFinite());
}

// Headings are degrees from +z towards +x, with y ignored. From 350 to 10 the short way is +20, so
// half of it gives 360; from 10 to 350 it is -20, giving -10. Results are not wrapped into 0 to
// 360.
TEST(FollowRules, HeadingAndTurningTheShortWay) {
    EXPECT_NEAR(follow::heading({1, 0, 0}, 0), 90, 1e-4f);
    EXPECT_NEAR(follow::heading({0, -1, -1}, 0), 180, 1e-4f);
    EXPECT_EQ(follow::heading({0, 1, 0}, 37), 37) << "straight up has no heading";
    EXPECT_NEAR(follow::approachAngle(350, 10, 0.5f), 360, 1e-4f) << "across north, not back round";
    EXPECT_NEAR(follow::approachAngle(10, 350, 1), -10, 1e-4f);
    // Easing must not depend on the frame rate. 1 - exp(-rate * dt) has this property: at rate 4 a
    // 1/60 s step covers 0.0645, and a second step on the remainder brings it to 0.1248, the same
    // as one 1/30 s step.
    EXPECT_NEAR(follow::smoothing(4, 1.0f / 60) +
                    follow::smoothing(4, 1.0f / 60) * (1 - follow::smoothing(4, 1.0f / 60)),
                follow::smoothing(4, 2.0f / 60), 1e-6f)
        << "two short frames cover what one long one does";
    EXPECT_EQ(follow::smoothing(4, 0), 0);
}

class Orbit : public RigSceneTest {
protected:
    void SetUp() override {
        RigSceneTest::SetUp();
        // The devices are made current before the first frame runs the rig. They belong to the
        // fixture, so TearDown clears the pointer before they are destroyed.
        InputDevices::setCurrent(&input);
        load(R"({"objects": [
          {"id": "display", "transform": {"position": [0, 0, 0]}},
          {"id": "cam", "components": [{"type": "Camera", "fields": {"fieldOfView": 55}},
            {"type": "OrbitCamera", "fields": {"target": "display", "distance": 6, "pitch": 15, "yawSpeed": 0.5}}]}]})");
        frame();
    }
    void TearDown() override { InputDevices::setCurrent(nullptr); }
    // Events are fed between beginFrame and the scene's frame, so the rig sees them in that frame.
    // Touches stay down from one call to the next, which lets a test press in one frame and drag
    // in another.
    void frameWith(auto&& feed) {
        input.beginFrame();
        feed(input);
        frame();
    }
    float fieldOfView() { return component<SceneCamera>("cam").fieldOfView; }
    Transform& camera() { return object("cam").transform(); }

    InputDevices input;
};

// The orbit's centre is 0.5 above the target's position. At a pitch of 15 degrees the horizontal
// radius is 6 * cos(15) = 5.8, so a quarter turn puts the camera near x = -5.8.
TEST_F(Orbit, CirclesTheTargetAtItsDistanceLookingAtIt) {
    const Vec3 start = camera().position();
    EXPECT_NEAR(distance(start, {0, 0.5f, 0}), 6, 1e-3f);
    EXPECT_GT(start.y, 0.5f) << "pitched above the car";
    frameWith([](InputDevices& d) { d.touchDown(1, {400, 300}); });
    frameWith([](InputDevices& d) { d.touchMove(1, {580, 300}); });  // 180 px right: 90 degrees
    const Vec3 turned = camera().position();
    EXPECT_NEAR(distance(turned, {0, 0.5f, 0}), 6, 1e-3f);
    EXPECT_NEAR(component<OrbitCamera>("cam").yaw, 90, 1e-3f);
    EXPECT_LT(turned.x, -5) << "the camera went round to the side";
    EXPECT_GT(dot(camera().forward(), (Vec3{0, 0.5f, 0} - turned).normalized()), 0.999f);
}

// Both fingers move evenly about x = 640. Going from 80 to 480 px apart at 0.05 degrees a pixel
// asks for 55 - 20 = 35, held at 50; closing to 40 px asks for 50 + 22 = 72, held at 60. The wheel
// then takes 2 degrees a notch.
TEST_F(Orbit, PinchAndWheelZoomWithinFiftyAndSixtyDegrees) {
    frameWith([](InputDevices& d) {
        d.touchDown(1, {600, 360});
        d.touchDown(2, {680, 360});
    });
    frameWith([](InputDevices& d) {
        d.touchMove(1, {400, 360});
        d.touchMove(2, {880, 360});
    });  // spread by 400 px: 20 degrees in, held at 50
    EXPECT_EQ(fieldOfView(), 50);
    frameWith([](InputDevices& d) {
        d.touchMove(1, {620, 360});
        d.touchMove(2, {660, 360});
    });  // closed by 440 px: back out, held at 60
    EXPECT_EQ(fieldOfView(), 60);
    frameWith([](InputDevices& d) {
        d.touchUp(1, {620, 360});
        d.touchUp(2, {660, 360});
    });
    frameWith([](InputDevices& d) { d.mouseWheel({0, 2}); });  // away from the player: in
    EXPECT_EQ(fieldOfView(), 56);
    EXPECT_EQ(component<OrbitCamera>("cam").yaw, 0) << "zooming does not spin";
}

// Dragging down raises the pitch. The stored pitch itself is held, so it equals the limit exactly,
// and the limits are read from a default OrbitCamera to follow any change to them.
TEST_F(Orbit, DragTiltsOnlyWithinThePitchLimits) {
    frameWith([](InputDevices& d) { d.touchDown(1, {400, 300}); });
    frameWith([](InputDevices& d) { d.touchMove(1, {400, 2300}); });
    EXPECT_EQ(component<OrbitCamera>("cam").pitch, OrbitCamera{}.maxPitch);
    frameWith([](InputDevices& d) { d.touchMove(1, {400, -3000}); });
    EXPECT_EQ(component<OrbitCamera>("cam").pitch, OrbitCamera{}.minPitch);
    EXPECT_GT(camera().position().y, 0.5f) << "never under the car";
}

}  // namespace
}  // namespace greenlight
