/*
 * Loads small JSON input assets, sets keys, buttons and axes by hand on the fixture's devices, and
 * checks the float that an action reads back. Readings are taken straight after the device calls
 * with no frame step in between, so they depend on what is held at that moment, not on press
 * edges. The first tests cover composite axes and their limits, then processors, then plain paths
 * and several bindings on one action. The last ones narrow an asset by binding group or device
 * kind and look bindings up, sharing one description whose row order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/action_fixture.hpp"
#include "engine/input/input_action_asset.hpp"

namespace greenlight {
namespace {

using testing::describe;
using testing::InputActionsTest;
using testing::OneAction;

// Keys held down together and the value the action must then read. An empty list stands for the
// action at rest.
struct HeldCase {
    std::vector<Key> held;
    float expected;
};

// Runs the cases against one loaded action. Everything is released before each case, so a key from
// one case cannot add to the next. The check does not stop the test on failure, so later cases
// still run, and the list of key names tells which one failed.
void expectValues(InputDevices& devices, InputAction& action, const std::vector<HeldCase>& cases) {
    for (const HeldCase& c : cases) {
        devices.releaseAll();
        std::string keys;
        for (Key k : c.held) {
            devices.keyDown(k);
            keys += std::string(keyName(k)) + " ";
        }
        EXPECT_FLOAT_EQ(action.readValue<float>(), c.expected) << "held: " << keys;
    }
}

using AxisValues = InputActionsTest;

// The clamp range of -2 to 2 is wider than the axis itself, so it must leave -1 and 1 untouched,
// and neither the PassThrough type nor the Press interaction may change the reading. A and D
// together cancel to 0, and S is bound to nothing here.
TEST_F(AxisValues, OneDimensionalAxisFollowsItsParts) {
    auto asset = load(describe(OneAction()
                                   .type("PassThrough")
                                   .composite("1DAxis")
                                   .negative("<Keyboard>/a")
                                   .positive("<Keyboard>/d")
                                   .bindingProcessors("Clamp(min=-2,max=2)")
                                   .bindingInteractions("Press")));
    ASSERT_TRUE(asset);
    expectValues(devices, *asset->findAction("act"),
                 {{{Key::A}, -1}, {{Key::D}, 1}, {{Key::A, Key::D}, 0}, {{}, 0}, {{Key::S}, 0}});
}

// Only Space is bound, so holding A, S and D together must still read 0. No side of this axis can
// pull the value down.
TEST_F(AxisValues, MinimumOfZeroWithUnboundNegativeNeverGoesBelowZero) {
    auto asset = load(describe(OneAction()
                                   .type("Button")
                                   .composite("1DAxis(minValue=0)")
                                   .negative("")
                                   .positive("<Keyboard>/space")));
    ASSERT_TRUE(asset);
    expectValues(devices, *asset->findAction("act"),
                 {{{Key::Space}, 1}, {{}, 0}, {{Key::A, Key::S, Key::D}, 0}});
}

// The negative side gives minValue rather than a fixed -1, so S alone reads 0. With both keys held
// the result is also 0, not 0.5, the midpoint of the range from 0 to 1.
TEST_F(AxisValues, MinimumOfZeroWithBoundNegativeStillNeverGoesBelowZero) {
    auto asset = load(describe(
        OneAction().composite("1DAxis(minValue=0)").negative("<Keyboard>/s").positive("<Keyboard>/w")));
    ASSERT_TRUE(asset);
    expectValues(devices, *asset->findAction("act"),
                 {{{Key::S}, 0}, {{Key::W}, 1}, {{Key::S, Key::W}, 0}, {{}, 0}});
}

// With both keys held, 0 lets neither side win, 1 picks the positive side and 2 the negative. The
// winner yields its own end of the range and not just 1 or -1: with minValue=-3 and maxValue=5 the
// readings are 5 and -3.
TEST_F(AxisValues, WhichSideWinsDecidesWhenBothAreHeld) {
    struct Case {
        const char* composite;
        float bothHeld;
    };
    for (const Case& c :
         {Case{"1DAxis(whichSideWins=0)", 0}, Case{"1DAxis(whichSideWins=1)", 1},
          Case{"1DAxis(whichSideWins=2)", -1}, Case{"1DAxis(minValue=-3,maxValue=5,whichSideWins=1)", 5},
          Case{"1DAxis(minValue=-3,maxValue=5,whichSideWins=2)", -3}}) {
        SCOPED_TRACE(c.composite);
        auto asset = load(
            describe(OneAction().composite(c.composite).negative("<Keyboard>/a").positive("<Keyboard>/d")));
        ASSERT_TRUE(asset);
        devices.keyDown(Key::A);
        devices.keyDown(Key::D);
        EXPECT_FLOAT_EQ(asset->findAction("act")->readValue<float>(), c.bothHeld);
        devices.releaseAll();
    }
}

// Processors in one list run from left to right, and the binding's list runs before the action's.
// The expected values are chosen so that a swapped order shows up as a different number.
TEST_F(AxisValues, ProcessorsApplyBindingFirstThenAction) {
    struct Case {
        const char* bindingProcessors;
        const char* actionProcessors;
        Key held;
        float expected;
    };
    for (const Case& c : {
             // D gives 1, scaled to 5, then clamped to 2; clamping first would leave 1 and end at
             // 5. Normalize with zero at the minimum maps -1..1 onto 0..1, so A reads 0 and D
             // reads 1. With zero inside the range the result is signed: -1 in -2..2 lies a
             // quarter of the way up, and 2 * 0.25 - 1 = -0.5. In the last case the opposite order
             // would give 4 instead of 3.
             Case{"Scale(factor=5),Clamp(min=-2,max=2)", "", Key::D, 2},
             Case{"Scale(factor=5),Clamp(min=-2,max=2)", "", Key::A, -2},
             Case{"Clamp(min=-2,max=2)", "", Key::A, -1},
             Case{"Clamp(min=0,max=0.5)", "", Key::D, 0.5f},
             Case{"Invert", "", Key::D, -1},
             Case{"Scale(factor=3)", "Invert", Key::A, 3},
             Case{"", "Scale(factor=0.5)", Key::D, 0.5f},
             Case{"", "Normalize(min=-1,max=1,zero=-1)", Key::A, 0},
             Case{"", "Normalize(min=-1,max=1,zero=-1)", Key::D, 1},
             Case{"", "Normalize(min=-2,max=2,zero=0)", Key::A, -0.5f},
             // The action's own processors then clamp what the binding scaled.
             Case{"Scale(factor=4)", "Clamp(min=-3,max=3)", Key::D, 3},
         }) {
        SCOPED_TRACE(std::string(c.bindingProcessors) + " | " + c.actionProcessors);
        auto asset = load(describe(OneAction()
                                       .actionProcessors(c.actionProcessors)
                                       .composite("1DAxis")
                                       .negative("<Keyboard>/a")
                                       .positive("<Keyboard>/d")
                                       .bindingProcessors(c.bindingProcessors)));
        ASSERT_TRUE(asset);
        devices.keyDown(c.held);
        EXPECT_FLOAT_EQ(asset->findAction("act")->readValue<float>(), c.expected);
        devices.releaseAll();
    }
}

// Normalizing a raw 0 with these settings would give (0 + 1) / 2 = 0.5, a half-pressed axis with
// no key down. An action at rest must read exactly 0 instead.
TEST_F(AxisValues, ProcessorsDoNotMoveAnActionAtRest) {
    auto asset = load(describe(OneAction()
                                   .actionProcessors("Normalize(min=-1,max=1,zero=-1)")
                                   .composite("1DAxis")
                                   .negative("<Keyboard>/a")
                                   .positive("<Keyboard>/d")));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->findAction("act")->readValue<float>(), 0.0f);
}

TEST_F(AxisValues, PlainBindingsReadTheirButtonOrAxis) {
    struct Case {
        const char* path;
        float expected;
    };
    // The devices are set up once, before any asset is loaded, so each fresh action must pick up
    // state that was already there.
    devices.mouseButtonDown(MouseButton::Middle);
    devices.keyDown(Key::Up);
    devices.gamepadConnected(true);
    devices.gamepadAxis(GamepadAxis::LeftY, -0.25f);
    devices.gamepadButtonDown(GamepadButton::South);
    // Paths match in any letter case, as the second upArrow case shows. The stick value of -0.25
    // must come through with its sign and size intact, so no dead zone may swallow or rescale it.
    for (const Case& c :
         {Case{"<Mouse>/middleButton", 1}, Case{"<Mouse>/leftButton", 0}, Case{"<Keyboard>/upArrow", 1},
          Case{"<keyboard>/UPARROW", 1}, Case{"<Keyboard>/downArrow", 0},
          Case{"<Gamepad>/leftStick/y", -0.25f}, Case{"<Gamepad>/buttonSouth", 1}, Case{"", 0}}) {
        SCOPED_TRACE(c.path);
        auto asset = load(describe(OneAction().path(c.path)));
        ASSERT_TRUE(asset);
        EXPECT_FLOAT_EQ(asset->findAction("act")->readValue<float>(), c.expected);
    }
}

// Two bindings feed one action and the larger value wins. Once W is down the trigger still stands
// at 0.3, yet the reading is 1.0 and not the sum, 1.3.
TEST_F(AxisValues, StrongestBindingDrivesTheAction) {
    auto asset = load(R"({"name": "t", "maps": [{"name": "m",
        "actions": [{"name": "throttle", "type": "Value"}],
        "bindings": [
            {"path": "<Gamepad>/rightTrigger", "action": "throttle"},
            {"path": "<Keyboard>/w", "action": "throttle"}]}]})");
    ASSERT_TRUE(asset);
    InputAction& throttle = *asset->findAction("throttle");
    devices.gamepadAxis(GamepadAxis::RightTrigger, 0.3f);
    EXPECT_FLOAT_EQ(throttle.readValue<float>(), 0.3f);
    devices.keyDown(Key::W);
    EXPECT_FLOAT_EQ(throttle.readValue<float>(), 1.0f);
}

// The first reading is 1 without any call to enable, so the fixture hands out assets whose actions
// are already on. Space stays down throughout: disabling hides it, and enabling the whole asset
// brings back the single action that was switched off, with no new press needed.
TEST_F(AxisValues, DisabledActionReadsZero) {
    auto asset = load(describe(OneAction().path("<Keyboard>/space")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    devices.keyDown(Key::Space);
    EXPECT_EQ(action.readValue<float>(), 1.0f);
    action.disable();
    EXPECT_EQ(action.readValue<float>(), 0.0f);
    asset->enable();
    EXPECT_EQ(action.readValue<float>(), 1.0f);
}

// Fills in path and groups and leaves the other fields at their defaults. The result serves both
// as a filter for setBindingMask and as a search pattern for findBinding.
InputBinding mask(std::string path, std::string groups) {
    InputBinding mask;
    mask.path = std::move(path);
    mask.groups = std::move(groups);
    return mask;
}

// Row order matters, because findBinding reports positions in this list: 0 is the composite
// itself, 1 and 2 are its parts, 3 and 4 are the bindings of fire. The positive part belongs to
// two groups, separated by a semicolon, and the composite row names no group.
constexpr const char* kGroupedDescription = R"({"name": "t", "maps": [{"name": "m",
    "actions": [{"name": "steer", "type": "Value"}, {"name": "fire", "type": "Button"}],
    "bindings": [
        {"name": "axis", "path": "1DAxis", "action": "steer", "isComposite": true},
        {"name": "negative", "path": "<Keyboard>/a", "groups": "Keys", "action": "steer", "isPartOfComposite": true},
        {"name": "positive", "path": "<Mouse>/rightButton", "groups": "Pointer;Keys", "action": "steer",
         "isPartOfComposite": true},
        {"name": "fire key", "path": "<Keyboard>/space", "groups": "Keys", "action": "fire"},
        {"name": "fire click", "path": "<Mouse>/leftButton", "groups": "Pointer", "action": "fire"}]}]})";

TEST_F(AxisValues, BindingMaskKeepsOnlyMatchingBindingsAndParts) {
    auto asset = load(kGroupedDescription);
    ASSERT_TRUE(asset);
    InputAction& steer = *asset->findAction("steer");
    InputAction& fire = *asset->findAction("fire");
    devices.keyDown(Key::Space);
    devices.keyDown(Key::A);
    devices.mouseButtonDown(MouseButton::Left);

    // The composite row has no group of its own, yet steer keeps working under this mask, so the
    // parts are what gets filtered.
    asset->setBindingMask(mask("", "Pointer"));
    EXPECT_EQ(fire.readValue<float>(), 1.0f);   // the click still drives it
    EXPECT_EQ(steer.readValue<float>(), 0.0f);  // the A part is masked out
    // One matching group out of "Pointer;Keys" is enough to keep the positive part.
    devices.mouseButtonDown(MouseButton::Right);
    EXPECT_EQ(steer.readValue<float>(), 1.0f);

    // The mask is still set, so Space alone cannot drive fire. Clearing it with nullopt lets the
    // key that is already down count at once.
    devices.releaseAll();
    devices.keyDown(Key::Space);
    EXPECT_EQ(fire.readValue<float>(), 0.0f);
    asset->setBindingMask(std::nullopt);
    EXPECT_EQ(fire.readValue<float>(), 1.0f);
}

TEST_F(AxisValues, DeviceListKeepsOnlyBindingsToThoseDevices) {
    auto asset = load(kGroupedDescription);
    ASSERT_TRUE(asset);
    InputAction& fire = *asset->findAction("fire");
    devices.keyDown(Key::Space);
    // Space is held all along. Only the device list changes between the two readings, and it takes
    // effect without a new key event.
    asset->setDevices(std::vector<DeviceKind>{DeviceKind::Mouse});
    EXPECT_EQ(fire.readValue<float>(), 0.0f);
    asset->setDevices(std::vector<DeviceKind>{DeviceKind::Mouse, DeviceKind::Keyboard});
    EXPECT_EQ(fire.readValue<float>(), 1.0f);
}

TEST_F(AxisValues, FindBindingGivesTheIndexAndTheAction) {
    auto asset = load(kGroupedDescription);
    ASSERT_TRUE(asset);
    InputAction* action = nullptr;
    // The index counts composite rows and parts too, which puts the fire click at 4. Device and
    // control names are compared without regard to case.
    EXPECT_EQ(asset->findBinding(mask("<mouse>/leftbutton", ""), action), 4);
    EXPECT_EQ(action, asset->findAction("fire"));
    // Rows 2 and 4 both carry the Pointer group, and the first match wins.
    EXPECT_EQ(asset->findBinding(mask("", "Pointer"), action), 2);
    EXPECT_EQ(action, asset->findAction("steer"));
    // A miss must also overwrite the action pointer, which still holds steer from the search
    // before. Otherwise a caller could act on a stale result.
    EXPECT_EQ(asset->findBinding(mask("<Keyboard>/q", ""), action), -1);
    EXPECT_EQ(action, nullptr);
}

}  // namespace
}  // namespace greenlight
