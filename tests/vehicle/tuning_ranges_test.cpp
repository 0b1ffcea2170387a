// Tuning values that cannot drive (a gain of 1e30, a wheel that turns 0 degrees) stop the
// load with an error naming the file, the object and the field, instead of flinging the
// car out of the world or dividing by zero at run time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/register_controls.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/core/content.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"
#include "engine/ui/register_ui.hpp"
#include "support/temp_dir.hpp"
#include "vehicle/register_vehicle.hpp"

namespace greenlight {
namespace {

using ::testing::HasSubstr;

// The shipped prefabs in a folder of their own, with a scene that uses one of them.
class TuningRanges : public ::testing::Test {
protected:
    // Registers the component types before any scene is parsed, since the scenes name components
    // by type, then copies the prefabs to where the library will look for them.
    void SetUp() override {
        ComponentRegistry& types = ComponentRegistry::global();
        registerPhysicsTypes(types);
        registerAudioTypes(types);
        registerRenderTypes(types);
        registerUiTypes(types);
        registerVehicleTypes(types);
        registerControlsTypes(types);
        // Without the recursive option only files lying directly in the folder would be copied,
        // not those in its subfolders.
        std::filesystem::copy(std::filesystem::path(GREENLIGHT_CONTENT_DIR) / "prefabs", dir / "prefabs",
                              std::filesystem::copy_options::recursive);
    }

    // Writes a scene with one prefab instance that overrides one component of one object, and
    // returns the parsed scene or the error. The fields argument is pasted in as raw JSON, so it
    // must be a complete object such as {"speed": 600}; the other arguments are put in quotes.
    Result<std::shared_ptr<const SceneDescription>> parseInstance(const std::string& prefab,
                                                                  const std::string& target,
                                                                  const std::string& type,
                                                                  const std::string& fields) {
        const std::filesystem::path file = dir / "scenes" / "tuning.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before parseScene reads it. Opening it truncates the file, so nothing of the
        // previous case remains.
        std::ofstream(file) << R"({"objects": [{"id": "player", "prefab": ")" << prefab
                            << R"(", "overrides": {")" << target << R"(": {"components": {")" << type
                            << R"(": )" << fields << "}}}}]}";
        return library.parseScene(file);
    }

    // Must stay declared before the library, which is built from its path. Both exist before SetUp
    // runs, so the library is created while the folder has no prefabs yet.
    testing::TempDir dir;
    ContentLibrary library{dir.path()};
};

TEST_F(TuningRanges, ValuesThatCannotDriveAreContentErrors) {
    struct Case {
        const char* prefab;
        const char* target;
        const char* type;
        const char* fields;
        // Part of the message only; "from 0" admits zero, as for speed, while "above 0" excludes
        // it, as for mass.
        const char* expected;
    };
    const Case cases[] = {
        {"arcade_car", "body", "carController", R"({"speed": 1e30})",
         "field 'speed': must be from 0 to 100000"},
        {"arcade_car", "body", "carController", R"({"turn": 1e30})",
         "field 'turn': must be from 0 to 100000"},
        {"arcade_car", "body", "carController", R"({"maxRayLength": -1})",
         "field 'maxRayLength': must be from 0"},
        {"arcade_car", "body", "RigidBody", R"({"mass": 0})", "field 'mass': must be above 0"},
        {"arcade_car", "body", "RigidBody", R"({"mass": 1e30})",
         "field 'mass': must be above 0 and at most 1000000"},
        {"driving_hud", "steeringWheel", "SteeringWheel", R"({"maxAngle": 0})",
         "field 'maxAngle': must be above 0"},
    };
    for (const Case& c : cases) {
        auto parsed = parseInstance(c.prefab, c.target, c.type, c.fields);
        // Leaves the test when a value is accepted, because there is then no error to describe.
        ASSERT_FALSE(parsed) << c.fields;
        const std::string text = parsed.error().describe();
        // The instance's id and the object's name within the prefab are joined, so body is
        // reported as player/body.
        EXPECT_THAT(text, HasSubstr("tuning.json: object 'player/" + std::string(c.target) + "'"))
            << c.fields;
        EXPECT_THAT(text, HasSubstr("component '" + std::string(c.type) + "'")) << c.fields;
        EXPECT_THAT(text, HasSubstr(c.expected)) << c.fields;
    }
}

TEST_F(TuningRanges, TheShippedTuningIsInRange) {
    auto car = parseInstance("arcade_car", "body", "carController", R"({"speed": 600})");
    // The streamed text is evaluated only when the check fails, so error() is not called on a
    // parsed scene.
    EXPECT_TRUE(car) << car.error().describe();
    auto hud = parseInstance("driving_hud", "steeringWheel", "SteeringWheel", R"({"maxAngle": 180})");
    EXPECT_TRUE(hud) << hud.error().describe();
}

}  // namespace
}  // namespace greenlight
