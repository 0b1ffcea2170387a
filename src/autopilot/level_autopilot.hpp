#pragma once

// The autopilot behind --autopilot. Before each frame it reads the active vehicle and
// the level's route and works the player's own controls: the pedal (the static the
// on-screen pedal writes), the on-screen wheel (or, with none shown, the steering it
// would write) and, for a flyer, the lift buttons of `up_down`. It keeps to the route,
// slows for bends and for hazards it sees coming into its way (waiting for a swinging
// or sliding one to pass), and watches for the outcome: the finish line crossed, the
// vehicle wrecked, stuck, rolled over, out of the level's time, or the run ended first.

#include <optional>
#include <string>

#include "autopilot/driving_rules.hpp"
#include "autopilot/hazard_crossings.hpp"
#include "autopilot/hazard_view.hpp"
#include "autopilot/route_path.hpp"
#include "autopilot/signal_view.hpp"
#include "engine/app/host.hpp"
#include "engine/core/component_finder.hpp"

namespace greenlight {

class carController;
class finishScript;
class SteeringWheel;

class LevelAutopilot : public Autopilot {
public:
    void beforeFrame(Scene& scene, InputDevices& devices) override;
    bool over() const override { return outcome_.has_value(); }
    nlohmann::json report() const override;

private:
    struct Outcome {
        bool finished = false;
        float time = 0;
        std::optional<Vec3> at;
        std::string reason;
    };

    bool begin(Scene& scene, carController& vehicle);
    void drive(Scene& scene, carController& vehicle, InputDevices& devices);
    void lookAround(Scene& scene);
    void learnTopSpeed(float speed);
    autopilot::DrivePlan drivePlan() const;
    // A speed to keep to; `drawUp` when the car is to stop short of a hazard, which
    // the pedal then works for at once rather than along the planned easing.
    struct Pace {
        float speed;
        bool drawUp;
    };
    Pace wantedSpeed(float speed);
    float signalLimit(float speed, float road);
    void holdFor(std::string what);
    float followPlan(float pace);
    struct Plan;
    bool clearPlan(const Plan& plan, float now) const;
    void watch(const carController& vehicle, float speed);
    void fail(std::string reason, Vec3 at);
    void release(Scene& scene, InputDevices& devices);
    float elapsed() const;
    carController* activeVehicle(const Scene& scene);
    bool levelFinished(const Scene& scene);

    const Scene* scene_ = nullptr;  // the level being driven; compared, never read
    bool started_ = false;
    float startTime_ = 0;
    std::optional<RoutePath> route_;
    float timeLimit_ = 0;
    float progress_ = 0;
    HazardView hazards_;
    std::vector<Crossing> crossings_;  // of the hazards with the route ahead
    std::vector<SignalStop> stops_;    // the lights along the route ahead
    CarShape car_;
    int framesSinceLook_ = 0;
    Vec3 lastPosition_;

    // Keeping an eye on whether the drive gets anywhere.
    float bestProgress_ = 0;
    float lastGain_ = 0;    // when progress last grew by a stretch
    float heldSince_ = -1;  // since when the car waits for a hazard; −1 while it does not
    bool holding_ = false;  // it waits this frame
    std::string heldFor_;
    // The drive being kept to past the hazards ahead: from `progress` at `speed` toward
    // `pace`, since `start`.
    struct Plan {
        float start, progress, speed, pace;
    };
    std::optional<Plan> plan_;
    // How the vehicle goes flat out, as it shows it, ashore and afloat.
    struct Going {
        float topSpeed = 24;     // units/s, raised as the vehicle shows it goes faster
        float acceleration = 3;  // units/s²
        float fastest = 0;       // units/s it has been seen to go
    };
    Going ashore_, afloatGoing_;
    bool afloat_ = false;
    Going& going() { return afloat_ ? afloatGoing_ : ashore_; }
    const Going& going() const { return afloat_ ? afloatGoing_ : ashore_; }
    float fullPedalSince_ = -1;
    float fullPedalSpeed_ = 0;
    float upsideDownSince_ = -1;

    std::optional<Outcome> outcome_;

    // Looked for every frame.
    ComponentFinder<carController> vehicles_;
    ComponentFinder<finishScript> finishLines_;
    ComponentFinder<SteeringWheel> wheels_;
};

}  // namespace greenlight
