#pragma once

// Small component types for the content tests, registered once in the global registry,
// and a temporary content folder to write scene and prefab files into.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_description.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

enum class TestDrive { Front, Rear, All = 7 };

}  // namespace greenlight::testing

template <>
struct greenlight::EnumNames<greenlight::testing::TestDrive> {
    using TestDrive = greenlight::testing::TestDrive;
    static constexpr std::array<std::pair<TestDrive, std::string_view>, 3> values{
        {{TestDrive::Front, "Front"}, {TestDrive::Rear, "Rear"}, {TestDrive::All, "All"}}};
};

namespace greenlight::testing {

class TestVehicle;

// A sensor that notes at awake what its fields held, to show that fields and references
// are in place before any awake runs.
class TestSensor : public Component {
public:
    float range = 5;
    Ref<TestVehicle> owner;

    float rangeAtAwake = -1;
    bool ownerAtAwake = false;
    void awake() override;

    static void reflect(TypeBuilder<TestSensor>& t) {
        t.field("range", &TestSensor::range).field("owner", &TestSensor::owner);
    }
};

// A catalogue entry, a plain record inside a component.
struct TestOffer {
    PrefabRef vehicle;
    int price = 0;
    Ref<SceneObject> display;
    static void reflect(RecordFields<TestOffer>& f) {
        f.field("vehicle", &TestOffer::vehicle)
            .field("price", &TestOffer::price)
            .field("display", &TestOffer::display);
    }
};

// One field of every kind the loader knows; `sensor` and `wheels` must be set.
class TestVehicle : public Component {
public:
    float speed = 200;
    int gears = 5;
    bool boost = false;
    std::string label = "car";
    Vec3 offset{0, 1, 0};
    Quat tilt;
    Color paint{1, 0, 0, 1};
    ResponseCurve grip;
    TestDrive drive = TestDrive::Rear;
    Ref<SceneObject> target;
    Ref<Transform> mount;
    Ref<TestSensor> sensor;
    Ref<TestVehicle> follow;
    std::vector<Ref<Transform>> wheels;
    PrefabRef spawn;
    std::vector<TestOffer> offers;

    bool sensorAtAwake = false;
    int notReflected = 0;  // runtime state: a copy starts fresh
    void awake() override { sensorAtAwake = sensor.get() != nullptr; }

    static void reflect(TypeBuilder<TestVehicle>& t) {
        t.field("speed", &TestVehicle::speed)
            .field("gears", &TestVehicle::gears)
            .field("boost", &TestVehicle::boost)
            .field("label", &TestVehicle::label)
            .field("offset", &TestVehicle::offset)
            .field("tilt", &TestVehicle::tilt)
            .field("paint", &TestVehicle::paint)
            .field("grip", &TestVehicle::grip)
            .field("drive", &TestVehicle::drive)
            .field("target", &TestVehicle::target)
            .field("mount", &TestVehicle::mount)
            .field("sensor", &TestVehicle::sensor)
            .required()
            .field("follow", &TestVehicle::follow)
            .field("wheels", &TestVehicle::wheels)
            .required()
            .field("spawn", &TestVehicle::spawn)
            .field("offers", &TestVehicle::offers);
    }
};

inline void TestSensor::awake() {
    rangeAtAwake = range;
    ownerAtAwake = owner.get() != nullptr;
}

inline const bool kContentFixturesRegistered = [] {
    ComponentRegistry::global().add<TestVehicle>("TestVehicle");
    ComponentRegistry::global().add<TestSensor>("TestSensor");
    return true;
}();

// A content folder in a temporary directory: scenes/, prefabs/ and their files.
class ContentFolder {
public:
    ContentFolder() : library_(dir_.path()) {}

    const std::filesystem::path& root() const { return dir_.path(); }
    ContentLibrary& library() { return library_; }

    std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) {
        std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path scene(std::string_view name, std::string_view text) {
        return write(std::filesystem::path("scenes") / (std::string(name) + ".json"), text);
    }
    std::filesystem::path prefab(std::string_view name, std::string_view text) {
        return write(std::filesystem::path("prefabs") / (std::string(name) + ".json"), text);
    }

    Result<std::shared_ptr<const SceneDescription>> parse(std::string_view sceneText) {
        return library_.parseScene(scene("under_test", sceneText));
    }
    // Parses and builds; fails the test with the error's text when either fails.
    std::unique_ptr<Scene> load(std::string_view sceneText) {
        auto parsed = parse(sceneText);
        if (!parsed) {
            ADD_FAILURE() << parsed.error().describe();
            return nullptr;
        }
        auto built = library_.buildScene(*parsed.value(), 1);
        if (!built) {
            ADD_FAILURE() << built.error().describe();
            return nullptr;
        }
        return std::move(built.value());
    }

private:
    TempDir dir_;
    ContentLibrary library_;
};

// The first object with this name, active or not; fails the test when there is none.
inline SceneObject& objectNamed(const Scene& scene, std::string_view name) {
    SceneObject* o = scene.findAny(name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
}

}  // namespace greenlight::testing
