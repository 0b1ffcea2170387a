#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "physics_scene.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {
namespace {

TEST(Raycast, HitsTheNearestSolidWithPointNormalAndDistance) {
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    RigidBody& crate = s.boxBody("Crate", {3, 0.5f, 0});
    crate.useGravity = false;
    s.start();

    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit))
        << "colliders are seen before the first step";
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider.get(), &ground);
    EXPECT_EQ(hit.rigidBody.get(), nullptr);
    EXPECT_EQ(hit.object.get(), &ground.object());

    ASSERT_TRUE(s.world().raycast({3, 5, 0}, {0, -2, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit.rigidBody.get(), &crate);

    ASSERT_TRUE(s.world().raycast({0, 0.5f, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 4.9f, hit)) << "too short";
    EXPECT_FALSE(s.world().raycast({0, 5, 0}, {0, 1, 0}, 100, hit)) << "nothing above";
    EXPECT_FALSE(s.world().raycast({0, 5, 0}, {0, 0, 0}, 100, hit)) << "no direction";
}

TEST(Raycast, BoxesAreMetAtTheirFacesRightUpToTheirEdges) {
    // A road of tiles: a wheel's ground ray anywhere over them, at the seam between two
    // or a hair from the far edge, and a ray onto a turned ramp meet the face where it is
    // (a ray just long enough to reach it sees it), with the face's own normal.
    PhysicsScene s;
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& tile = s.object("Tile", {x, -0.5f, 0});
        tile.addComponent<BoxCollider>().size = {2, 1, 2};
    }
    SceneObject& ramp = s.object("Ramp", {10, 0, 0});
    ramp.transform().setLocalEulerAngles({0, 0, 30});
    ramp.addComponent<BoxCollider>().size = {4, 1, 4};
    s.start();

    RaycastHit hit;
    for (float x : {-1.999f, -0.01f, -0.001f, 0.001f, 0.01f, 0.03f, 1.999f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(s.world().raycast({x, 1, 0.5f}, Vec3::down(), 1.0001f, hit));
        EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
    }
    EXPECT_FALSE(s.world().raycast({2.001f, 1, 0.5f}, Vec3::down(), 5, hit)) << "past the last tile";
    ASSERT_TRUE(s.world().raycast({0.5f, 0, 0.5f}, Vec3::down(), 1, hit)) << "from the face, into the tile";
    EXPECT_EQ(hit.distance, 0.0f);

    // The ramp's top face, turned 30 degrees about z, is met at its centre along its normal.
    const Vec3 up = ramp.transform().up();
    ASSERT_TRUE(s.world().raycast(Vec3{10, 0, 0} + up * 3.0f, -up, 5, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, up.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, up.y, 1e-5f);
}

TEST(Raycast, StartingInsideASolidSeesPastIt) {
    // A vehicle's ground ray starts inside its own body.
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    RigidBody& car = s.boxBody("Car", {0, 1, 0}, {2, 1, 4});
    car.useGravity = false;
    s.start();
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 1, 0}, Vec3::down(), 5, hit));
    EXPECT_EQ(hit.collider.get(), &ground);
    // Counted from the start of the ray inside the car, not from the car's bottom face at 0.5.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    // The three heights start the ray on the face, just inside the car and just below it.
    for (float y : {0.5f, 0.5001f, 0.4999f}) {  // on its bottom face, or about
        ASSERT_TRUE(s.world().raycast({0.3f, y, 0.2f}, Vec3::down(), 5, hit)) << y;
        EXPECT_EQ(hit.collider.get(), &ground) << "a ray leaving a solid's face does not hit it, from " << y;
    }
}

// Each mover ends away from where it began, each its own way: a body the step carries, one
// a bouncy wall turns back (so outside the bounds its velocity foretold), a kinematic body
// led by its transform, a static solid moved by hand.
TEST(Raycast, FollowsWhatMovedInTheLastStepsHoweverItMoved) {
    enum class Mover { CarriedByTheStep, TurnedBackByAWall, KinematicLedByItsTransform, StaticMovedByHand };
    for (Mover mover : {Mover::CarriedByTheStep, Mover::TurnedBackByAWall, Mover::KinematicLedByItsTransform,
                        Mover::StaticMovedByHand}) {
        PhysicsScene s;
        SceneObject& moved = s.object("Mover", {0, 0, 0});
        auto& sphere = moved.addComponent<SphereCollider>();
        sphere.radius = 0.5f;
        if (mover != Mover::StaticMovedByHand) {
            auto& body = moved.addComponent<RigidBody>();
            body.useGravity = false;
            body.isKinematic = mover == Mover::KinematicLedByItsTransform;
        }
        if (mover == Mover::TurnedBackByAWall) {
            SceneObject& wall = s.object("Wall", {0, 0, 1});  // its face touches the sphere
            auto& box = wall.addComponent<BoxCollider>();
            box.material.bounciness = sphere.material.bounciness = 1;
        }
        s.start();
        if (mover == Mover::CarriedByTheStep || mover == Mover::TurnedBackByAWall)
            moved.getComponent<RigidBody>()->setVelocity({0, 0, 50});
        for (int i = 1; i <= (mover == Mover::TurnedBackByAWall ? 1 : 5); ++i) {
            if (mover >= Mover::KinematicLedByItsTransform) moved.transform().setPosition({0, 0, float(i)});
            s.step();
        }
        Vec3 at = moved.transform().position();
        ASSERT_GT(std::abs(at.z), 0.9f) << int(mover);
        RaycastHit hit;
        ASSERT_TRUE(s.world().raycast(at + Vec3{0, 5, 0}, {0, -1, 0}, 10, hit)) << int(mover);
        EXPECT_EQ(hit.object.get(), &moved) << int(mover);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-2f) << int(mover);
        EXPECT_FALSE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << int(mover) << ": where it began";
    }
}

