// The pedestrian of the game's content and its hit reaction: masses before the hit,
// its limbs solid only where something could meet them, the once-only fall into a
// ragdoll, its timed removal with and without an agent (a walking one asks its lane for
// a replacement), and the ragdoll itself: dropped from a height or hit at a car's top
// speed, its parts stay together and come to rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/register_render.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/register_traffic.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"
#include "traffic/npc_stats.hpp"
#include "traffic/register_traffic_components.hpp"

namespace greenlight::testing {
namespace {

constexpr float kCarTopSpeed = 31.0f;  // units/s, the arcade car's on level ground

class RagdollTest : public ::testing::Test {
protected:
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices

    RagdollTest() {
        Time::reset();
        registerPhysicsTypes(ComponentRegistry::global());
        registerRenderTypes(ComponentRegistry::global());
        registerTrafficTypes(ComponentRegistry::global());
        registerTrafficComponents(ComponentRegistry::global());
        engine.emplace(GREENLIGHT_CONTENT_DIR);
        loop.emplace(*engine, devices);
        auto scene = std::make_unique<Scene>("street");
        SceneObject& ground = scene->createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {400, 1, 400};
        engine->setScene(std::move(scene));
    }
    Scene& scene() { return engine->scene(); }
    PrefabRef prefab(const char* name) {
        auto p = engine->content().prefab(name);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().describe());
        return p.ok() ? p.value() : nullptr;
    }
    NPCStats& person(const char* name = "traffic/pedestrian_0", Vec3 at = {}) {
        return *scene().instantiate(*prefab(name), at, Quat::identity()).getComponent<NPCStats>();
    }
    // A solid tagged "Car" that is moved by hand into whatever it should touch.
    SceneObject& bumper(Vec3 at) {
        SceneObject& o = scene().createObject("Bumper");
        o.setTag("Car");
        o.transform().setPosition(at);
        o.addComponent<RigidBody>().isKinematic = true;
        o.addComponent<BoxCollider>().size = {1.8f, 0.6f, 0.8f};
        return o;
    }
    // A heavy car that stands for a frame at `at` and then drives along +z at top speed.
    SceneObject& speedingCar(Vec3 at) {
        SceneObject& car = scene().createObject("Speeding car");
        car.setTag("Car");
        car.transform().setPosition(at);
        auto& body = car.addComponent<RigidBody>();
        body.mass = 1200;
        body.useGravity = false;
        car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
        run(0.02f);
        body.setVelocity({0, 0, kCarTopSpeed});
        return car;
    }
    // A dynamic crate, for something moving that could run into a pedestrian.
    SceneObject& crate(Vec3 at) {
        SceneObject& o = scene().createObject("Crate");
        o.transform().setPosition(at);
        o.addComponent<RigidBody>().mass = 20;
        o.addComponent<BoxCollider>().size = {1, 1, 1};
        return o;
    }
    // Whether a ray across the pedestrian's chest meets one of its limbs (rays pass
    // through its trigger).
    bool limbsSolid(const NPCStats& npc) {
        const Vec3 at = npc.transform().position();
        RaycastHit hit;
        return scene().service<PhysicsWorld>().raycast(at + Vec3{-3, 1.2f, 0}, Vec3::right(), 6, hit) &&
               hit.object && hit.object->transform().isChildOf(npc.transform());
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Time::kFixedStep + 0.5f); i < n; ++i)
            loop->runFrame(Time::kFixedStep);
    }
    TrafficCounts counts() { return scene().service<TrafficNetwork>().counts(); }
};

std::vector<RigidBody*> parts(const NPCStats& npc) {
    std::vector<RigidBody*> out;
    for (const Ref<RigidBody>& r : npc.ragdollElements)
        if (r && r.get() != npc.rigbody.get()) out.push_back(r.get());
    return out;
}

