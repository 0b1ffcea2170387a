// Broken content comes back as an error naming the file, object, component and field;
// nothing throws and nothing crashes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.hpp"
#include "engine/core/engine.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// The prefabs are written anew for each test. The broken ones do no harm by being there: their
// errors come up only when a scene uses them.
class ContentErrorsTest : public ::testing::Test {
protected:
    ContentErrorsTest() {
        // The body's sensor field refers to "nose" by its id within the prefab. In an instance
        // such ids are prefixed with the instance's own, as in 'car2/nose', which is why an id may
        // not contain a slash itself.
        content.prefab("sedan", R"({"objects": [
          {"id": "body", "name": "Body", "components": [{"type": "TestVehicle", "fields": {"sensor": "nose"}}]},
          {"id": "nose", "name": "Nose", "parent": "body", "components": [{"type": "TestSensor"}]}
        ]})");
        // Neither object has a parent, so both are roots, and a prefab must have exactly one.
        content.prefab("two_roots", R"({"objects": [{"id": "a"}, {"id": "b"}]})");
        // Each of these two prefabs instantiates the other, so expanding either would never end
        // without a check on the chain of prefabs being opened.
        content.prefab("loop_a", R"({"objects": [{"id": "x", "prefab": "loop_b"}]})");
        content.prefab("loop_b", R"({"objects": [{"id": "y", "prefab": "loop_a"}]})");
    }
    ContentFolder content;
};