TEST(Raycast, PassesThroughTriggersAndTheIgnoreRaycastLayer) {
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    SceneObject& coin = s.object("Coin", {0, 2, 0});
    coin.addComponent<SphereCollider>().isTrigger = true;
    SceneObject& hidden = s.object("Hidden", {0, 4, 0});
    hidden.addComponent<BoxCollider>();
    hidden.setLayer(layers::kIgnoreRaycast);
    s.start();

    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider.get(), &ground);

    ASSERT_TRUE(s.world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit, kAllLayers))
        << "named in the mask, it is seen";
    EXPECT_EQ(hit.object.get(), &hidden);

    EXPECT_FALSE(s.world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit, layerBit(layers::kWater)));
}

TEST(Raycast, SeesEachChildColliderOfABodyOnItsOwnLayer) {
    PhysicsScene s;
    RigidBody& car = s.boxBody("Car", {0, 2, 0}, {2, 0.5f, 4});
    car.useGravity = false;
    car.object().setLayer(layers::kIgnoreRaycast);  // the body's own box is not seen
    SceneObject& roof = s.object("Roof", {0, 3, 0}, &car.transform());
    roof.addComponent<BoxCollider>().size = {1, 0.2f, 1};
    s.start();
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object.get(), &roof);
    EXPECT_EQ(hit.rigidBody.get(), &car);
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-3f);
    EXPECT_FALSE(s.world().raycast({0.8f, 10, 0}, {0, -1, 0}, 20, hit))
        << "beside the roof: only the hidden box";
}

TEST(Raycast, DisabledCollidersAreNotHit) {
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    s.start();
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // No step runs between the switch and the query, so the world has to notice it by itself.
    ground.setEnabled(false);
    EXPECT_FALSE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    ground.object().setActive(true);
    ground.setEnabled(true);
    EXPECT_TRUE(s.world().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}

TEST(Raycast, ActiveScenesWorldAnswersCodeWithoutAScene) {
    // Declared before the engine so that the directory outlives it: locals are destroyed in
    // reverse order.
    TempDir content;
    Engine engine(content.path());
    auto scene = std::make_unique<Scene>("level");
    SceneObject& ground = scene->createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {10, 1, 10};
    engine.setScene(std::move(scene));
    // This test wakes and steps nothing by hand; one frame as long as a fixed step is run before
    // the query.
    engine.runFrame(Time::kFixedStep);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 3, 0}, Vec3::down(), 10, hit));
    // The scene now belongs to the engine, so the object is looked up there by name.
    EXPECT_EQ(hit.object.get(), engine.scene().findAny("Ground"));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace greenlight::testing

namespace greenlight::testing {
namespace {

TEST(Raycast, AStaticSolidOnTheWaterLayerIsASurfaceForRaysAlone) {
    PhysicsScene s;
    BoxCollider& surface = s.ground(0.0f, {20, 0.2f, 20});
    surface.object().setLayer(layers::kWater);
    s.ground(-5.0f);  // a floor far below
    RigidBody& crate = s.boxBody("Crate", {0, 1, 0});
    s.start();

    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({3, 2, 0}, Vec3::down(), 5, hit));
    EXPECT_EQ(hit.collider.get(), &surface);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    // The crate falls through the surface onto the floor.
    s.step(120);
    EXPECT_NEAR(crate.transform().position().y, -4.5f, 0.05f);

    // A body's own solid on the Water layer is no surface: it still lands on the floor.
    RigidBody& ball = s.sphereBody("Ball", {5, -2, 0});
    ball.object().setLayer(layers::kWater);
    s.step(80);
    EXPECT_NEAR(ball.transform().position().y, -4.5f, 0.05f);
}

}  // namespace
}  // namespace greenlight::testing
