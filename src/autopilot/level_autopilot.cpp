#include "autopilot/level_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "autopilot/driving_rules.hpp"
#include "controls/steering_wheel.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/finish_script.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

constexpr float kFirstVehicleWait = 3;  // seconds a level may take to show the vehicle
constexpr float kStuckAfter = 10;       // seconds without getting kProgressStep further
constexpr float kProgressStep = 3;      // units
constexpr float kWaitLimit = 45;        // seconds it waits for one hazard before giving up
constexpr float kRolledAfter = 3;       // seconds upside down
constexpr float kPlanHorizon = 4;       // seconds of a planned drive checked against hazards
constexpr float kPlanStep = 0.1f;
constexpr float kBodyRadius = 1.35f;   // the car as two spheres along its length
constexpr float kBodySpacing = 1.25f;  // each this far ahead of or behind the middle
constexpr float kBodyHeight = 0.7f;    // their centres over the route
constexpr float kHazardRange = 90;     // units round the car in which hazards count
constexpr float kFlyerClearance = 4;   // units a flyer keeps over a ground route

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float headingOf(Vec3 v) { return std::atan2(v.x, v.z); }

carController* activeVehicle(Scene& scene) {
    for (carController* c : scene.findComponents<carController>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::string kindOf(const carController& vehicle) {
    if (vehicle.AirVehicle) return "air";
    if (vehicle.object().getComponent("FloatingPhysicSystem")) return "water";
    return "ground";
}

// The route for this kind of vehicle, else the ground route.
const AutopilotRoute* routeFor(const Scene& scene, const std::string& kind) {
    const AutopilotRoute* ground = nullptr;
    for (const AutopilotRoute* route : scene.findComponents<AutopilotRoute>(true)) {
        if (route->kind == kind) return route;
        if (route->kind == "ground" && !ground) ground = route;
    }
    return ground;
}

// The finish line turns its collider off once the level counts as finished.
bool levelFinished(const Scene& scene) {
    for (const finishScript* line : scene.findComponents<finishScript>()) {
        const Collider* collider = line->getComponent<Collider>();
        if (collider && !collider->enabled()) return true;
    }
    return false;
}

}  // namespace

void LevelAutopilot::beforeFrame(Scene& scene, InputDevices& devices) {
    if (outcome_) return release(scene, devices);
    if (scene_ && &scene != scene_) return fail("the level was left before the finish", lastPosition_);
    carController* vehicle = activeVehicle(scene);
    if (!started_) {
        if (!vehicle) {
            if (Time::time() > kFirstVehicleWait) fail("the level shows no vehicle to drive", {});
            return;
        }
        if (!begin(scene, *vehicle)) return;
    }
    if (levelFinished(scene)) {
        outcome_ = Outcome{true, elapsed(), std::nullopt, "finished"};
        return release(scene, devices);
    }
    if (!vehicle) {
        float near = 0;
        const std::string hit = hazards_.nearestName(lastPosition_, near);
        const float road = route_->pointAt(progress_).y;
        if (lastPosition_.y < road - 2.5f) return fail("fell off the road", lastPosition_);
        return fail(near < 6 ? "crashed into " + hit : "the vehicle was wrecked", lastPosition_);
    }
    drive(scene, *vehicle, devices);
}

bool LevelAutopilot::begin(Scene& scene, carController& vehicle) {
    started_ = true;
    scene_ = &scene;
    startTime_ = Time::time();
    lastPosition_ = vehicle.transform().position();
    const AutopilotRoute* route = routeFor(scene, kindOf(vehicle));
    if (!route || route->points.size() < 2) {
        fail("the level has no autopilot route", lastPosition_);
        return false;
    }
    route_.emplace(route->points);
    timeLimit_ = route->timeLimit;
    progress_ = route_->locate(lastPosition_, 0, 40);
    bestProgress_ = progress_;
    lastGain_ = startTime_;
    hazards_.look(scene);
    return true;
}

void LevelAutopilot::drive(Scene& scene, carController& vehicle, InputDevices& devices) {
    const Transform& body = vehicle.transform();
    const Vec3 position = body.position();
    const RigidBody* rb = vehicle.getComponent<RigidBody>();
    const Vec3 velocity = rb ? rb->velocity() : Vec3{};
    const Vec3 forward = flat(body.forward()).normalized();
    const float speed = dot(velocity, forward);
    lastPosition_ = position;
    progress_ = route_->locate(position, progress_ - 5, progress_ + 30);

    watch(vehicle, speed);
    if (outcome_) return release(scene, devices);
    if (++framesSinceLook_ >= 30) {
        hazards_.look(scene);  // traffic comes and goes
        framesSinceLook_ = 0;
    }

    const float look = std::clamp(5 + 0.45f * std::fabs(speed), 6.0f, 20.0f);
    const Vec3 aim = route_->pointAt(progress_ + look);
    const float error = std::remainder(headingOf(flat(aim - position)) - headingOf(forward), 2 * kPi);
    const float yawRate = rb ? rb->angularVelocity().y : 0;
    const bool steers = vehicle.grounded || vehicle.AirVehicle;
    const float steer = steers ? autopilot::steering(error, yawRate) : 0;

    carController::accelFwd = autopilot::pedal(speed, wantedSpeed(position, speed));
    SteeringWheel* wheel = scene.findComponent<SteeringWheel>();
    if (wheel && wheel->isActiveAndEnabled())
        wheel->turnToward(steer * wheel->maxAngle, 8 * wheel->maxAngle * Time::unscaledDeltaTime());
    else
        carController::steerAmount = steer;

    if (vehicle.AirVehicle) {
        // Lift and sink with the mouse buttons that `up_down` reads.
        const float wantedHeight =
            aim.y + (kindOf(vehicle) == "air" && routeFor(scene, "air") ? 0 : kFlyerClearance);
        const bool rise = position.y<wantedHeight - 0.5f, sink = position.y> wantedHeight + 0.5f;
        if (rise != devices.held(MouseButton::Left))
            rise ? devices.mouseButtonDown(MouseButton::Left) : devices.mouseButtonUp(MouseButton::Left);
        if (sink != devices.held(MouseButton::Right))
            sink ? devices.mouseButtonDown(MouseButton::Right) : devices.mouseButtonUp(MouseButton::Right);
    }
}

// The speed for the road ahead (bends, the stretch's own pace), lowered until a planned
// drive at it touches no hazard in the next seconds; standing still if every plan does.
float LevelAutopilot::wantedSpeed(Vec3 position, float speed) {
    const float road = safeSpeed(*route_, progress_);
    const autopilot::DrivePlan plan;
    const SeenHazard* blocking = nullptr;
    for (const float share : {1.0f, 0.7f, 0.45f, 0.25f}) {
        const float wish = road * share;
        blocking = nullptr;
        for (float t = kPlanStep; t <= kPlanHorizon && !blocking; t += kPlanStep) {
            const float at = progress_ + plan.distanceAfter(std::max(speed, 0.0f), wish, t);
            if (at > route_->length()) break;
            const Vec3 centre = route_->pointAt(at) + Vec3::up() * kBodyHeight;
            const Vec3 along = route_->directionAt(at) * kBodySpacing;
            for (const Vec3 part : {centre + along, centre - along})
                if (!blocking) blocking = hazards_.touching(part, kBodyRadius, t, position, kHazardRange);
        }
        if (!blocking) {
            heldSince_ = -1;
            return wish;
        }
    }
    if (heldSince_ < 0) heldSince_ = Time::time();
    heldFor_ = blocking->object.get() ? blocking->object.get()->name() : "a hazard";
    return 0;
}

void LevelAutopilot::watch(const carController& vehicle, float speed) {
    const float now = Time::time();
    const Vec3 position = vehicle.transform().position();
    if (progress_ > bestProgress_ + kProgressStep || heldSince_ >= 0) {
        bestProgress_ = std::max(bestProgress_, progress_);
        lastGain_ = now;
    }
    if (heldSince_ >= 0 && now - heldSince_ > kWaitLimit)
        return fail(
            "waited " + std::to_string(static_cast<int>(kWaitLimit)) + " s for " + heldFor_ + " to clear",
            position);
    if (now - lastGain_ > kStuckAfter && std::fabs(speed) < 2) return fail("stuck", position);
    const bool upsideDown = vehicle.transform().up().y < 0.3f && !vehicle.AirVehicle;
    if (!upsideDown)
        upsideDownSince_ = -1;
    else if (upsideDownSince_ < 0)
        upsideDownSince_ = now;
    else if (now - upsideDownSince_ > kRolledAfter)
        return fail("rolled over", position);
    if (timeLimit_ > 0 && elapsed() > timeLimit_)
        return fail("over the level's time of " + std::to_string(static_cast<int>(timeLimit_)) + " s",
                    position);
}

void LevelAutopilot::fail(std::string reason, Vec3 at) {
    outcome_ = Outcome{false, elapsed(), at, std::move(reason)};
}

// Once the drive is over the controls are let go: the pedal and wheel at rest.
void LevelAutopilot::release(Scene& scene, InputDevices& devices) {
    carController::accelFwd = 0;
    if (SteeringWheel* wheel = scene.findComponent<SteeringWheel>(); wheel && wheel->isActiveAndEnabled())
        wheel->turnToward(0, wheel->maxAngle);
    else
        carController::steerAmount = 0;
    if (devices.held(MouseButton::Left)) devices.mouseButtonUp(MouseButton::Left);
    if (devices.held(MouseButton::Right)) devices.mouseButtonUp(MouseButton::Right);
}

float LevelAutopilot::elapsed() const { return started_ ? Time::time() - startTime_ : 0; }

nlohmann::json LevelAutopilot::report() const {
    auto vec = [](Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    if (!outcome_) {
        return {{"finished", false},
                {"time", elapsed()},
                {"failedAt", started_ ? vec(lastPosition_) : nlohmann::json(nullptr)},
                {"reason", started_ ? "the run ended before the finish" : "the drive never started"},
                {"distance", progress_},
                {"routeLength", route_ ? route_->length() : 0}};
    }
    return {{"finished", outcome_->finished},
            {"time", outcome_->time},
            {"failedAt", outcome_->at ? vec(*outcome_->at) : nlohmann::json(nullptr)},
            {"reason", outcome_->reason},
            {"distance", progress_},
            {"routeLength", route_ ? route_->length() : 0}};
}

}  // namespace greenlight
