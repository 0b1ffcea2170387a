// The vehicle test scene's switcher, which cycles vehicle templates and restarts its
// scene (started from a file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/register_physics.hpp"
#include "support/temp_dir.hpp"
#include "vehicle/car_changer.hpp"
#include "vehicle/register_vehicle.hpp"

namespace greenlight {
namespace {

// Writes prefab and scene files into a temporary folder, runs the engine on them and checks which
// vehicle hangs under the switcher after button presses and a restart. A test calls startWith
// first, which builds the engine, loads the scene and runs one frame, then drives the returned
// component and reads the outcome through vehicles(). Since vehicles() runs a frame itself,
// presses made before it land in the same frame.
constexpr float kFrame = 0.02f;  // one physics step a frame

// A content folder with three small vehicle templates and a scene whose switcher, at
// (5, 0, 2) and turned, cycles the templates the test names.
class VehicleSwitcher : public ::testing::Test {
protected:
    VehicleSwitcher() {
        registerPhysicsTypes(ComponentRegistry::global());
        registerVehicleTypes(ComponentRegistry::global());
        // The template's own height of 7 and turn of 30 degrees differ from the switcher's place,
        // so a vehicle that kept either would fail the placement test.
        for (const char* name : {"red", "green", "blue"})
            write(
                "prefabs/test/" + std::string(name) + ".json",
                R"({"name": ")" + std::string(name) + R"(", "objects": [{"id": "car", "name": "Car )" + name +
                    R"(", "transform": {"position": [0, 7, 0], "rotation": [0, 30, 0]}, "components": [{"type": "BoxCollider"}]}]})");
    }

    carChanger& startWith(const std::string& templates) {
        write("scenes/switcher.json", R"({"name": "switcher", "objects": [
          {"id": "Changer", "transform": {"position": [5, 0, 2], "rotation": [0, 45, 0]},
           "components": [{"type": "carChanger", "fields": {"cars": [)" +
                                          templates + R"(]}}]}]})");
        engine.emplace(dir.path());
        auto loaded = engine->loadSceneFile(dir / "scenes" / "switcher.json");
        // An ASSERT macro would not compile here, because it returns without a value from a
        // function that must return a reference.
        EXPECT_TRUE(loaded) << loaded.error().describe();
        engine->runFrame(kFrame);
        return changer();
    }
    // Looked up afresh on each call, since a restart replaces the scene and the component that
    // startWith returned goes with it.
    carChanger& changer() { return *engine->scene().findComponent<carChanger>(); }
    // The names of the switcher's children after the frame's destroys.
    std::vector<std::string> vehicles() {
        engine->runFrame(kFrame);
        std::vector<std::string> names;
        for (const Transform* child : changer().transform().children())
            names.push_back(child->object().name());
        return names;
    }

    void write(const std::string& relative, const std::string& text) {
        // An ofstream does not create folders. The temporary stream below closes at the end of its
        // statement, so the file is complete before a load reads it.
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }

    testing::TempDir dir;
    // Declared after dir so that it is destroyed first, while the content folder still exists.
    std::optional<Engine> engine;
};

TEST_F(VehicleSwitcher, MakesTheFirstVehicleAtItsPlaceWithNoRotation) {
    carChanger& c = startWith(R"("test/red", "test/green")");
    EXPECT_EQ(vehicles(), std::vector<std::string>{"Car red"});
    const Transform& car = c.currentCar()->transform();
    EXPECT_LT(distance(car.position(), {5, 0, 2}), 1e-5f);
    EXPECT_LT(angleBetween(car.rotation(), Quat::identity()), 1e-3f);
}

TEST_F(VehicleSwitcher, TheButtonCyclesThroughEveryTemplateAndBackToTheFirst) {
    carChanger& c = startWith(R"("test/red", "test/green", "test/blue")");
    // From index 0 the presses give 1, 2, 0 and 1, so the wrap is followed by one more step.
    for (const char* expected : {"Car green", "Car blue", "Car red", "Car green"}) {
        c.changeCarNumber();
        EXPECT_EQ(vehicles(), std::vector<std::string>{expected});
    }
    EXPECT_EQ(c.currentNumber(), 1);
}

TEST_F(VehicleSwitcher, WithOneTemplateTheButtonMakesAFreshVehicleOfIt) {
    carChanger& c = startWith(R"("test/blue")");
    SceneObject* first = c.currentCar();
    first->transform().setPosition({40, 3, 0});  // driven away
    c.changeCarNumber();
    EXPECT_EQ(vehicles(), std::vector<std::string>{"Car blue"});
    EXPECT_NE(c.currentCar(), first);
    EXPECT_LT(distance(c.currentCar()->transform().position(), {5, 0, 2}), 1e-5f) << "back at the start";
    EXPECT_EQ(c.currentNumber(), 0);
}

TEST_F(VehicleSwitcher, TwoPressesInOneFrameLeaveOneVehicle) {
    carChanger& c = startWith(R"("test/red", "test/green", "test/blue")");
    c.changeCarNumber();
    c.changeCarNumber();
    EXPECT_EQ(vehicles(), std::vector<std::string>{"Car blue"});
}

TEST_F(VehicleSwitcher, RestartLoadsTheSceneFileAgain) {
    carChanger& c = startWith(R"("test/red", "test/green")");
    c.changeCarNumber();
    const Scene* before = &engine->scene();
    c.Restart();
    // The restart has taken effect once this frame ends. c belonged to the scene it replaces and
    // must not be used from here on.
    engine->runFrame(kFrame);
    ASSERT_NE(&engine->scene(), before) << "a scene from a file has no build index to reload by";
    EXPECT_EQ(vehicles(), std::vector<std::string>{"Car red"});
}

}  // namespace
}  // namespace greenlight
