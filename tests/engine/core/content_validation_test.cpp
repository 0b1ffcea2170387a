// Required fields a scene leaves unset: reported by validateScene, warned about by the
// loader, which still loads the scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.hpp"
#include "engine/core/log.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ContentValidationTest : public ::testing::Test {
protected:
    // The wheels are set here, so an instance that adds nothing is missing exactly one required
    // field.
    ContentValidationTest() {
        // The prefab leaves the sensor to the scenes that use it.
        content.prefab("bare", R"({"objects": [
          {"id": "body", "name": "Body", "components": [{"type": "TestVehicle", "fields": {"wheels": ["nose"]}}]},
          {"id": "nose", "parent": "body", "components": [{"type": "TestSensor"}]}
        ]})");
    }

    // Validates the parsed description without building a scene. A parse error is recorded as a
    // test failure before the empty list is returned, so it cannot pass for a scene with nothing
    // missing.
    std::vector<std::string> unset(std::string_view sceneText) {
        auto parsed = content.parse(sceneText);
        if (!parsed) {
            ADD_FAILURE() << parsed.error().describe();
            return {};
        }
        std::vector<std::string> out;
        for (const ContentError& e : validateScene(*parsed.value())) out.push_back(e.describe());
        return out;
    }

    ContentFolder content;
};

TEST_F(ContentValidationTest, ReportsRequiredFieldsLeftUnset) {
    struct Case {
        const char* what;
        const char* fields;
        std::vector<std::string> expected;  // after "object 'car' (Car): component 'TestVehicle': "
    };
    // The lists are compared whole, so order counts too: the sensor comes before the wheels, as in
    // TestVehicle::reflect.
    const std::vector<Case> cases = {
        {"both set", R"({"sensor": "s", "wheels": ["s"]})", {}},
        {"both absent",
         R"({})",
         {"field 'sensor': required field is not set", "field 'wheels': required field is not set"}},
        {"null reference",
         R"({"sensor": null, "wheels": ["s"]})",
         {"field 'sensor': required field is not set"}},
        {"empty list", R"({"sensor": "s", "wheels": []})", {"field 'wheels': required list is empty"}},
        {"list with a hole",
         R"({"sensor": "s", "wheels": ["s", null]})",
         {"field 'wheels': required list has no entry at [1]"}},
    };
    for (const Case& c : cases) {
        // The single object "s" serves both fields: as a sensor reference its id leads to the
        // TestSensor, and as a wheel to the transform.
        std::string scene = R"({"objects": [{"id": "s", "components": [{"type": "TestSensor"}]},
          {"id": "car", "name": "Car", "components": [{"type": "TestVehicle", "fields": )" +
                            std::string(c.fields) + "}]}]}";
        std::vector<std::string> expected;
        // The expected path uses generic_string because the messages are compared with forward
        // slashes on every platform.
        for (const std::string& e : c.expected)
            expected.push_back((content.root() / "scenes" / "under_test.json").generic_string() +
                               ": object 'car' (Car): component 'TestVehicle': " + e);
        EXPECT_EQ(unset(scene), expected) << c.what;
    }
}

TEST_F(ContentValidationTest, CountsWhatPrefabInstancesAndOverridesSet) {
    // One instance gets its sensor from the scene, the other does not.
    auto missing = unset(R"({"objects": [
      {"id": "good", "prefab": "bare", "overrides": {"body": {"components": {"TestVehicle": {"sensor": "good/nose"}}}}},
      {"id": "bad", "prefab": "bare", "name": "Bad"}
    ]})");
    // Only "bad" is reported, under its instance id and its own name rather than the prefab's
    // "body" and "Body".
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_THAT(missing[0],
                HasSubstr("under_test.json: object 'bad' (Bad): component 'TestVehicle': field 'sensor'"));

    // An override may also unset what the prefab sets.
    auto cleared = unset(R"({"objects": [
      {"id": "car", "prefab": "bare", "overrides": {"body": {"components": {"TestVehicle": {"sensor": "car/nose", "wheels": []}}}}}
    ]})");
    // The override supplies the sensor but replaces the prefab's wheels, ["nose"], with an empty
    // list, so one error goes and another takes its place. The instance has no name of its own,
    // and the message shows the prefab's "Body".
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_THAT(
        cleared[0],
        HasSubstr("object 'car' (Body): component 'TestVehicle': field 'wheels': required list is empty"));

    // The prefab on its own is incomplete.
    auto prefab = content.library().prefab("bare");
    ASSERT_TRUE(prefab);
    // Checked without an instance, the error names the prefab's file and the id inside it.
    auto own = validateScene(prefab.value()->description());
    ASSERT_EQ(own.size(), 1u);
    EXPECT_THAT(
        own[0].describe(),
        HasSubstr("prefabs/bare.json: object 'body' (Body): component 'TestVehicle': field 'sensor'"));
}

TEST_F(ContentValidationTest, TheLoaderWarnsButLoads) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it must be taken out before this test
    // returns.
    setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    auto scene = content.load(R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle"}]}]})");
    // Reset before the assertions, since a failing ASSERT would leave the function with the sink
    // still in place.
    setLogSink({});
    EXPECT_TRUE(scene);
    // One warning for each required field, the sensor and then the wheels.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(
        warnings[0],
        HasSubstr("object 'car': component 'TestVehicle': field 'sensor': required field is not set"));
    EXPECT_THAT(warnings[1], HasSubstr("field 'wheels'"));
}

}  // namespace
}  // namespace greenlight::testing
