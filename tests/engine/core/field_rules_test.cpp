// Field rules: checked on the values a component ends with after prefab values and
// overrides, a broken one stops the load naming the object, component and field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// A route: its stops must all be set and there must be at least two; its name may not
// be "nowhere".
class TestRoute : public Component {
public:
    std::vector<Ref<TestSensor>> stops;
    std::string name;

    // The list rules apply to the field named just before them, so they must follow "stops" and
    // come before "name".
    static void reflect(TypeBuilder<TestRoute>& t) {
        t.field("stops", &TestRoute::stops)
            .noEmptyEntries()
            .atLeastEntries(2)
            .field("name", &TestRoute::name)
            .rule("name", [](const FieldValueLookup& values) -> std::optional<std::string> {
                // The lookup is checked for null first, so a route without a name passes. The
                // returned text is the end of the message: "field 'name': leads nowhere".
                const Json* v = values("name");
                if (v && v->is_string() && v->get<std::string>() == "nowhere") return "leads nowhere";
                return std::nullopt;
            });
    }
};

class FieldRulesTest : public ::testing::Test {
protected:
    FieldRulesTest() {
        // The type must be registered before any scene or prefab that uses it is parsed.
        ComponentRegistry::global().add<TestRoute>("TestRoute");
        content.prefab("route", R"({"objects": [
          {"id": "route", "name": "Route", "components": [{"type": "TestRoute", "fields": {"stops": ["a", "b"]}}]},
          {"id": "a", "parent": "route", "components": [{"type": "TestSensor"}]},
          {"id": "b", "parent": "route", "components": [{"type": "TestSensor"}]}
        ]})");
    }
    // Only parses and never builds, so the rules have to be checked during parsing. An empty
    // string means the scene was accepted.
    std::string error(const std::string& objects) {
        auto parsed = content.parse(R"({"objects": [)" + objects + "]}");
        return parsed ? std::string() : parsed.error().describe();
    }
    ContentFolder content;
};

TEST_F(FieldRulesTest, BrokenRulesStopTheLoad) {
    const std::string sensor = R"({"id": "s", "components": [{"type": "TestSensor"}]})";
    struct Case {
        std::string route;
        std::string expected;  // "" for a scene that loads
    };
    // The same stop twice counts as two entries. A list with a null also has two, so it passes the
    // count and fails on the hole at [1], counted from zero. A list that is absent is treated as
    // having 0 entries.
    const Case cases[] = {
        {R"({"stops": ["s", "s"]})", ""},
        {R"({"stops": ["s", null]})",
         "object 'r': component 'TestRoute': field 'stops': has no entry at [1]"},
        {R"({"stops": ["s"]})", "field 'stops': needs at least 2 entries, has 1"},
        {R"({})", "field 'stops': needs at least 2 entries, has 0"},
        {R"({"stops": ["s", "s"], "name": "nowhere"})", "field 'name': leads nowhere"},
    };
    for (const Case& c : cases) {
        std::string got = error(sensor + R"(, {"id": "r", "components": [{"type": "TestRoute", "fields": )" +
                                c.route + "}]}");
        if (c.expected.empty())
            EXPECT_EQ(got, "") << c.route;
        else
            EXPECT_THAT(got, HasSubstr(c.expected)) << c.route;
    }
}

TEST_F(FieldRulesTest, PrefabValuesCountAndOverridesCanBreakThem) {
    // The instance sets nothing itself; the two stops from the prefab satisfy the minimum.
    EXPECT_EQ(error(R"({"id": "line", "prefab": "route"})"), "") << "the prefab's stops keep the rules";
    // The override replaces the whole list, leaving one stop where two are needed. The message
    // gives the instance's id "line" with the prefab's name "Route".
    EXPECT_THAT(
        error(R"({"id": "line", "prefab": "route",
                          "overrides": {"route": {"components": {"TestRoute": {"stops": ["line/a"]}}}}})"),
        HasSubstr("object 'line' (Route): component 'TestRoute': field 'stops': needs at least 2 entries"));
}

}  // namespace
}  // namespace greenlight::testing