TEST_F(RagdollTest, BeforeTheHitEveryBodyWeighsTheBoundsMassAndFollowsTheAnimation) {
    NPCStats& npc = person();
    ASSERT_TRUE(npc.rigbody);
    ASSERT_TRUE(npc.anim);
    ASSERT_TRUE(npc.pedestrianAgent);
    EXPECT_FALSE(npc.standingController);
    ASSERT_EQ(npc.ragdollElements.size(), 7u) << "the root and six body parts";
    EXPECT_EQ(npc.ragdollElements.front().get(), npc.rigbody.get()) << "the object's own body first";
    for (const Ref<RigidBody>& body : npc.ragdollElements) {
        EXPECT_FLOAT_EQ(body->mass, npc.boundsMass) << body->object().name();
        EXPECT_TRUE(body->isKinematic) << body->object().name();
    }
    EXPECT_FALSE(npc.hit);
}

TEST_F(RagdollTest, ItsLimbsAreSolidOnlyWhileSomethingCouldMeetThem) {
    NPCStats& npc = person();
    run(0.1f);
    EXPECT_FALSE(limbsSolid(npc)) << "nothing anywhere near";

    SceneObject& box = crate({6, 0.5f, 0});
    run(0.1f);
    EXPECT_TRUE(limbsSolid(npc)) << "a body that could roll into it";

    box.transform().setPosition({60, 0.5f, 0});
    run(0.1f);
    EXPECT_FALSE(limbsSolid(npc)) << "the body went away";

    box.transform().setPosition({7.5f, 0.5f, 0});
    run(0.1f);
    EXPECT_TRUE(limbsSolid(npc));
    box.transform().setPosition({8.6f, 0.5f, 0});
    run(0.1f);
    EXPECT_TRUE(limbsSolid(npc)) << "a little way back out it stays solid: no going in and out each frame";
    EXPECT_FALSE(npc.hit);
}

TEST_F(RagdollTest, ATrafficCarStopsShortOfAPedestrianInItsLane) {
    float x = -60;
    // The sensor's ray runs down the lane's middle at knee height: with a leg on it.
    for (const float aside : {0.11f, -0.11f}) {
        SCOPED_TRACE(::testing::Message() << "the pedestrian " << aside << " from the lane's middle");
        x += 30;  // each on a road of its own
        NPCStats& npc = person("traffic/pedestrian_0", {x + aside, 0, 40});
        auto& road = scene().createObject("Road").addComponent<TrafficLane>();
        road.points = {{x, 0, 0}, {x, 0, 200}};
        road.speedLimit = 12;
        road.awake();  // again, now that it has its points
        SceneObject& o = scene().createObject("Car");
        o.setTag("Car");
        o.addComponent<RigidBody>().isKinematic = true;
        o.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.4f};
        auto& car = o.addComponent<TrafficCarAgent>();
        car.startSpeed = 12;
        car.placeOn(road, 5, nullptr);
        run(0.1f);
        ASSERT_FALSE(limbsSolid(npc)) << "the car is still far off";

        run(8.0f);
        EXPECT_FALSE(npc.hit) << "it braked for the limbs its sensor found as it came near";
        EXPECT_NEAR(car.speed(), 0, 1e-3f);
        EXPECT_LT(car.distance + car.length / 2, 40.0f);
    }
}

TEST_F(RagdollTest, ACarTouchingItKnocksItDownOnce) {
    NPCStats& npc = person();
    Ref<NPCStats> ref(npc);
    SceneObject& car = bumper({0, 0.8f, -5});
    run(0.1f);
    ASSERT_FALSE(npc.hit) << "nothing touched it yet";

    car.transform().setPosition({0, 0.8f, -0.6f});
    run(0.1f);

    ASSERT_TRUE(npc.hit);
    EXPECT_FALSE(npc.rigbody) << "the root body is gone";
    EXPECT_TRUE(npc.col.empty() || !npc.col[0]) << "the collider it moved with is gone";
    EXPECT_FALSE(npc.anim->enabled());
    EXPECT_FALSE(npc.pedestrianAgent->enabled());
    for (RigidBody* body : parts(npc)) EXPECT_FALSE(body->isKinematic) << body->object().name();
    EXPECT_EQ(counts().ragdolls, 1);

    // Another car, or the same one again: nothing more happens.
    car.transform().setPosition({0, 0.8f, -5});
    run(0.1f);
    car.transform().setPosition({0, 0.8f, -0.6f});
    bumper({0.5f, 0.8f, 0.6f});
    run(0.1f);
    EXPECT_EQ(counts().ragdolls, 1);
    EXPECT_TRUE(ref) << "destroy is set; the removal waits for its delay";
}

