#pragma once

// Roads built in code for the traffic package's tests: straight lanes, gates whose
// states the test sets, car and pedestrian agents with the bodies the content gives
// them, and an engine running 50 frames a second (one physics step each).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

// A gate whose states are set by the test, as a crossing's heads would set them.
class TestGate : public CrossingGate {
public:
    int passersbies = 0;
    bool forward = false;
    bool arrow = false;
    bool people = false;
    bool flickering = false;

    int PassersbiesOnCrosswalk() const override { return passersbies; }
    bool ForwardMoveState() const override { return forward; }
    bool ArrowMoveState() const override { return arrow; }
    bool PeopleMoveState() const override { return people; }
    bool flicker() const override { return flickering; }
    void setFlicker(bool v) override { flickering = v; }
    void awake() override { scene().service<TrafficNetwork>().addGate(*this); }
};

class TrafficRig : public ::testing::Test {
protected:
    static constexpr float kFrame = Time::kFixedStep;

    TempDir content;
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices

    TrafficRig() {
        Time::reset();
        engine.emplace(content.path());
        loop.emplace(*engine, devices);
        engine->setScene(std::make_unique<Scene>("road"));
    }
    Scene& scene() { return engine->scene(); }

    // A lane along +z from z0 to z1 at x (world points; the lane object sits at the origin).
    template <class L = TrafficLane>
    L& lane(const std::string& name, float z0, float z1, float x = 0) {
        auto& l = scene().createObject(name).addComponent<L>();
        l.points = {{x, 0, z0}, {x, 0, z1}};
        l.awake();  // again, now that it has its points
        return l;
    }
    // A gate over the road from z0 to z1, tagged as the agents look for it.
    TestGate& gate(float z0, float z1, float width = 12) {
        SceneObject& o = scene().createObject("Gate");
        o.setTag(CrossingGate::kTag);
        o.transform().setPosition({0, 0, (z0 + z1) / 2});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {width, 2, z1 - z0};
        box.center = {0, 1, 0};
        box.isTrigger = true;
        return o.addComponent<TestGate>();
    }
    TrafficCarAgent& car(TrafficLane& on, float at, float startSpeed = 8) {
        SceneObject& o = scene().createObject("Car");
        o.setTag("Car");
        o.addComponent<RigidBody>().isKinematic = true;
        o.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.4f};
        auto& agent = o.addComponent<TrafficCarAgent>();
        agent.startSpeed = startSpeed;
        agent.placeOn(on, at, nullptr);
        return agent;
    }
    PedestrianAgent& walker(PedestrianLane& on, float at) {
        SceneObject& o = scene().createObject("Walker");
        o.setTag("People");
        o.addComponent<RigidBody>().isKinematic = true;
        auto& body = o.addComponent<CapsuleCollider>();
        body.isTrigger = true;
        body.center = {0, 1, 0};
        auto& agent = o.addComponent<PedestrianAgent>();
        agent.placeOn(on, at, false, nullptr);
        return agent;
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) loop->runFrame(kFrame);
    }
    template <class Done>
    float runUntil(Done&& done, float limit) {
        float t = 0;
        while (t < limit && !done()) {
            loop->runFrame(kFrame);
            t += kFrame;
        }
        return t;
    }
};

}  // namespace greenlight::testing
