/*
 * Follows widget bindings from scene JSON to the calls they make, and checks the errors that wrong
 * ones give. menuScene builds the text and parse turns it into a description or an error. For
 * valid scenes, load builds and wakes the objects, and each frame then feeds input and dispatches
 * it, so that the calls show up in the scene's CallLog. The tests of bad input stop after parse,
 * since a wrong binding, key or texture must be refused before anything is built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/content.hpp"
#include "engine/core/scene_parser.hpp"
#include "support/temp_dir.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A menu scene: a canvas with a pedal at the bottom left and a level button, and an
// object whose CallLog the widgets call. `pedal` and `button` are the widgets' binding
// components as JSON.
std::string menuScene(const std::string& pedal, const std::string& button = R"({"type": "Button"})") {
    // Both arguments are spliced in as raw JSON after the Image component, so each must be a
    // complete component object. The id "log" names the CallLog component and "controls" the
    // object that holds it; bindings may target either.
    return R"({"objects": [
        {"id": "controls", "name": "Controls", "components": [{"type": "CallLog", "id": "log"}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize"}}]},
        {"id": "pedal", "name": "Pedal", "parent": "canvas", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                 "anchoredPosition": [20, -20], "sizeDelta": [100, 100]}},
            {"type": "Image"}, )" +
           pedal + R"(]},
        {"id": "level7", "name": "Level_7", "parent": "canvas", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
            {"type": "Image"}, )" +
           button + R"(]}
    ]})";
}

Result<std::shared_ptr<const SceneDescription>> parse(const std::string& text) {
    // The prefab lookup refuses every name, so a scene used here can't refer to a prefab.
    return parseSceneText(text, "menu.json", FileKind::Scene, [](std::string_view name) {
        ContentError missing;
        missing.message = "no prefab " + std::string(name);
        return Result<PrefabRef>(missing);
    });
}

// load has to run before log or frame, since both dereference the scene it stores.
class BindingsInScenes : public ::testing::Test {
protected:
    // Failures are thrown because gtest's fatal assertions can't be used in a function that
    // returns a value. The exception then fails the test with the parser's or builder's
    // description.
    Scene& load(const std::string& text) {
        auto parsed = parse(text);
        if (!parsed) throw std::runtime_error(parsed.error().describe());
        // The library's folder is empty and goes away on return, so these scenes can't rely on
        // content files.
        testing::TempDir content;
        ContentLibrary library(content.path());
        auto built = library.buildScene(*parsed.value(), 0);
        if (!built) throw std::runtime_error(built.error().describe());
        scene = std::move(built.value());
        scene->awakeAll();
        return *scene;
    }
    CallLog& log() { return *scene->findAny("Controls")->getComponent<CallLog>(); }
    // The order matters: beginFrame opens the new input frame, feed adds this frame's events, and
    // only then does dispatch turn them into calls.
    void frame(const std::function<void(InputDevices&)>& feed) {
        devices.beginFrame();
        feed(devices);
        UiSystem::dispatch(*scene, devices);
    }

    std::unique_ptr<Scene> scene;
    InputDevices devices;
};

TEST_F(BindingsInScenes, PedalPressAndReleaseCallTheOperationWithTheirArguments) {
    // The press targets the component's id and the release the object's id, and both must reach
    // the same log. The whole number 1 is accepted for a float argument.
    load(menuScene(R"({"type": "EventBindings", "fields": {
            "onPointerDown": [{"target": "log", "operation": "VehicleAccelForward", "argument": 1}],
            "onPointerUp": [{"target": "controls", "operation": "VehicleAccelForward", "argument": 0}]}})",
                   R"({"type": "Button", "fields": {
            "onClick": [{"target": "log", "operation": "Select_Level", "argument": 7},
                        {"target": "log", "operation": "Home"}]}})"));
    // The pedal's bottom-left corner is 20 pixels in from the screen's on 1280 × 720.
    frame([](InputDevices& d) { d.touchDown(1, {70, 650}); });
    // The pedal covers x 20 to 120 and y 600 to 700, so the touch at (70, 650) lands in its
    // centre.
    EXPECT_THAT(log().calls, ElementsAre("VehicleAccelForward 1.000000"));
    // A frame in which the pedal is merely held must add no second call.
    frame([](InputDevices&) {});
    frame([](InputDevices& d) { d.touchUp(1, {70, 650}); });
    EXPECT_THAT(log().calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));

    // Cleared so that the checks below see only what the button does.
    log().calls.clear();
    // The button sets only its size, so it sits in the middle of the screen, at (640, 360).
    frame([](InputDevices& d) { d.touchDown(2, {640, 360}); });
    EXPECT_THAT(log().calls, IsEmpty());  // a button acts on the click, not the press
    frame([](InputDevices& d) { d.touchUp(2, {640, 360}); });
    // One click runs every binding of the list, in the order of the file.
    EXPECT_THAT(log().calls, ElementsAre("Select_Level 7", "Home"));
}

TEST_F(BindingsInScenes, BindingsWriteBackAsTheyWereRead) {
    load(menuScene(R"({"type": "EventBindings", "fields": {"key": "up",
            "onPointerDown": [{"target": "log", "operation": "VehicleAccelForward", "argument": 0.5}]}})"));
    auto* bindings = scene->findAny("Pedal")->getComponent<ui::EventBindings>();
    const ComponentType* type = ComponentRegistry::global().find("EventBindings");
    FieldWriter writer;
    // The key is written as the name used in scene files.
    EXPECT_EQ(type->findField("key")->write(*bindings, writer), "up");
    Json down = type->findField("onPointerDown")->write(*bindings, writer);
    EXPECT_EQ(down[0]["operation"], "VehicleAccelForward");
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(down[0]["argument"], 0.5);
}

TEST_F(BindingsInScenes, ACopiedButtonCallsWhatTheOriginalCalls) {
    load(menuScene(R"({"type": "EventBindings"})", R"({"type": "Button", "fields": {
            "onClick": [{"target": "log", "operation": "Select_Level", "argument": 7}]}})"));
    SceneObject& original = *scene->findAny("Level_7");
    // The copy is placed at (100, 100). The original covers x 600 to 680 and y 320 to 400, so the
    // click below can reach only the copy.
    SceneObject& copy =
        scene->instantiate(original, {100, 100, 0}, Quat::identity(), &scene->findAny("Canvas")->transform());
    copy.setName("Level_7_copy");
    frame([](InputDevices& d) { d.touchDown(1, {100, 100}); });
    frame([](InputDevices& d) { d.touchUp(1, {100, 100}); });
    // The target lies outside the copied object, so the copy must go on calling the original log,
    // and a single call shows that only one button answered.
    EXPECT_THAT(log().calls, ElementsAre("Select_Level 7"));
}

struct BadBinding {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* binding;
    // The exact path of the error. The index is [0] because each case is the only binding in its
    // list.
    const char* field;
    // Only a part of the expected message, matched as a substring.
    const char* message;
};

class BadBindings : public ::testing::TestWithParam<BadBinding> {};

TEST_P(BadBindings, AreLoadErrorsNamingObjectAndField) {
    const BadBinding& c = GetParam();
    auto parsed = parse(menuScene(std::string(R"({"type": "EventBindings", "fields": {"onPointerDown": [)") +
                                  c.binding + "]}}"));
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error().objectName, "Pedal");
    EXPECT_EQ(parsed.error().component, "EventBindings");
    EXPECT_EQ(parsed.error().field, c.field);
    EXPECT_THAT(parsed.error().message, HasSubstr(c.message));
}

// The reported field depends on the kind of mistake. A missing operation or an argument of the
// wrong JSON kind is reported on that key, and a stray key on the binding itself. Whatever depends
// on the resolved target is reported on .target: an unknown id, an operation it lacks, or an
// argument its operation can't take. So 7.5 for Select_Level fails on .target, but the string "7"
// fails on .argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindings,
    ::testing::Values(
        BadBinding{"UnknownOperation",
                   R"({"target": "log", "operation": "VehicleAccelFoward", "argument": 1})",
                   "onPointerDown[0].target",
                   "no operation 'VehicleAccelFoward' on 'CallLog' (it has: VehicleAccelForward, "
                   "Select_Level, Sound, Home)"},
        BadBinding{"FractionForAnInt", R"({"target": "log", "operation": "Select_Level", "argument": 7.5})",
                   "onPointerDown[0].target", "'CallLog.Select_Level' takes an int argument"},
        BadBinding{"MissingArgument", R"({"target": "log", "operation": "VehicleAccelForward"})",
                   "onPointerDown[0].target", "takes a float argument"},
        BadBinding{"ArgumentForNone", R"({"target": "log", "operation": "Home", "argument": true})",
                   "onPointerDown[0].target", "takes no argument"},
        BadBinding{"NumberForABool", R"({"target": "log", "operation": "Sound", "argument": 1})",
                   "onPointerDown[0].target", "takes a bool argument"},
        BadBinding{"UnknownId", R"({"target": "mobile", "operation": "Home"})", "onPointerDown[0].target",
                   "no object or component of this file has the id 'mobile'"},
        BadBinding{"ObjectWithoutTheOperation", R"({"target": "level7", "operation": "Home"})",
                   "onPointerDown[0].target", "no operation 'Home' on 'RectTransform', 'Image', 'Button'"},
        BadBinding{"NoTarget", R"({"operation": "Home"})", "onPointerDown[0].target",
                   "a binding needs a target"},
        BadBinding{"NoOperation", R"({"target": "log"})", "onPointerDown[0].operation",
                   "expected an operation name"},
        BadBinding{"StrayKey", R"({"target": "log", "operation": "Home", "arg": 1})", "onPointerDown[0]",
                   "unknown key 'arg'"},
        BadBinding{"StringArgument", R"({"target": "log", "operation": "Select_Level", "argument": "7"})",
                   "onPointerDown[0].argument", "an argument that is a number, true, false or null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidgetKeyField, UnknownKeyNamesAreLoadErrors) {
    auto parsed = parse(menuScene(R"({"type": "EventBindings", "fields": {"key": "uparrow"}})"));
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().field, "key");
    EXPECT_THAT(parsed.error().message, HasSubstr("unknown key name 'uparrow'"));
}

TEST(TextureField, NamesAProceduralTextureOrIsALoadError) {
    // The texture is inserted as raw JSON, so a name brings its own quotes while null goes in
    // bare.
    auto image = [](const char* texture) {
        return parse(
            std::string(
                R"({"objects": [{"name": "Lock", "components": [{"type": "Image", "fields": {"texture": )") +
            texture + "}}]}]}");
    };
    EXPECT_TRUE(image(R"("checker")").ok());
    // null is valid and differs from an unknown name, which is an error that lists the accepted
    // ones.
    EXPECT_TRUE(image("null").ok());
    auto bad = image(R"("lock")");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().field, "texture");
    EXPECT_THAT(bad.error().message, HasSubstr("no texture named 'lock' (one of: asphalt,"));
}

}  // namespace
}  // namespace greenlight