TEST_F(RagdollTest, OnlyACarTagKnocksItDown) {
    NPCStats& npc = person();
    SceneObject& cart = bumper({0, 0.8f, -0.6f});
    cart.setTag("Untagged");
    run(0.2f);
    EXPECT_FALSE(npc.hit);
}

TEST_F(RagdollTest, AWalkingPedestrianIsRemovedAfterTheDelayAndReplaced) {
    SceneObject& walkway = scene().createObject("Walkway");
    auto& lane = walkway.addComponent<PedestrianLane>();
    lane.points = {{-10, 0, 5}, {10, 0, 5}};
    lane.loop = false;
    lane.awake();  // added to a live scene before its points were set
    auto& spawn = scene().createObject("Spawn").addComponent<SpawnPoint>();
    spawn.lane = Ref<Lane>(lane);
    spawn.agents = {prefab("traffic/pedestrian_1")};
    spawn.count = 0;  // only replacements
    spawn.interval = 0.5f;
    NPCStats& npc = person();
    npc.pedestrianAgent->placeOn(lane, 10, false, &spawn);
    npc.timeToDestroy = 2;
    Ref<SceneObject> body(npc.object());
    npc.EnablePhysics();

    run(1.9f);
    EXPECT_TRUE(body);
    EXPECT_EQ(spawn.queued(), 0);
    run(0.2f);
    EXPECT_FALSE(body) << "removed " << npc.timeToDestroy << " s after the hit";
    EXPECT_EQ(counts().removed, 1);
    run(0.6f);
    EXPECT_EQ(counts().spawned, 1) << "its lane got a new pedestrian";
    EXPECT_EQ(spawn.queued(), 0);
    EXPECT_EQ(spawn.population(), 1);
}

