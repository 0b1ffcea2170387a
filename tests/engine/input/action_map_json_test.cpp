/*
 * Loads JSON descriptions of input maps through the InputActionsTest fixture and checks both
 * outcomes: a good description becomes an asset that can be searched, listed and switched on and
 * off, and a bad one gives an error text. The lookup tests share one two-map description, loaded
 * afresh before each test, so a test may change what is enabled without touching the next. The
 * error tests are tables: a row pairs an input with fragments that must turn up in the text from
 * loadError, which leaves most of the wording around them free to change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/action_fixture.hpp"
#include "engine/input/input_action_asset.hpp"

namespace greenlight {
namespace {

using ::testing::AllOf;
using testing::describe;
using ::testing::HasSubstr;
using testing::OneAction;

// Both maps have an action called honk while steer and back each exist in one map, and the lookup
// tests depend on that overlap. The menu map's actions and binding carry no id, so loading this
// text also shows that ids may be left out.
constexpr const char* kTwoMaps = R"({
  "name": "controls",
  "maps": [
    {"name": "driving", "id": "0b6f3a52-1c1e-4d55-9a0e-6b1f7c2d9e01",
     "actions": [
        {"name": "steer", "type": "Value", "id": "1a2b3c4d-0000-4000-8000-000000000001"},
        {"name": "honk", "type": "Button", "id": "1a2b3c4d-0000-4000-8000-000000000002"}],
     "bindings": [
        {"name": "", "id": "2a2b3c4d-0000-4000-8000-000000000001", "path": "<Keyboard>/h", "action": "honk"}]},
    {"name": "menu", "id": "0b6f3a52-1c1e-4d55-9a0e-6b1f7c2d9e02",
     "actions": [{"name": "back", "type": "Button"}, {"name": "honk", "type": "Button"}],
     "bindings": [{"path": "<Keyboard>/escape", "action": "back"}]}
  ],
  "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
                      "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]}]
})";

class ActionLookups : public testing::InputActionsTest {
protected:
    void SetUp() override {
        asset = load(kTwoMaps);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can use
        // the asset without checking it again.
        ASSERT_TRUE(asset);
    }
    std::unique_ptr<InputActionAsset> asset;
};

TEST_F(ActionLookups, ByQualifiedNameBareNameAndId) {
    InputActionMap* driving = asset->findActionMap("driving");
    // The JSON spells this map in small letters: map names match regardless of case.
    InputActionMap* menu = asset->findActionMap("MENU");
    ASSERT_TRUE(driving && menu);
    // A map is found by its id as well, here with braces and capital letters that the JSON does
    // not have.
    EXPECT_EQ(asset->findActionMap("{0B6F3A52-1C1E-4D55-9A0E-6B1F7C2D9E02}"), menu);
    // The part before the slash picks the map, so this is menu's honk although driving, which
    // comes earlier, has one too.
    EXPECT_EQ(asset->findAction("menu/honk"), menu->findAction("honk"));
    EXPECT_EQ(asset->findAction("honk"), driving->findAction("honk"));  // the first map that has it
    EXPECT_EQ(asset->findAction("1a2b3c4d-0000-4000-8000-000000000001"), driving->findAction("steer"));
    // The map driving exists but has no back. A qualified name stays within its map and does not
    // fall through to menu, which has one.
    EXPECT_EQ(asset->findAction("driving/back"), nullptr);
    EXPECT_EQ(asset->findAction("nowhere/back"), nullptr);
    // A bare name is looked for beyond the first map: driving has no back, so the search goes on
    // to menu.
    EXPECT_EQ(asset->findAction("back")->actionMap().name(), "menu");
}

// The second argument, true, turns the null result of a failed lookup into an InputActionNotFound
// whose message carries the name as it was asked for.
TEST_F(ActionLookups, NotFoundThrowsNamingWhatIsMissing) {
    EXPECT_THAT(
        [&] { asset->findActionMap("flying", true); },
        ::testing::ThrowsMessage<InputActionNotFound>(AllOf(HasSubstr("'flying'"), HasSubstr("'controls'"))));
    EXPECT_THAT([&] { asset->findAction("driving/jump", true); },
                ::testing::ThrowsMessage<InputActionNotFound>(HasSubstr("'driving/jump'")));
    // Asked of a map instead of the asset, the message names that map. The asset does have a
    // steer, in driving, but a map's own search does not reach it.
    EXPECT_THAT(
        [&] { asset->findActionMap("menu")->findAction("steer", true); },
        ::testing::ThrowsMessage<InputActionNotFound>(AllOf(HasSubstr("'steer'"), HasSubstr("'menu'"))));
}

TEST_F(ActionLookups, ListsKeepTheWrittenOrder) {
    std::vector<std::string> names;
    // Walking the asset yields actions, map by map; the map's name is put in front because honk
    // alone would not tell the two apart.
    for (InputAction* action : *asset) names.push_back(action->actionMap().name() + "/" + action->name());
    EXPECT_EQ(names, (std::vector<std::string>{"driving/steer", "driving/honk", "menu/back", "menu/honk"}));
    ASSERT_EQ(asset->bindings().size(), 2u);
    // The asset's binding list joins the lists of its maps in order: index 0 is driving's binding
    // for honk, index 1 is menu's for back.
    EXPECT_EQ(asset->bindings()[1].path, "<Keyboard>/escape");
    EXPECT_EQ(asset->findActionMap("menu")->bindings().size(), 1u);
    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->controlSchemes()[0].devices[0].devicePath, "<Keyboard>");
    EXPECT_EQ(asset->findAction("honk")->type(), InputActionType::Button);
}

TEST_F(ActionLookups, EnableAndDisableByAssetMapAndAction) {
    InputActionMap& menu = *asset->findActionMap("menu");
    InputActionMap& driving = *asset->findActionMap("driving");
    // Start from a known state, so the test does not depend on whether loading leaves the actions
    // enabled.
    asset->disable();
    EXPECT_FALSE(asset->enabled());
    menu.enable();
    EXPECT_TRUE(menu.enabled());
    EXPECT_FALSE(driving.enabled());
    // One enabled map is enough for the asset to count as enabled, just as one enabled action is
    // enough for a map further down.
    EXPECT_TRUE(asset->enabled());
    menu.findAction("back")->disable();
    EXPECT_TRUE(menu.enabled());  // honk is still on
    menu.disable();
    EXPECT_FALSE(asset->enabled());
    asset->enable();
    for (InputAction* action : *asset) EXPECT_TRUE(action->enabled()) << action->name();
}

TEST_F(ActionLookups, ContainsOnlyItsOwnActions) {
    // The second asset comes from the same text, so names and written ids are equal in both. The
    // lookup must therefore tell actions apart by which asset owns them, not by name or id.
    auto other = load(kTwoMaps);
    ASSERT_TRUE(other);
    EXPECT_TRUE(asset->contains(*asset->findAction("steer")));
    EXPECT_FALSE(asset->contains(*other->findAction("steer")));
}

using DescriptionErrors = testing::InputActionsTest;

TEST_F(DescriptionErrors, EveryJsonFailureGivesLineAndColumn) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Columns count from 1 and point at the start of the offending token. In the first row two
    // spaces, the quoted key, its colon, a space, the bracket and another space fill columns 1 to
    // 12, so oops begins at 13; without that last space the number in the second row begins at 12.
    // Empty text is reported at the very start.
    const Case cases[] = {
        {"{\n  \"name\": \"x\",\n  \"maps\": [ oops ]\n}",
         "test: parse error at line 3, column 13: syntax error"},
        // A number no double holds is no syntax error to the JSON library, but no less broken.
        {"{\n  \"name\": \"x\",\n  \"maps\": [2e966]\n}",
         "test: parse error at line 3, column 12: number overflow parsing '2e966'"},
        {"{\"name\": -1e400}", "test: parse error at line 1, column 10: number overflow parsing '-1e400'"},
        {"", "test: parse error at line 1, column 1: syntax error"},
    };
    for (const Case& c : cases) EXPECT_THAT(loadError(c.text), HasSubstr(c.expected)) << c.text;
}

TEST_F(DescriptionErrors, BadBindingsNameTheActionTheBindingAndTheField) {
    struct Case {
        OneAction action;
        std::vector<std::string> expected;
    };
    // A plain binding is bindings[0]. With a composite, the composite itself takes index 0 and its
    // parts follow, which is why the bad negative path in the last row is reported at bindings[1].
    // The row with Clamp before Deadzone shows that a list is checked beyond its first entry, and
    // that commas inside parentheses do not split it.
    const Case cases[] = {
        {OneAction().path("<Keyboard>/notakey"),
         {"map 'map'", "bindings[0]", "action 'act'", "'path'", "'<Keyboard>/notakey'"}},
        {OneAction().path("<Joystick>/trigger"), {"bindings[0]", "action 'act'", "'<Joystick>/trigger'"}},
        {OneAction().path("<Keyboard>/a").bindingProcessors("Clamp(min=-2,max=2),Deadzone"),
         {"bindings[0]", "action 'act'", "'processors'", "unknown processor 'Deadzone'"}},
        {OneAction().path("<Keyboard>/a").bindingProcessors("Clamp(min=2,max=-2)"),
         {"'processors'", "min below max"}},
        {OneAction().path("<Keyboard>/a").bindingProcessors("Clamp(min=-2,max=2"),
         {"'processors'", "closing ')'"}},
        {OneAction().path("<Keyboard>/a").bindingProcessors("Scale(factor=big)"),
         {"'processors'", "not a number"}},
        {OneAction().path("<Keyboard>/a").bindingProcessors("Scale(size=2)"),
         {"'processors'", "no parameter 'size'"}},
        {OneAction().path("<Keyboard>/a").bindingInteractions("Hold"),
         {"bindings[0]", "action 'act'", "'interactions'", "unknown interaction 'Hold'"}},
        {OneAction().actionProcessors("Wobble"), {"action 'act'", "'processors'", "'Wobble'"}},
        {OneAction().actionInteractions("Press(pressPoint=2)"),
         {"action 'act'", "'interactions'", "pressPoint"}},
        {OneAction().type("Trigger").path("<Keyboard>/a"), {"action 'act'", "'type'", "'Trigger'"}},
        {OneAction().composite("2DVector").negative("<Keyboard>/a"),
         {"bindings[0] 'axis'", "unknown composite '2DVector'"}},
        {OneAction().composite("1DAxis(minValue=1)").negative("<Keyboard>/a"),
         {"bindings[0] 'axis'", "minValue below maxValue"}},
        {OneAction().composite("1DAxis(whichSideWins=3)"), {"whichSideWins"}},
        {OneAction().composite("1DAxis(minimum=0)"), {"no parameter 'minimum'"}},
        {OneAction().composite("1DAxis").negative("<Keyboard>/none"),
         {"bindings[1] 'negative'", "'<Keyboard>/none'"}},
    };
    for (const Case& c : cases) {
        std::string error = loadError(describe(c.action));
        // Adds the whole error text to a failure of any fragment below, since a missing fragment
        // says little without it.
        SCOPED_TRACE(error);
        for (const std::string& part : c.expected) EXPECT_THAT(error, HasSubstr(part));
    }
}

// A map "m" with one Value action "act" and the given bindings.
std::string withBindings(const std::string& bindings, const std::string& extraActionFields = "") {
    // Both arguments are pasted in as raw JSON. The extra fields land inside the action's object
    // right after its name, so they must begin with a comma; the bindings are zero or more objects
    // separated by commas, and an empty string gives an empty list.
    return R"({"name": "t", "maps": [{"name": "m", "actions": [{"name": "act")" + extraActionFields +
           R"(}], "bindings": [)" + bindings + "]}]}";
}

TEST_F(DescriptionErrors, BadStructureNamesWhatIsWrong) {
    struct Case {
        std::string json;
        std::vector<std::string> expected;
    };
    // Its fields are valid by themselves, so the errors it causes below come from where it stands:
    // first in the list, a second time under one composite, or after a plain binding.
    const std::string part =
        R"j({"name": "positive", "path": "<Keyboard>/d", "action": "act", "isPartOfComposite": true})j";
    // The raw strings use the delimiter j because a text such as "Press(behavior=1)" holds a
    // parenthesis followed by a quote, which would end an undelimited one. Several rows fix rules
    // between entries: map names clash regardless of case, a plain binding ends the run of parts
    // of the composite before it, and an id may not be shared even by an action and a binding, or
    // when it differs in case alone.
    const Case cases[] = {
        {"[]", {"top level", "must be an object"}},
        {R"j({"name": "t", "version": 1})j", {"top level", "unknown field 'version'"}},
        {R"j({"name": "t", "maps": {}})j", {"'maps'", "must be a list"}},
        {R"j({"maps": [{"actions": []}]})j", {"maps[0]", "'name'", "missing"}},
        {R"j({"maps": [{"name": "m"}, {"name": "M"}]})j", {"maps[1]", "'m' comes earlier"}},
        {R"j({"maps": [{"name": "m", "actions": [{"name": "a"}, {"name": "a"}]}]})j",
         {"actions[1]", "comes earlier"}},
        {withBindings(R"j({"path": "<Keyboard>/a", "action": "jump"})j"),
         {"bindings[0]", "no action 'jump'"}},
        {withBindings(R"j({"path": "<Keyboard>/a"})j"), {"bindings[0]", "'action'", "missing"}},
        {withBindings(R"j({"path": "<Keyboard>/a", "action": "act", "isComposite": "yes"})j"),
         {"'isComposite'", "true or false"}},
        {withBindings(R"j({"path": "<Keyboard>/a", "action": "act", "proccessors": ""})j"),
         {"bindings[0]", "unknown field 'proccessors'"}},
        {withBindings(part), {"bindings[0] 'positive'", "no composite binding comes before"}},
        {withBindings(R"j({"name": "x", "path": "1DAxis", "action": "act", "isComposite": true},
                        {"name": "left", "path": "<Keyboard>/a", "action": "act", "isPartOfComposite": true})j"),
         {"bindings[1] 'left'", "negative or positive"}},
        {withBindings(R"j({"name": "x", "path": "1DAxis", "action": "act", "isComposite": true},)j" + part +
                      "," + part),
         {"bindings[2]", "already has a positive part"}},
        {withBindings(R"j({"name": "x", "path": "1DAxis", "action": "act", "isComposite": true},
                        {"path": "<Keyboard>/a", "action": "act"},)j" +
                      part),
         {"bindings[2]", "no composite binding comes before"}},
        {withBindings(R"j({"path": "<Keyboard>/a", "action": "act", "interactions": "Press(behavior=1)"},
                        {"path": "<Keyboard>/b", "action": "act", "interactions": "Press"})j"),
         {"bindings[1]", "'interactions'", "one interaction"}},
        {withBindings("", R"j(, "expectedControlType": "Vector2")j"),
         {"action 'act'", "'Vector2'", "one float"}},
        {withBindings("", R"j(, "id": "not-a-guid")j"), {"action 'act'", "'not-a-guid' is not a GUID"}},
        {withBindings(R"j({"id": "1A2B3C4D-0000-4000-8000-000000000001", "path": "", "action": "act"})j",
                      R"j(, "id": "1a2b3c4d-0000-4000-8000-000000000001")j"),
         {"bindings[0]", "already the id of map 'm', action 'act'"}},
    };
    for (const Case& c : cases) {
        std::string error = loadError(c.json);
        SCOPED_TRACE(c.json + "\n -> " + error);
        // Whatever is wrong, the text must also say which description it came from.
        EXPECT_THAT(error, HasSubstr("test: "));
        for (const std::string& expected : c.expected) EXPECT_THAT(error, HasSubstr(expected));
    }
}

}  // namespace
}  // namespace greenlight
