// The bare test car of the vehicle test scene, which the on-screen wheel steers.

#include "controls/car_example.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "controls/register_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "support/temp_dir.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {
namespace {

// Checks a car that rolls ahead by itself and turns by the static SteeringWheel::axis: first the
// function that folds an axis value into a turn, then the component inside a real engine that
// loads a scene from a temporary directory. The axis and the target frame rate are statics that
// outlive the engine, so the second test puts both back to 0.
TEST(CarExample, TheWheelsAxisIsBroughtIntoAHalfTurnEitherWay) {
    struct Case {
        float axis;
        float degrees;
    };
    // Results lie above -180 and up to 180, so either end of the half turn comes out as +180: -180
    // gives 180, and so does 540 - 360.
    for (const Case& c : {Case{0, 0}, Case{45, 45}, Case{180, 180}, Case{181, -179}, Case{-1, -1},
                          Case{-180, 180}, Case{540, 180}, Case{-400, -40}, Case{720, 0}}) {
        EXPECT_FLOAT_EQ(variant::steeringStepDegrees(c.axis), c.degrees) << "axis " << c.axis;
    }
}

TEST(CarExample, RollsAheadAndTurnsByTheWheelsAxisEveryStep) {
    // Must come before the load, which looks up "CarExample" by its registered name.
    registerControlsTypes(ComponentRegistry::global());
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "test_car.json") << R"({"name": "test car", "objects": [
      {"id": "Car", "transform": {"position": [1, 0, 0]}, "components": [{"type": "CarExample"}]}]})";
    std::optional<Engine> engine(std::in_place, dir.path());
    ASSERT_TRUE(engine->loadSceneFile(dir / "scenes" / "test_car.json"));
    constexpr float kStep = Time::kFixedStep;
    SteeringWheel::axis = 0;
    engine->runFrame(kStep);
    EXPECT_EQ(Time::targetFrameRate(), 300);
    const CarExample& car = *engine->scene().findComponent<CarExample>();
    EXPECT_LT(distance(car.transform().position(), {1, 0, 0.2f}), 1e-5f) << "10 units a second along +z";

    // The axis counts as degrees per step, with no frame time in it: two steps at 30 make a
    // heading of 60.
    SteeringWheel::axis = 30;
    engine->runFrame(kStep);
    engine->runFrame(kStep);
    SteeringWheel::axis = 0;
    EXPECT_NEAR(car.heading(), 60, 1e-4f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 60, 1e-3f);
    Time::setTargetFrameRate(0);
}

}  // namespace
}  // namespace greenlight