TEST_F(RagdollTest, RemovalAsTheLevelConfiguresIt) {
    struct Case {
        const char* what;
        const char* prefab;
        bool destroy;
        float timeToDestroy;
        float wait;
        bool removed;
    };
    const Case cases[] = {
        {"a standing pedestrian with destroy goes", "traffic/standing_pedestrian", true, 1.0f, 1.1f, true},
        {"without destroy the ragdoll stays", "traffic/pedestrian_2", false, 1.0f, 5.0f, false},
        {"a delay of 0 removes it on the next frame", "traffic/pedestrian_3", true, 0.0f, 0.02f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPCStats& npc = person(c.prefab, {0, 0, 20});
        npc.destroy = c.destroy;
        npc.timeToDestroy = c.timeToDestroy;
        Ref<SceneObject> body(npc.object());
        int removedBefore = counts().removed;
        npc.EnablePhysics();
        run(c.wait);
        EXPECT_EQ(!body, c.removed);
        EXPECT_EQ(counts().removed - removedBefore, c.removed ? 1 : 0);
        EXPECT_EQ(counts().spawned, 0) << "nobody asked for a replacement";
        if (body) scene().destroy(*body);
        run(0.02f);
    }
}

// Where the parts are after the fall: how far the farthest strays from the torso, the
// lowest point, and the fastest part.
struct RagdollState {
    float spread = 0;
    float lowest = 1e9f;
    float fastest = 0;
};

RagdollState measure(const NPCStats& npc) {
    RagdollState s;
    const RigidBody* torso = nullptr;
    for (RigidBody* b : parts(npc))
        if (b->object().name() == "Torso") torso = b;
    for (RigidBody* b : parts(npc)) {
        Vec3 p = b->transform().position();
        s.spread = std::max(s.spread, distance(p, torso->transform().position()));
        s.lowest = std::min(s.lowest, p.y);
        s.fastest = std::max(s.fastest, b->velocity().length());
    }
    return s;
}

TEST_F(RagdollTest, DroppedFromAHeightItLandsInOnePieceAndLiesStill) {
    NPCStats& npc = person("traffic/pedestrian_0", {0, 12, 0});
    npc.destroy = false;
    run(0.1f);
    npc.EnablePhysics();
    float fastest = 0;
    for (int i = 0; i < 300; ++i) {
        run(0.02f);
        fastest = std::max(fastest, measure(npc).fastest);
    }
    RagdollState end = measure(npc);
    EXPECT_LT(fastest, 20.0f) << "a 12-unit fall lands at about 15 units/s";
    EXPECT_LT(end.spread, 1.2f) << "every part stays jointed to the torso";
    EXPECT_GT(end.lowest, -0.2f) << "nothing sank through the ground";
    EXPECT_LT(end.fastest, 0.5f) << "it has come to rest";
}

TEST_F(RagdollTest, HitAtTopSpeedItFliesAndFallsButStaysInOnePiece) {
    NPCStats& npc = person();
    npc.destroy = false;
    SceneObject& car = speedingCar({0, 0.8f, -12});

    float fastest = 0;
    float farthest = 0;
    for (int i = 0; i < 400; ++i) {
        run(0.02f);
        if (npc.hit) {
            RagdollState now = measure(npc);
            fastest = std::max(fastest, now.fastest);
            for (RigidBody* b : parts(npc)) farthest = std::max(farthest, b->transform().position().length());
            EXPECT_LT(now.spread, 1.6f) << "joints hold even in the blow (step " << i << ")";
        }
        if (i == 60) scene().destroy(car);  // the car drives on, out of the picture
    }
    ASSERT_TRUE(npc.hit);
    RagdollState end = measure(npc);
    EXPECT_GT(fastest, 10.0f) << "the blow threw it";
    EXPECT_LT(fastest, 2.5f * kCarTopSpeed) << "no part shot off faster than the blow could throw it";
    EXPECT_LT(farthest, 120.0f);
    EXPECT_GT(end.lowest, -0.2f);
    EXPECT_LT(end.fastest, 0.5f) << "it comes to rest";
}

TEST_F(RagdollTest, ThrownByACarAtTopSpeedItLandsInOnePieceWhereverTheCarMeetsIt) {
    struct Case {
        float carFrom;  // units before the pedestrian
        float aside;    // the car's middle, units to the side of the pedestrian's
    };
    const Case cases[] = {{14, 0},     {14, 0.3f}, {14, -0.4f}, {30, 0},    {30, 0.3f},
                          {30, -0.4f}, {60, 0},    {60, 0.3f},  {60, -0.4f}};
    float x = -120;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "car from " << c.carFrom << ", " << c.aside << " aside");
        x += 20;  // each on ground of its own
        NPCStats& npc = person("traffic/pedestrian_0", {x, 0, -80});
        npc.destroy = false;
        SceneObject& car = speedingCar({x + c.aside, 0.8f, -80 - c.carFrom});

        int hitStep = -1;
        float worst = 0;
        for (int i = 0; i < 450; ++i) {
            run(0.02f);
            if (npc.hit && hitStep < 0) hitStep = i;
            // The blow itself may drive a thin limb into the car; from then on the
            // limbs are the joints' to hold, landing and tumbling included.
            if (npc.hit && i > hitStep + 25) worst = std::max(worst, measure(npc).spread);
            if (i == 100) scene().destroy(car);
        }
        ASSERT_TRUE(npc.hit);
        EXPECT_LT(worst, 2.0f) << "no part pulled a leg's length or more from where its joint holds it";
        scene().destroy(npc.object());
        run(0.02f);
    }
}

}  // namespace
}  // namespace greenlight::testing