// A message runs from the outside in: file, object id, object name in brackets if it has one,
// component, field, then the problem. Each scene holds one mistake, so the expected text cannot be
// hidden behind another error.
TEST_F(ContentErrorsTest, EachProblemNamesWhereItIs) {
    struct Case {
        const char* what;
        const char* scene;
        // Matching a part lets a case leave out the file name or the outer levels and pin only the
        // wording it is about.
        const char* expected;  // a part of describe()
    };
    // Positions are counted in two ways: list fields from 0, so 'wheels[1]' is the second wheel,
    // but entries of "objects" from 1, so the 7 after object 'a' is entry 2. Objects and
    // components share one set of ids, so a component's id clashes with an object's, and a
    // duplicate is reported at the later of the two. Cycles are spelt out from the first member
    // back to itself, as in a -> b -> c -> a.
    const std::vector<Case> cases = {
        {"unknown component type",
         R"({"objects": [{"id": "car", "name": "Car", "components": [{"type": "TestVehicel"}]}]})",
         "under_test.json: object 'car' (Car): component 'TestVehicel': unknown component type 'TestVehicel' "
         "(did you mean 'TestVehicle'?)"},
        {"unknown field",
         R"({"objects": [{"id": "car", "name": "Car", "components": [{"type": "TestVehicle", "fields": {"sped": 3}}]}]})",
         "object 'car' (Car): component 'TestVehicle': field 'sped': unknown field (did you mean 'speed'?)"},
        {"string where a float goes",
         R"({"objects": [{"id": "car", "name": "Car", "components": [{"type": "TestVehicle", "fields": {"speed": "fast"}}]}]})",
         "under_test.json: object 'car' (Car): component 'TestVehicle': field 'speed': expected a number, "
         "got string"},
        {"two numbers for a Vec3",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"offset": [1, 2]}}]}]})",
         "object 'car': component 'TestVehicle': field 'offset': expected [x, y, z], got an array of 2"},
        {"bad entry of a list",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"wheels": ["car", 3]}}]}]})",
         "component 'TestVehicle': field 'wheels[1]': expected an id (a non-empty string) or null, got "
         "number"},
        {"bad member of a record",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"offers": [{"price": true}]}}]}]})",
         "field 'offers[0].price': expected a whole number, got boolean"},
        {"dangling reference",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"target": "nowhere"}}]}]})",
         "object 'car': component 'TestVehicle': field 'target': no object or component of this file has the "
         "id 'nowhere'"},
        {"component id of the wrong type",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "id": "ctrl", "fields": {"sensor": "ctrl"}}]}]})",
         "field 'sensor': the component 'ctrl' is a 'TestVehicle', which does not fit 'TestSensor'"},
        {"object without a component of the type",
         R"({"objects": [{"id": "car", "name": "Car", "components": [{"type": "TestVehicle", "fields": {"sensor": "car"}}]}]})",
         "field 'sensor': object 'car' (Car) has no component of type 'TestSensor'"},
        {"unknown prefab", R"({"objects": [{"id": "car2", "prefab": "sedann"}]})",
         "object 'car2': field 'prefab': unknown prefab 'sedann'"},
        {"unknown prefab in a field",
         R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"spawn": "bus"}}]}]})",
         "component 'TestVehicle': field 'spawn': unknown prefab 'bus'"},
        {"duplicate object id",
         R"({"objects": [{"id": "car", "name": "First"}, {"id": "car", "name": "Second"}]})",
         "object 'car' (Second): duplicate id 'car' (also used by object 'First')"},
        {"component id used by an object",
         R"({"objects": [{"id": "car", "components": [{"type": "TestSensor", "id": "ground"}]}, {"id": "ground"}]})",
         "object 'ground': duplicate id 'ground'"},
        {"parent cycle",
         R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "c"}, {"id": "c", "parent": "a"}]})",
         "object 'a': field 'parent': parent cycle: a -> b -> c -> a"},
        {"own parent", R"({"objects": [{"id": "a", "parent": "a"}]})", "parent cycle: a -> a"},
        {"dangling parent", R"({"objects": [{"id": "a", "parent": "b"}]})",
         "object 'a': field 'parent': no object of this file has the id 'b'"},
        {"component as parent",
         R"({"objects": [{"id": "a", "components": [{"type": "TestSensor", "id": "s"}]}, {"id": "b", "parent": "s"}]})",
         "object 'b': field 'parent': 's' is a component, not an object"},
        {"unknown layer name", R"({"objects": [{"id": "pool", "name": "Pool", "layer": "Watr"}]})",
         "object 'pool' (Pool): field 'layer': unknown layer 'Watr'"},
        {"layer number out of range", R"({"objects": [{"id": "pool", "layer": 32}]})",
         "field 'layer': a layer number is 0 to 31"},
        {"misspelt key", R"({"objects": [{"id": "a", "positon": [0, 0, 0]}]})",
         "object 'a': unknown key 'positon' in an object"},
        {"bad rotation", R"({"objects": [{"id": "a", "transform": {"rotation": [0, 0, 0, 1]}}]})",
         "object 'a': field 'transform.rotation': expected Euler degrees [x, y, z], got an array of 4"},
        {"id with a slash", R"({"objects": [{"id": "a/b"}]})", "field 'id': an id may not contain '/'"},
        {"entry that is not an object", R"({"objects": [{"id": "a"}, 7]})",
         "object (entry 2): expected an object entry"},
        {"objects missing", R"({"name": "x"})", "under_test.json: missing \"objects\""},
        {"not an object at the top", R"([1, 2])", "under_test.json: expected a JSON object"},
        {"components on a prefab instance",
         R"({"objects": [{"id": "car2", "prefab": "sedan", "components": []}]})",
         "object 'car2': unknown key 'components' in a prefab instance"},
        {"override of an unknown id",
         R"({"objects": [{"id": "car2", "prefab": "sedan", "overrides": {"bdy": {"name": "B"}}}]})",
         "object 'car2': field 'overrides': prefab 'sedan' has no object with the id 'bdy' (did you mean "
         "'body'?)"},
        {"override of a missing component",
         R"({"objects": [{"id": "car2", "prefab": "sedan", "overrides": {"nose": {"components": {"TestVehicle": {}}}}}]})",
         "object 'car2/nose' (Nose): component 'TestVehicle': the object has no component of that type or "
         "id"},
        {"override with a wrong value",
         R"({"objects": [{"id": "car2", "prefab": "sedan", "overrides": {"body": {"components": {"TestVehicle": {"speed": "x"}}}}}]})",
         "object 'car2/body' (Body): component 'TestVehicle': field 'speed': expected a number, got string"},
        {"prefab with two roots", R"({"objects": [{"id": "p", "prefab": "two_roots"}]})",
         "two_roots.json: a prefab has exactly one root object; this one has 2 (a, b)"},
        {"prefab that contains itself", R"({"objects": [{"id": "p", "prefab": "loop_a"}]})",
         "prefab 'loop_a' contains itself (loop_a -> loop_b -> loop_a)"},
    };
    for (const Case& c : cases) {
        auto parsed = content.parse(c.scene);
        // A scene that loads has no error to read, so the case is recorded as failed and skipped.
        // ASSERT_FALSE would leave the test here and the remaining cases would go unchecked.
        if (parsed) {
            ADD_FAILURE() << c.what << ": loaded";
            continue;
        }
        EXPECT_THAT(parsed.error().describe(), HasSubstr(c.expected)) << c.what;
    }
}

