// The water's content checks: a pool whose object has no water box is reported once
// when its scene is checked, naming the object, and tuning a floating body cannot float
// on is a load error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content.hpp"
#include "engine/core/scene_description.hpp"
#include "support/temp_dir.hpp"
#include "water/boat_drive.hpp"
#include "water/water_pool.hpp"

namespace greenlight {
namespace {

using ::testing::HasSubstr;

// Each test gets its own temporary content root with a copy of the real prefabs, and parse()
// writes its scene there. What loading refuses comes back as parse()'s error; what validateScene()
// finds in a loaded scene comes back from problems().
class WaterContent : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry& types = ComponentRegistry::global();
        registerPhysicsTypes(types);
        registerAudioTypes(types);
        registerRenderTypes(types);
        registerUiTypes(types);
        registerVehicleTypes(types);
        registerControlsTypes(types);
        registerWaterTypes(types);
        std::filesystem::copy(std::filesystem::path(GREENLIGHT_CONTENT_DIR) / "prefabs", dir / "prefabs",
                              std::filesystem::copy_options::recursive);
        // An ofstream creates no directories: without this one parse() could not write its scene.
        std::filesystem::create_directories(dir / "scenes");
    }

    // Takes the inside of the objects array, not a whole scene. A later call overwrites the same
    // check.json, and the unnamed stream is closed before parseScene() opens the file.
    Result<std::shared_ptr<const SceneDescription>> parse(const std::string& objects) {
        const std::filesystem::path file = dir / "scenes" / "check.json";
        std::ofstream(file) << R"({"objects": [)" << objects << "]}";
        return library.parseScene(file);
    }

    std::vector<std::string> problems(const std::string& objects) {
        auto parsed = parse(objects);
        // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value; a
        // scene that fails to parse marks the test failed and gives an empty list.
        EXPECT_TRUE(parsed) << parsed.error().describe();
        std::vector<std::string> out;
        if (parsed)
            for (const ContentError& e : validateScene(*parsed.value())) out.push_back(e.describe());
        return out;
    }

    // Must stay declared before library, whose initializer reads its path; the library is then
    // also destroyed first.
    testing::TempDir dir;
    ContentLibrary library{dir.path()};
};

// Only Dry_pool lacks water: its box is not a trigger. Good_pool has a trigger box of its own, and
// Pointed_pool has none but names Far_box's through _water.
TEST_F(WaterContent, APoolWithoutAWaterBoxIsReportedOnceByName) {
    const auto found = problems(R"(
        {"id": "Dry_pool", "components": [{"type": "BoxCollider"}, {"type": "WaterPool"}]},
        {"id": "Good_pool", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                           {"type": "WaterPool"}]},
        {"id": "Far_box", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
        {"id": "Pointed_pool", "components": [{"type": "WaterPool", "fields": {"_water": "Far_box"}}]})");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_THAT(found[0], HasSubstr("check.json: object 'Dry_pool'"));
    EXPECT_THAT(found[0], HasSubstr("component 'WaterPool'"));
    EXPECT_THAT(found[0], HasSubstr(std::string(WaterPool::kNoWaterBoxError)));
}

TEST_F(WaterContent, TuningAFloatingBodyCannotFloatOnIsALoadError) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    // One value above 1, one below 0 and one above 100. 1e30 still fits a float, which reaches
    // about 3.4e38, so it takes the range to refuse it.
    for (const Case& c :
         {Case{R"({"waterFriction": 1.5})", "field 'waterFriction': must be from 0 to 1"},
          Case{R"({"boatLenght": -1})", "field 'boatLenght': must be from 0 to 100"},
          Case{R"({"floatCoefficent": 1e30})", "field 'floatCoefficent': must be from 0 to 100"}}) {
        SCOPED_TRACE(c.fields);
        // The case's fields become the FloatingPhysicSystem object; the four braces after them
        // close components, body, overrides and the boat.
        auto parsed =
            parse(R"({"id": "boat", "prefab": "boats/speedboat", "overrides": {"body": {"components":
                               {"FloatingPhysicSystem": )" +
                  std::string(c.fields) + "}}}}");
        ASSERT_FALSE(parsed);
        EXPECT_THAT(parsed.error().describe(), HasSubstr("object 'boat/body'"));
        EXPECT_THAT(parsed.error().describe(), HasSubstr(c.expected));
    }
    // A length of 0 is odd but harmless: the back and front points coincide.
    auto zero = parse(R"({"id": "boat", "prefab": "boats/speedboat", "overrides": {"body": {"components":
                         {"FloatingPhysicSystem": {"boatLenght": 0}}}}})");
    // The range includes its lower end, so 0 loads where −1 was refused.
    EXPECT_TRUE(zero) << zero.error().describe();
}

}  // namespace
}  // namespace greenlight
