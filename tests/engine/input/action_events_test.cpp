/*
 * Feeds simulated keyboard, mouse and gamepad input to one action at a time and compares the
 * started, performed and canceled events it raises with an expected log. A test loads an asset
 * from a generated description, subscribes through watch(), then runs frames that open a device
 * frame, feed input and update the actions. Because the log is emptied at the start of a frame,
 * each comparison covers that frame alone. The last two tests drive the event type directly,
 * without devices or an asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/action_fixture.hpp"
#include "engine/input/input_action_asset.hpp"

namespace greenlight {
namespace {

using testing::describe;
using testing::OneAction;

// Records every event of one action as "started 1", "performed -1", "canceled 0".
class ActionEvents : public testing::InputActionsTest {
protected:
    // The fixture itself is the receiver for the three events. Since watch() subscribes right
    // after loading, its handlers run ahead of those a test adds later.
    void watch(InputAction& action) {
        action.started.subscribe(this, [this](const auto& c) { record("started", c); });
        action.performed.subscribe(this, [this](const auto& c) { record("performed", c); });
        action.canceled.subscribe(this, [this](const auto& c) { record("canceled", c); });
    }

    // One frame: the events fed, then the actions updated; returns what fired.
    template <typename Feed>
    std::vector<std::string> frame(Feed feed) {
        // Only log is reset here; phases keeps growing over the whole test, so it has to be
        // compared before later frames add to it.
        log.clear();
        devices.beginFrame();
        feed();
        updateInputActions();
        return log;
    }
    // A frame without input shows that a control which is merely held, or at rest, raises nothing
    // again.
    std::vector<std::string> frame() {
        return frame([] {});
    }

    // The value is cut to an int, so 0.8 would be logged as 0. Tests with fractional values
    // therefore count entries instead of comparing their text.
    void record(const char* what, const InputAction::CallbackContext& c) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(c.readValue<float>())));
        phases.push_back(c.phase);
        EXPECT_EQ(c.action->phase(), c.phase) << "the action is in the phase it reports";
    }

    std::vector<std::string> log;
    std::vector<InputActionPhase> phases;
};

using Log = std::vector<std::string>;

// The quiet frame between press and release must stay empty: a held button performs once, not once
// per frame.
TEST_F(ActionEvents, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    auto asset = load(describe(OneAction().type("Button").path("<Keyboard>/space")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    watch(action);
    EXPECT_EQ(frame([&] { devices.keyDown(Key::Space); }), (Log{"started 1", "performed 1"}));
    EXPECT_EQ(phases, (std::vector{InputActionPhase::Started, InputActionPhase::Performed}));
    EXPECT_EQ(action.phase(), InputActionPhase::Performed);
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame([&] { devices.keyUp(Key::Space); }), Log{"canceled 0"});
    EXPECT_EQ(action.phase(), InputActionPhase::Waiting);
    EXPECT_EQ(frame(), Log{});
}

// With A as -1 and D as +1 the axis runs through -1, 0, 1, 0. Starting at -1 shows that the press
// is judged by the size of the value, not its sign. The clamp to -2..2 leaves these values as they
// are.
TEST_F(ActionEvents, PressInteractionDrivesACompositeThroughItsAxis) {
    auto asset = load(describe(OneAction()
                                   .type("PassThrough")
                                   .composite("1DAxis")
                                   .negative("<Keyboard>/a")
                                   .positive("<Keyboard>/d")
                                   .bindingProcessors("Clamp(min=-2,max=2)")
                                   .bindingInteractions("Press")));
    ASSERT_TRUE(asset);
    watch(*asset->findAction("act"));
    EXPECT_EQ(frame([&] { devices.keyDown(Key::A); }), (Log{"started -1", "performed -1"}));
    // D joins: the axis is back at rest, which is a release.
    EXPECT_EQ(frame([&] { devices.keyDown(Key::D); }), Log{"canceled 0"});
    // Letting go of A while D is still held moves the axis from 0 to 1, which counts as a new
    // press although no key went down.
    EXPECT_EQ(frame([&] { devices.keyUp(Key::A); }), (Log{"started 1", "performed 1"}));
    EXPECT_EQ(frame([&] { devices.keyUp(Key::D); }), Log{"canceled 0"});
}

// Behavior 0 is the same as the plain form and performs on press. Behavior 1 only starts on press
// and performs on release, and behavior 2 performs on both. In the last two the release is
// reported as "performed 0" in place of "canceled 0", yet the action still ends up waiting.
TEST_F(ActionEvents, PressBehaviours) {
    struct Case {
        const char* interaction;
        Log onPress, onRelease;
    };
    for (const Case& c : {Case{"Press", {"started 1", "performed 1"}, {"canceled 0"}},
                          Case{"Press(behavior=0)", {"started 1", "performed 1"}, {"canceled 0"}},
                          Case{"Press(behavior=1)", {"started 1"}, {"performed 0"}},
                          Case{"Press(behavior=2)", {"started 1", "performed 1"}, {"performed 0"}}}) {
        // The devices are shared by the rows, but each row releases the button before it ends, so
        // the next one begins at rest.
        SCOPED_TRACE(c.interaction);
        auto asset = load(describe(OneAction().actionInteractions(c.interaction).path("<Mouse>/leftButton")));
        ASSERT_TRUE(asset);
        InputAction& action = *asset->findAction("act");
        watch(action);
        EXPECT_EQ(frame([&] { devices.mouseButtonDown(MouseButton::Left); }), c.onPress);
        EXPECT_EQ(frame([&] { devices.mouseButtonUp(MouseButton::Left); }), c.onRelease);
        EXPECT_EQ(action.phase(), InputActionPhase::Waiting);
    }
}

TEST_F(ActionEvents, PressPointWithHysteresisOnAnAnalogTrigger) {
    auto asset = load(
        describe(OneAction().actionInteractions("Press(pressPoint=0.8)").path("<Gamepad>/rightTrigger")));
    ASSERT_TRUE(asset);
    watch(*asset->findAction("act"));
    EXPECT_EQ(frame([&] { devices.gamepadAxis(GamepadAxis::RightTrigger, 0.7f); }), Log{});
    // Reaching the press point exactly is enough. The two entries are the start and the perform,
    // counted because their logged values would be truncated.
    EXPECT_EQ(frame([&] { devices.gamepadAxis(GamepadAxis::RightTrigger, 0.8f); }).size(), 2u);
    // Below the press point but above the release point (0.6): still pressed.
    EXPECT_EQ(frame([&] { devices.gamepadAxis(GamepadAxis::RightTrigger, 0.65f); }), Log{});
    EXPECT_EQ(frame([&] { devices.gamepadAxis(GamepadAxis::RightTrigger, 0.5f); }), Log{"canceled 0"});
}

// The axis is scaled to -4..4, so W gives 4 and S gives -4. A change of value while active only
// performs again; it takes a return to 0 to cancel.
TEST_F(ActionEvents, ValueActionPerformsOnEveryChangeAndCancelsAtRest) {
    auto asset = load(describe(OneAction()
                                   .type("Value")
                                   .composite("1DAxis(minValue=-4,maxValue=4)")
                                   .negative("<Keyboard>/s")
                                   .positive("<Keyboard>/w")));
    ASSERT_TRUE(asset);
    watch(*asset->findAction("act"));
    EXPECT_EQ(frame([&] { devices.keyDown(Key::W); }), (Log{"started 4", "performed 4"}));
    EXPECT_EQ(frame(), Log{});
    // Both key events fall into one frame, so the update sees 4 become -4 and never the rest
    // between them. Split over two frames, the same input would cancel and start again.
    EXPECT_EQ(frame([&] {
                  devices.keyUp(Key::W);
                  devices.keyDown(Key::S);
              }),
              Log{"performed -4"});
    EXPECT_EQ(frame([&] { devices.keyUp(Key::S); }), Log{"canceled 0"});
}

// A pass-through action without interactions has no started or canceled. Even the return to 0,
// when A joins D, is reported as a perform, and releasing D then gives -1.
TEST_F(ActionEvents, PassThroughPerformsOnEveryChangeOnly) {
    auto asset = load(describe(OneAction()
                                   .type("PassThrough")
                                   .composite("1DAxis")
                                   .negative("<Keyboard>/a")
                                   .positive("<Keyboard>/d")));
    ASSERT_TRUE(asset);
    watch(*asset->findAction("act"));
    EXPECT_EQ(frame([&] { devices.keyDown(Key::D); }), Log{"performed 1"});
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame([&] { devices.keyDown(Key::A); }), Log{"performed 0"});
    EXPECT_EQ(frame([&] { devices.keyUp(Key::D); }), Log{"performed -1"});
}

// The key is pressed and released while the asset is off, so that enabling it later begins from a
// control at rest.
TEST_F(ActionEvents, DisabledActionFiresNothingAndDisablingMidPressCancels) {
    auto asset = load(describe(OneAction().type("Button").path("<Keyboard>/w")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    watch(action);
    asset->disable();
    EXPECT_FALSE(asset->enabled());
    EXPECT_EQ(frame([&] { devices.keyDown(Key::W); }), Log{});
    EXPECT_EQ(frame([&] { devices.keyUp(Key::W); }), Log{});
    EXPECT_EQ(action.phase(), InputActionPhase::Disabled);

    asset->enable();
    EXPECT_EQ(frame([&] { devices.keyDown(Key::W); }), (Log{"started 1", "performed 1"}));
    // disable() is called outside frame(), so nobody else empties the log of the press. The cancel
    // must already be there when the call returns, without waiting for an update.
    log.clear();
    action.disable();
    EXPECT_EQ(log, Log{"canceled 0"});
    EXPECT_EQ(action.phase(), InputActionPhase::Disabled);
    EXPECT_EQ(frame([&] { devices.keyUp(Key::W); }), Log{});
}

// A press that was there before enable() is not taken as a new one. Its release is silent too,
// since nothing had started, and events begin with the next full press.
TEST_F(ActionEvents, ControlHeldWhenEnabledStartsNothingWithoutInitialStateCheck) {
    auto asset = load(describe(OneAction().type("Button").path("<Keyboard>/w")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    watch(action);
    action.disable();
    devices.keyDown(Key::W);
    action.enable();
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(action.readValue<float>(), 1.0f);  // the value itself is there at once
    EXPECT_EQ(frame([&] { devices.keyUp(Key::W); }), Log{});
    EXPECT_EQ(frame([&] { devices.keyDown(Key::W); }), (Log{"started 1", "performed 1"}));
}

TEST_F(ActionEvents, ControlHeldWhenEnabledStartsAtOnceWithInitialStateCheck) {
    auto asset = load(describe(OneAction().type("Button").initialStateCheck(true).path("<Keyboard>/w")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    watch(action);
    action.disable();
    devices.keyDown(Key::W);
    action.enable();
    // frame() empties the log before it updates, so these events come from the first update after
    // enable() and not from enable() itself.
    EXPECT_EQ(frame(), (Log{"started 1", "performed 1"}));
}

// The disabling handler is subscribed after watch(), so "started 1" is logged before it runs. The
// sequence must notice the change between two events: the cancel is raised and the pending perform
// is dropped.
TEST_F(ActionEvents, HandlerThatDisablesOnStartedStopsTheSequence) {
    auto asset = load(describe(OneAction().type("Button").path("<Keyboard>/space")));
    ASSERT_TRUE(asset);
    InputAction& action = *asset->findAction("act");
    watch(action);
    action.started.subscribe(&action, [&action](const auto&) { action.disable(); });
    EXPECT_EQ(frame([&] { devices.keyDown(Key::Space); }), (Log{"started 1", "canceled 0"}));
    EXPECT_FALSE(action.enabled());
}

// Both assets listen to the same key. Destroying the first must take its actions out of the
// update, which would otherwise reach freed memory, and must leave the second working.
TEST_F(ActionEvents, ActionsOfADestroyedAssetAreNoLongerUpdated) {
    auto first = load(describe(OneAction().type("Button").path("<Keyboard>/space")));
    auto second = load(describe(OneAction().type("Button").path("<Keyboard>/space")));
    ASSERT_TRUE(first && second);
    watch(*second->findAction("act"));
    first.reset();
    EXPECT_EQ(frame([&] { devices.keyDown(Key::Space); }), (Log{"started 1", "performed 1"}));
}

// The receiver's address serves as the key, and one key may hold several subscriptions. The raises
// bring a to 2, then 3, then leave it at 3, while b goes up by one each time. Once no subscription
// is left, unsubscribe returns false.
TEST(ActionEvent, ReceiverSubscribedTwiceIsCalledTwiceAndUnsubscribeTakesBackOne) {
    InputAction::Event event;
    int a = 0, b = 0;
    int receiverA = 0, receiverB = 0;
    event.subscribe(&receiverA, [&a](const auto&) { ++a; });
    event.subscribe(&receiverB, [&b](const auto&) { ++b; });
    event.subscribe(&receiverA, [&a](const auto&) { ++a; });
    event.raise({});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(event.unsubscribe(&receiverA));
    event.raise({});
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(event.unsubscribe(&receiverA));
    EXPECT_FALSE(event.unsubscribe(&receiverA));
    event.raise({});
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

// The first handler removes the second and then itself in the middle of a raise. The running raise
// must still reach both, and its own callable must survive the removal; the next raise then calls
// nobody.
TEST(ActionEvent, HandlerMayUnsubscribeWhileRaised) {
    InputAction::Event event;
    std::vector<int> calls;
    int first = 0, second = 0;
    event.subscribe(&first, [&](const auto&) {
        calls.push_back(1);
        event.unsubscribe(&second);
        event.unsubscribe(&first);
    });
    event.subscribe(&second, [&](const auto&) { calls.push_back(2); });
    event.raise({});
    EXPECT_EQ(calls, (std::vector{1, 2}));  // this raise had started with both
    event.raise({});
    EXPECT_EQ(calls, (std::vector{1, 2}));
}

}  // namespace
}  // namespace greenlight