// Lines and columns both count from 1. On the third line two spaces, the quoted key, the colon and
// a space take 13 columns, the bracket is the 14th and the stray brace the 15th.
TEST_F(ContentErrorsTest, SyntaxErrorsGiveLineAndColumn) {
    auto parsed = content.parse("{\n  \"name\": \"broken\",\n  \"objects\": [}\n}\n");
    ASSERT_FALSE(parsed);
    const ContentError& e = parsed.error();
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 15);
    EXPECT_THAT(e.describe(),
                HasSubstr("scenes/under_test.json:3:15: syntax error while parsing value - unexpected '}'"));
    // The JSON library's own exception tag must not leak into a message meant for whoever edits
    // the content.
    EXPECT_THAT(e.describe(), ::testing::Not(HasSubstr("json.exception")));
}

TEST_F(ContentErrorsTest, SyntaxErrorsCountLinesOnTheirOwn) {
    struct Case {
        const char* text;
        int line;
        // Zero means that the column is not checked, only the line.
        int column;
    };
    for (const Case& c :
         {Case{"", 1, 1}, Case{"{\"objects\": [],}", 1, 16}, Case{"// note\n{\"objects\":\n\n  [1 2]}", 4, 6},
          Case{"{\"objects\": [\"open\n]}", 1, 0}}) {
        auto parsed = content.parse(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.error().line, c.line) << c.text;
        if (c.column > 0) {
            EXPECT_EQ(parsed.error().column, c.column) << c.text;
        }
    }
}

TEST_F(ContentErrorsTest, NumbersNoDoubleHoldsGiveLineAndColumnToo) {
    auto parsed = content.parse(
        "{\"objects\": [\n  {\"id\": \"car\", \"components\": [{\"type\": \"TestVehicle\",\n    \"fields\": "
        "{\"speed\": "
        "1e999}}]}]}");
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.error().describe(),
                HasSubstr("scenes/under_test.json:3:25: number overflow parsing '1e999'"));

    // The build list must report an overflow with its position just as a scene does. One space
    // precedes the number on the second line, hence 2:2.
    content.write("scenes/build_list.json", "[\"a.json\",\n 1e999]");
    auto list = content.library().buildList();
    ASSERT_FALSE(list);
    EXPECT_THAT(list.error().describe(), HasSubstr("build_list.json:2:2: number overflow"));
}

// Standard JSON has no comments, so the parser has to be told to skip them; both the line and the
// block form are covered. The error text after << is evaluated only if the expectation fails, so a
// good result is never asked for its error.
TEST_F(ContentErrorsTest, CommentsAreAllowed) {
    auto parsed = content.parse("// sandbox\n{\"objects\": [ /* none yet */ ]}");
    EXPECT_TRUE(parsed) << parsed.error().describe();
}

TEST_F(ContentErrorsTest, MissingFilesAreErrorsToo) {
    // Nothing writes this file, so the path is well formed but leads nowhere.
    auto parsed = content.library().parseScene(content.root() / "scenes" / "nothing.json");
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.error().describe(), HasSubstr("scenes/nothing.json: no such file"));
    // A prefab is asked for by name, not by path, so the error gives both the name and the file it
    // was looked for in.
    auto prefab = content.library().prefab("wagon");
    ASSERT_FALSE(prefab);
    EXPECT_THAT(prefab.error().describe(), HasSubstr("prefabs/wagon.json: unknown prefab 'wagon'"));
    // A name that climbs out of the prefabs folder is refused for its form, with a message of its
    // own, instead of being reported as unknown.
    auto escaping = content.library().prefab("../scenes/under_test");
    ASSERT_FALSE(escaping);
    EXPECT_THAT(escaping.error().describe(), HasSubstr("is not a prefab name"));
}

// The bad scene is valid JSON with a known component and field, and only the value's type is
// wrong. The load therefore fails late, while reading fields, and even then must not have touched
// the running scene.
TEST_F(ContentErrorsTest, AFailedLoadKeepsTheSceneThatRuns) {
    auto good = content.scene("good", R"({"name": "good", "objects": [{"id": "a", "name": "Still here"}]})");
    auto bad = content.scene(
        "bad",
        R"({"objects": [{"id": "car", "components": [{"type": "TestVehicle", "fields": {"speed": "fast"}}]}]})");
    // The engine reads from the same temporary content folder that the two scenes were written to.
    Engine engine(content.root());
    ASSERT_TRUE(engine.loadSceneFile(good));
    // Taken after the good load, since a successful load may put another scene in place.
    Scene* before = &engine.scene();
    auto loaded = engine.loadSceneFile(bad);
    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.error().describe(), HasSubstr("field 'speed': expected a number, got string"));
    EXPECT_EQ(&engine.scene(), before);
    // The same address alone would not show that the scene was left as it was, because it could
    // have been emptied in place; finding its object does.
    EXPECT_NE(engine.scene().findAny("Still here"), nullptr);
}

}  // namespace
}  // namespace greenlight::testing
