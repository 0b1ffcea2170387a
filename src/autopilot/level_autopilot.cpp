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
#include "water/poolsmanager.hpp"
#include "water/water_pool.hpp"

namespace greenlight {

namespace {

constexpr float kFirstVehicleWait = 3;  // seconds a level may take to show the vehicle
constexpr float kStuckAfter = 10;       // seconds without getting kProgressStep further
constexpr float kProgressStep = 3;      // units
constexpr float kWaitLimit = 45;        // seconds it waits for one hazard before giving up
constexpr float kRolledAfter = 3;       // seconds upside down
constexpr float kPlanHorizon = 5;       // seconds of a planned drive checked against hazards
constexpr float kTimeSlack = 0.2f;      // seconds either side of a plan's moment also checked
constexpr float kPlaceSlack = 1.5f;     // units either side of a plan's place also checked
constexpr float kPedalLead = 0.3f;      // seconds ahead on its plan the pedal aims for
constexpr float kCatchUp = 1.2f;        // units/s more (or less) for each unit behind (or ahead of) the plan
constexpr float kPlanDrift = 3;         // units off its plan after which the car plans afresh
constexpr float kRunUp = 40;            // units a waiting car keeps back from a hazard's path
constexpr float kStagingBrake = 4;      // units/s² it slows at to draw up there
constexpr float kSlowestCrossing = 8;   // units/s: slower through a hazard's path is no plan
constexpr float kUnprovenGain = 3;      // units/s a plan's pace may go past the fastest yet seen
constexpr float kHardBrake = 7;         // units/s² the pedal's reverse slows the car at, at least
constexpr float kStopMargin = 1.5f;     // units more than its braking needs, to stop short of a crossing
constexpr float kLookAhead = 160;       // units of route ahead whose hazards count
constexpr int kFramesBetweenLooks = 20;
constexpr float kFlyerClearance = 4;  // units a flyer keeps over a ground route
constexpr Key kFlyerThrust = Key::W;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float headingOf(Vec3 v) { return std::atan2(v.x, v.z); }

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

bool afloat(Vec3 position) {
    for (const Ref<WaterPool>& pool : Poolsmanager::pools)
        if (const WaterPool* p = pool.get(); p && p->positionIsInside(position)) return true;
    return false;
}

}  // namespace

carController* LevelAutopilot::activeVehicle(const Scene& scene) {
    for (carController* c : vehicles_.find(scene))
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// The finish line turns its collider off once the level counts as finished.
bool LevelAutopilot::levelFinished(const Scene& scene) {
    for (const finishScript* line : finishLines_.find(scene)) {
        const Collider* collider = line->getComponent<Collider>();
        if (collider && !collider->enabled()) return true;
    }
    return false;
}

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
    lookAround(scene);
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
    if (++framesSinceLook_ >= kFramesBetweenLooks) lookAround(scene);  // traffic comes and goes

    const float look = std::clamp(4 + 0.35f * std::fabs(speed), 5.0f, 14.0f);
    const Vec3 aim = route_->pointAt(progress_ + look);
    const float error = std::remainder(headingOf(flat(aim - position)) - headingOf(forward), 2 * kPi);
    const float yawRate = rb ? rb->angularVelocity().y : 0;
    const bool steers = vehicle.grounded || vehicle.AirVehicle;
    const float steer = steers ? autopilot::steering(error, look, speed, yawRate) : 0;

    // The pedal follows the planned change of speed rather than jumping to its end, so
    // the car keeps to the plan's timing past the hazards.
    learnTopSpeed(speed);
    const bool heldBefore = heldSince_ >= 0;
    holding_ = false;
    const Pace pace = wantedSpeed(speed);
    if (!holding_)
        heldSince_ = -1;
    else if (!heldBefore)
        heldSince_ = Time::time();
    // A jump's run-up is taken at its speed whatever else the plan says.
    const float wanted =
        std::max(pace.drawUp ? pace.speed : followPlan(pace.speed), route_->minSpeedAt(progress_));
    carController::accelFwd = autopilot::pedal(speed, wanted);
    SteeringWheel* wheel = wheels_.first(scene);
    if (wheel && wheel->isActiveAndEnabled())
        wheel->turnToward(steer * wheel->maxAngle, 8 * wheel->maxAngle * Time::unscaledDeltaTime());
    else
        carController::steerAmount = steer;

    if (vehicle.AirVehicle) {
        // A flyer thrusts on the key the pedal holds for it while it flies.
        carController::accelFwd > 0.1f ? devices.holdOnScreen(kFlyerThrust)
                                       : devices.releaseOnScreen(kFlyerThrust);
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

// The speed the pedal works for to keep to a plan toward `pace`: the plan started when
// this pace was first chosen, so the car is where the plan that cleared the hazards
// said it would be, not only as fast.
float LevelAutopilot::followPlan(float pace) {
    const autopilot::DrivePlan model = drivePlan();
    if (!plan_) return pace;  // open road: as the pace and the bends ahead allow
    const float since = Time::time() - plan_->start;
    const float planned = plan_->progress + model.distanceAfter(plan_->speed, plan_->pace, since);
    if (std::fabs(planned - progress_) > kPlanDrift) {
        plan_.reset();  // too far off it: the next frame plans afresh from here
        return pace;
    }
    return model.speedAfter(plan_->speed, plan_->pace, since + kPedalLead) + kCatchUp * (planned - progress_);
}

autopilot::DrivePlan LevelAutopilot::drivePlan() const {
    autopilot::DrivePlan plan;
    plan.accelerate = going().acceleration;
    return plan;
}

// How fast this vehicle goes flat out, as it shows: faster than ever seen so far, or
// where the full pedal has stopped making it any faster; and how quickly it gets going,
// which a boat does slower than a car.
void LevelAutopilot::learnTopSpeed(float speed) {
    // A boat crawls ashore and flies on the water: what it shows on one is kept apart.
    const bool wet = afloat(lastPosition_ + Vec3::down());  // a floating hull rides on the surface
    if (wet != afloat_) fullPedalSince_ = -1;
    afloat_ = wet;
    Going& g = going();
    g.topSpeed = std::max(g.topSpeed, speed + 0.5f);
    g.fastest = std::max(g.fastest, speed);
    const float now = Time::time();
    if (carController::accelFwd < 0.9f) {
        fullPedalSince_ = -1;
        return;
    }
    if (fullPedalSince_ < 0) {
        fullPedalSince_ = now;
        fullPedalSpeed_ = speed;
    } else if (now - fullPedalSince_ > 1.0f) {
        const float gain = (speed - fullPedalSpeed_) / (now - fullPedalSince_);
        if (gain < 0.4f && speed > 5) g.topSpeed = speed + 0.5f;
        // Well short of its top speed the push is its own; near it, drag takes over.
        if (speed < g.topSpeed * 0.7f)
            g.acceleration = std::clamp(0.7f * g.acceleration + 0.3f * gain, 0.8f, 4.0f);
        fullPedalSince_ = now;
        fullPedalSpeed_ = speed;
    }
}

void LevelAutopilot::lookAround(Scene& scene) {
    hazards_.look(scene);
    crossings_ = findCrossings(hazards_, *route_, progress_ - 10, progress_ + kLookAhead, car_);
    stops_ = findSignalStops(scene, *route_, progress_ - 10, progress_ + kLookAhead);
    framesSinceLook_ = 0;
}

// The speed for the road ahead (bends, the stretch's own pace), and past the hazards:
// the fastest pace at which the car is on each crossing ahead only where and when it
// is free. Without such a pace it draws up short of the crossing, with room left to
// get going again through the next gap, and waits there; if it is too close to stop
// short any more, it gets across as fast as it can.
LevelAutopilot::Pace LevelAutopilot::wantedSpeed(float speed) {
    // No faster than lets it stop at a red light ahead.
    const float road = signalLimit(speed, safeSpeed(*route_, progress_));
    Crossing* next = nullptr;  // the first crossing ahead not yet entered
    bool onCrossing = false;
    float crossingPace = road;  // no faster over a crossing than the road there allows
    for (Crossing& c : crossings_) {
        if (c.to() < progress_ || c.from() > progress_ + kLookAhead) continue;
        c.watch(*route_, car_);
        if (c.from() <= progress_)
            onCrossing = true;
        else if (!next)
            next = &c;
        crossingPace = std::min({crossingPace, safeSpeed(*route_, c.from()), safeSpeed(*route_, c.to())});
    }
    if (!next && !onCrossing) {
        plan_.reset();
        return {road, false};
    }
    const float now = Time::time();
    if (plan_ && plan_->pace <= road + 0.5f && clearPlan(*plan_, now)) {
        return {plan_->pace, false};
    }
    // The paces tried, fastest first, down to a brisk crossing speed; none faster than
    // this vehicle may go, nor much faster than it has been seen to go: a boat that has
    // only idled on the water has not yet shown how slow it is there flat out.
    const float slowest = std::min(kSlowestCrossing, 0.6f * going().topSpeed);  // a slow boat crosses slowly
    const float unproven = std::max(going().fastest + kUnprovenGain, kSlowestCrossing + kUnprovenGain);
    for (float pace = std::min({road, crossingPace, going().topSpeed - 1, unproven}); pace >= slowest;
         pace *= 0.85f) {
        const Plan candidate{now, progress_, std::max(speed, 0.0f), pace};
        if (!clearPlan(candidate, now)) continue;
        plan_ = candidate;
        return {pace, false};
    }
    plan_.reset();
    // On a crossing with no clear way on: off it as fast as it can, whatever comes next.
    if (onCrossing || !next) return {road, false};
    const float toCrossing = next->from() - progress_;
    if (toCrossing < speed * speed / (2 * kHardBrake) + kStopMargin) return {road, false};
    const SceneObject* hazard = next->hazard().object.get();
    holdFor(hazard ? hazard->name() : "a hazard");
    const float room = std::max(0.0f, toCrossing - kRunUp);
    return {std::min(road, std::sqrt(2 * kStagingBrake * room)), true};
}

void LevelAutopilot::holdFor(std::string what) {
    holding_ = true;
    heldFor_ = std::move(what);
}

// The road's pace, or less to draw up at the line of the first light ahead that does
// not let the car go: unless it is already too close to stop there, as a driver who
// sees the lights change just before the line drives on.
float LevelAutopilot::signalLimit(float speed, float road) {
    for (const SignalStop& stop : stops_) {
        const float toLine = stop.at - progress_;
        if (toLine < -1) continue;  // passed
        if (stop.go()) return road;
        if (toLine < speed * speed / (2 * kHardBrake) && toLine < 12) return road;
        holdFor("the lights");
        return std::min(road, std::sqrt(2 * kStagingBrake * std::max(0.0f, toLine)));
    }
    return road;
}

// Whether the drive `plan` keeps the car, at each moment from `now` on and a little
// either side of where the plan puts it, off every place a hazard takes on the
// crossings ahead.
bool LevelAutopilot::clearPlan(const Plan& plan, float now) const {
    const autopilot::DrivePlan model = drivePlan();
    const float since = now - plan.start;
    const auto at = [&](float t) {
        return plan.progress + model.distanceAfter(plan.speed, plan.pace, since + t);
    };
    // A vehicle that has fallen behind its plan (a boat the water slows) may be that much
    // further off where the plan puts it from here on.
    const float reach = kPlaceSlack + std::fabs(at(0) - progress_);
    const Crossing* passed = nullptr;  // the last crossing the plan gets across
    for (const Crossing& c : crossings_) {
        if (c.to() < progress_ || c.from() > progress_ + kLookAhead) continue;
        const float in = model.timeToCover(plan.speed, plan.pace, c.from() - plan.progress - reach) - since;
        if (in > kPlanHorizon) break;  // too far off to judge yet
        const float out = model.timeToCover(plan.speed, plan.pace, c.to() - plan.progress + reach) - since;
        bool clear = true;
        for (float t = std::max(0.0f, in - kTimeSlack); t <= out + kTimeSlack && clear; t += Crossing::kStep)
            clear = c.freeAt(t, at(t), reach);
        if (clear) {
            passed = &c;
            continue;
        }
        // Not this one, but the car may still take those before it and draw up between:
        // one hazard at a time, as long as there is room to stop short of this one.
        if (!passed) return false;
        return c.from() - passed->to() >= plan.pace * plan.pace / (2 * kHardBrake) + kRunUp * 0.25f;
    }
    return true;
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
    if (SteeringWheel* wheel = wheels_.first(scene); wheel && wheel->isActiveAndEnabled())
        wheel->turnToward(0, wheel->maxAngle);
    else
        carController::steerAmount = 0;
    devices.releaseOnScreen(kFlyerThrust);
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
