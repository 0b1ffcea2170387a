/*
 * Checks CarInputs from two sides: the JSON text in kDescription is parsed and compared field by
 * field, and live objects are driven through simulated devices. The fixture makes its own
 * InputDevices the current one; a test then holds keys or buttons and either reads action values
 * directly or calls frame() so that phases reach registered receivers. Receivers log each call as
 * text, both in a list of their own and in one shared list that shows the order between them. The
 * last tests feed edited or broken descriptions to the constructor and check which error comes
 * out.
 */
#include "vehicle/car_inputs.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace greenlight {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// Json is ordered_json, which keeps keys in the order they were parsed. The plain nlohmann::json
// type would sort them by name, and the order checks below would then say nothing about the text.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Accepts the 8-4-4-4-12 form: 32 hex digits of either case plus 4 dashes make the 36 characters
// tested first.
bool isGuid(const std::string& id) {
    static const std::string kHex = "0123456789abcdefABCDEF";
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Eight digits fill positions 0 to 7, so the first dash is at 8; groups of four put the
        // others at 13, 18 and 23, leaving 12 digits.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both ways: a dash missing where one belongs, and a dash standing where a digit
        // belongs.
        if (dash != (id[i] == '-')) return false;
        if (!dash && kHex.find(id[i]) == std::string::npos) return false;
    }
    return true;
}

TEST(CarInputsDescription, KeysAreWrittenInTheirOrder) {
    Json root = Json::parse(CarInputs::kDescription);
    EXPECT_EQ(keysOf(root), (std::vector<std::string>{"name", "maps", "controlSchemes"}));
    EXPECT_EQ(root["name"], "carInputs");
    EXPECT_EQ(root["controlSchemes"], Json::array());
    // Fatal, because the next line takes a reference to element 0 and the rest of the test reads
    // through it.
    ASSERT_EQ(root["maps"].size(), 1u);
    const Json& map = root["maps"][0];
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"name", "id", "actions", "bindings"}));
    EXPECT_EQ(map["name"], "carAction");
    for (const Json& action : map["actions"]) {
        EXPECT_EQ(keysOf(action),
                  (std::vector<std::string>{"name", "type", "id", "expectedControlType", "processors",
                                            "interactions", "initialStateCheck"}));
    }
    for (const Json& binding : map["bindings"]) {
        EXPECT_EQ(keysOf(binding),
                  (std::vector<std::string>{"name", "id", "path", "interactions", "processors", "groups",
                                            "action", "isComposite", "isPartOfComposite"}));
    }
}

TEST(CarInputsDescription, ActionsAreTheFourInOrder) {
    struct Row {
        const char* name;
        const char* type;
        const char* expectedControlType;
    };
    // moveH is the odd one out, with its own type and no expected control type; the other three
    // are plain buttons.
    const Row rows[] = {{"moveH", "PassThrough", ""},
                        {"moveV", "Button", "Button"},
                        {"brake", "Button", "Button"},
                        {"up_down", "Button", "Button"}};
    const Json root = Json::parse(CarInputs::kDescription);
    const Json& actions = root["maps"][0]["actions"];
    // Stops the test on a size mismatch, since the loop runs over the parsed actions and would
    // otherwise index past the end of rows.
    ASSERT_EQ(actions.size(), std::size(rows));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(actions[i]["name"], rows[i].name);
        EXPECT_EQ(actions[i]["type"], rows[i].type);
        EXPECT_EQ(actions[i]["expectedControlType"], rows[i].expectedControlType);
        EXPECT_EQ(actions[i]["processors"], "");
        EXPECT_EQ(actions[i]["interactions"], "");
        EXPECT_EQ(actions[i]["initialStateCheck"], false);
    }
}

TEST(CarInputsDescription, BindingsAreTheTwelveInOrder) {
    struct Row {
        const char* name;
        const char* path;
        const char* interactions;
        const char* processors;
        const char* action;
        bool composite;
    };
    // Four groups of three: a composite row followed by its negative and positive parts, all three
    // naming the same action. Positions matter, because FindBinding is later expected to return 8
    // for the space key, the ninth row here.
    const Row rows[] = {
        {"horizontal", "1DAxis", "Press", "Clamp(min=-2,max=2)", "moveH", true},
        {"Negative", "<Keyboard>/a", "", "", "moveH", false},
        {"Positive", "<Keyboard>/d", "", "", "moveH", false},
        {"vertical", "1DAxis", "", "", "moveV", true},
        {"negative", "<Keyboard>/s", "", "", "moveV", false},
        {"positive", "<Keyboard>/w", "", "", "moveV", false},
        {"jump", "1DAxis(minValue=0)", "", "", "brake", true},
        {"negative", "", "", "", "brake", false},
        {"positive", "<Keyboard>/space", "", "", "brake", false},
        {"yAxis", "1DAxis", "", "", "up_down", true},
        {"negative", "<Mouse>/rightButton", "", "", "up_down", false},
        {"positive", "<Mouse>/leftButton", "", "", "up_down", false},
    };
    const Json root = Json::parse(CarInputs::kDescription);
    const Json& bindings = root["maps"][0]["bindings"];
    ASSERT_EQ(bindings.size(), std::size(rows));
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Row& row = rows[i];
        const Json& b = bindings[i];
        // The trace counts from 1, so "binding 9" in a failure is index 8 in rows.
        SCOPED_TRACE("binding " + std::to_string(i + 1));
        EXPECT_EQ(b["name"], row.name);
        EXPECT_EQ(b["path"], row.path);
        EXPECT_EQ(b["interactions"], row.interactions);
        EXPECT_EQ(b["processors"], row.processors);
        EXPECT_EQ(b["groups"], "");
        EXPECT_EQ(b["action"], row.action);
        EXPECT_EQ(b["isComposite"], row.composite);
        // A binding is either a composite or a part of one, never both or neither, so the single
        // flag in the row decides both fields.
        EXPECT_EQ(b["isPartOfComposite"], !row.composite);
    }
}

TEST(CarInputsDescription, EveryIdIsADistinctGuid) {
    Json root = Json::parse(CarInputs::kDescription);
    const Json& map = root["maps"][0];
    std::vector<std::string> ids{map["id"]};
    for (const Json& action : map["actions"]) ids.push_back(action["id"]);
    for (const Json& binding : map["bindings"]) ids.push_back(binding["id"]);
    // One map, four actions and twelve bindings make 17. Adding an action or a binding to the
    // description means changing this number too.
    ASSERT_EQ(ids.size(), 17u);
    for (const std::string& id : ids) EXPECT_TRUE(isGuid(id)) << id;
    // The set drops repeats, so the sizes agree only if no id occurs twice, even between a map, an
    // action and a binding. The comparison is by exact text, so letter case counts.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

// Gives each test a fresh pair of devices and inputs. Since devices is declared first, it is built
// before inputs and destroyed after it.
class CarInputsTest : public ::testing::Test {
protected:
    // Runs after both members are built, so inputs already exists when devices becomes current. It
    // is in place before a test body or a derived fixture enables anything.
    CarInputsTest() { InputDevices::setCurrent(&devices); }
    // The destructor body runs before the members are destroyed, so the current pointer is cleared
    // while devices is still alive and does not dangle into the next test.
    ~CarInputsTest() override { InputDevices::setCurrent(nullptr); }

    // One game frame: actions are updated from the keys and buttons the test has just changed, and
    // only then do the devices begin the next frame. Reading values needs no frame, but callbacks
    // are expected only after one.
    void frame() {
        updateInputActions();
        devices.beginFrame();
    }

    InputDevices devices;
    CarInputs inputs;
};

TEST_F(CarInputsTest, WrapperHandsOutTheMapAndItsActions) {
    CarInputs::CarActionActions carAction = inputs.carAction();
    // Addresses are compared here and below, so the wrapper must hand out the asset's own objects,
    // not copies that look the same.
    EXPECT_EQ(&carAction.Get(), inputs.asset->findActionMap("carAction"));
    InputActionMap& converted = carAction;
    EXPECT_EQ(&converted, &carAction.Get());
    // Three ways to look up an action are covered: "map/action", the bare action name, and the id
    // from the description.
    EXPECT_EQ(&carAction.moveH(), inputs.FindAction("carAction/moveH"));
    EXPECT_EQ(&carAction.moveV(), inputs.FindAction("moveV"));
    EXPECT_EQ(&carAction.brake(), inputs.FindAction("af02097a-6604-404a-87f4-f681e1e004b5"));
    EXPECT_EQ(&carAction.up_down(), inputs.FindAction("up_down"));
    // "jump" is the name of a composite binding on brake, not of an action. The lookup gives null
    // by default and throws when the second argument is true.
    EXPECT_EQ(inputs.FindAction("jump"), nullptr);
    EXPECT_THROW(inputs.FindAction("jump", true), InputActionNotFound);

    std::vector<std::string> names;
    for (InputAction* action : inputs) names.push_back(action->name());
    EXPECT_EQ(names, (std::vector<std::string>{"moveH", "moveV", "brake", "up_down"}));
    EXPECT_TRUE(inputs.Contains(carAction.brake()));
    // A second instance has a brake action of its own with the same name, so Contains has to tell
    // objects apart and not names.
    CarInputs other;
    EXPECT_FALSE(inputs.Contains(other.carAction().brake()));

    EXPECT_EQ(inputs.bindings().size(), 12u);
    EXPECT_TRUE(inputs.controlSchemes().empty());
    InputBinding space;
    space.path = "<Keyboard>/space";
    InputAction* found = nullptr;
    // The index counts from zero over the whole binding list. Within brake's own three bindings
    // the space key would be number 2.
    EXPECT_EQ(inputs.FindBinding(space, found), 8);
    EXPECT_EQ(found, &carAction.brake());
}

// Enabled state is checked in both directions: the asset switches its map and every action, and
// switching the map alone shows up in the asset, of which it is the sole map.
TEST_F(CarInputsTest, EnableAndDisableTheAssetOrTheMap) {
    CarInputs::CarActionActions carAction = inputs.carAction();
    EXPECT_FALSE(carAction.enabled());
    inputs.Enable();
    EXPECT_TRUE(carAction.enabled());
    for (InputAction* action : inputs) EXPECT_TRUE(action->enabled()) << action->name();
    inputs.Disable();
    EXPECT_FALSE(carAction.enabled());
    carAction.Enable();
    EXPECT_TRUE(inputs.asset->enabled());
    carAction.Disable();
    EXPECT_FALSE(inputs.asset->enabled());
}

TEST_F(CarInputsTest, ValuesFollowTheKeysAndButtonsHeld) {
    struct Case {
        std::vector<Key> keys;
        std::vector<MouseButton> buttons;
        float moveH, moveV, brake, up_down;
    };
    using M = MouseButton;
    // Each row lists held keys, held buttons and the four expected values. Opposite parts cancel,
    // so A and D together give 0, while Space alone gives brake 1. The arrow keys and the middle
    // button are bound to nothing and leave all four at 0.
    const Case cases[] = {
        {{}, {}, 0, 0, 0, 0},
        {{Key::A}, {}, -1, 0, 0, 0},
        {{Key::D}, {}, 1, 0, 0, 0},
        {{Key::A, Key::D}, {}, 0, 0, 0, 0},
        {{Key::S}, {}, 0, -1, 0, 0},
        {{Key::W}, {}, 0, 1, 0, 0},
        {{Key::W, Key::S}, {}, 0, 0, 0, 0},
        {{Key::Space}, {}, 0, 0, 1, 0},
        {{Key::Space, Key::S, Key::A}, {}, -1, -1, 1, 0},
        {{}, {M::Left}, 0, 0, 0, 1},
        {{}, {M::Right}, 0, 0, 0, -1},
        {{}, {M::Left, M::Right}, 0, 0, 0, 0},
        {{Key::Up, Key::Left, Key::Down, Key::Right}, {M::Middle}, 0, 0, 0, 0},
        {{Key::A, Key::D, Key::W, Key::S, Key::Space}, {M::Left, M::Right}, 0, 0, 1, 0},
    };
    CarInputs::CarActionActions carAction = inputs.carAction();
    inputs.Enable();
    for (const Case& c : cases) {
        // Clears what the previous row held; without it keys would pile up and, for example, the D
        // row would read 0 because A was still down.
        devices.releaseAll();
        std::string held;
        for (Key k : c.keys) {
            devices.keyDown(k);
            held += std::string(keyName(k)) + " ";
        }
        for (MouseButton b : c.buttons) {
            devices.mouseButtonDown(b);
            held += b == M::Left ? "mouse-left " : b == M::Right ? "mouse-right " : "mouse-middle ";
        }
        SCOPED_TRACE("held: " + held);
        // No frame() comes between pressing and reading, so readValue has to work from the current
        // device state and not from the last update.
        EXPECT_EQ(carAction.moveH().readValue<float>(), c.moveH);
        EXPECT_EQ(carAction.moveV().readValue<float>(), c.moveV);
        EXPECT_EQ(carAction.brake().readValue<float>(), c.brake);
        EXPECT_EQ(carAction.up_down().readValue<float>(), c.up_down);
        EXPECT_GE(carAction.brake().readValue<float>(), 0.0f);
    }
}

TEST_F(CarInputsTest, ActionsReadZeroUntilEnabledAndAfterDisabled) {
    // The keys go down before Enable and are never released. The value must therefore appear on
    // enabling without a new press, and vanish on disabling although the keys are still held.
    devices.keyDown(Key::W);
    devices.keyDown(Key::Space);
    CarInputs::CarActionActions carAction = inputs.carAction();
    EXPECT_EQ(carAction.moveV().readValue<float>(), 0.0f);
    inputs.Enable();
    EXPECT_EQ(carAction.moveV().readValue<float>(), 1.0f);
    EXPECT_EQ(carAction.brake().readValue<float>(), 1.0f);
    inputs.Disable();
    EXPECT_EQ(carAction.moveV().readValue<float>(), 0.0f);
    EXPECT_EQ(carAction.brake().readValue<float>(), 0.0f);
}

TEST_F(CarInputsTest, DevicesAndBindingMaskOfTheAssetApply) {
    inputs.Enable();
    devices.mouseButtonDown(MouseButton::Left);
    devices.keyDown(Key::W);
    // Only the keyboard is left, so the held left button no longer counts while W still does.
    // Nothing is released in this test, so each change in a value comes from the filter alone.
    inputs.setDevices(std::vector<DeviceKind>{DeviceKind::Keyboard});
    ASSERT_TRUE(inputs.devices().has_value());
    EXPECT_EQ(inputs.carAction().up_down().readValue<float>(), 0.0f);
    EXPECT_EQ(inputs.carAction().moveV().readValue<float>(), 1.0f);
    // nullopt lifts the restriction, and the button that was held all along reads 1 again.
    inputs.setDevices(std::nullopt);
    EXPECT_EQ(inputs.carAction().up_down().readValue<float>(), 1.0f);

    // The mask matches a single part of the up_down composite. That part still drives its action
    // to 1, while W is masked out and moveV falls to 0.
    InputBinding mouseOnly;
    mouseOnly.path = "<Mouse>/leftButton";
    inputs.setBindingMask(mouseOnly);
    EXPECT_EQ(inputs.bindingMask()->path, "<Mouse>/leftButton");
    EXPECT_EQ(inputs.carAction().moveV().readValue<float>(), 0.0f);
    EXPECT_EQ(inputs.carAction().up_down().readValue<float>(), 1.0f);
}

TEST_F(CarInputsTest, DisposeDestroysTheAsset) {
    // Enabled first, so that Dispose has to take down actions that are in use.
    inputs.Enable();
    inputs.Dispose();
    EXPECT_EQ(inputs.asset, nullptr);
    frame();  // the destroyed actions are no longer updated
}

// Counts each callback, per phase, and logs the order in which receivers were called.
class Receiver : public CarInputs::ICarActionActions {
public:
    // The order list is optional and belongs to the caller; it has to outlive the receiver, which
    // keeps only the pointer.
    Receiver(const char* name, std::vector<std::string>* order) : name_(name), order_(order) {}

    void OnMoveH(InputAction::CallbackContext c) override { note("moveH", c); }
    void OnMoveV(InputAction::CallbackContext c) override { note("moveV", c); }
    void OnBrake(InputAction::CallbackContext c) override { note("brake", c); }
    void OnUp_down(InputAction::CallbackContext c) override { note("up_down", c); }

    std::vector<std::string> calls;  // "moveH started 1"

private:
    void note(const char* callback, const InputAction::CallbackContext& c) {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // enum's values.
        static const char* const kPhase[] = {"disabled", "waiting", "started", "performed", "canceled"};
        // The value is cut to an int, which loses nothing for the -1, 0 and 1 these tests produce.
        // Pressing D gives "moveH started 1", and its release gives "moveH canceled 0".
        std::string call = std::string(callback) + " " + kPhase[static_cast<int>(c.phase)] + " " +
                           std::to_string(static_cast<int>(c.readValue<float>()));
        calls.push_back(call);
        // The shared list adds the receiver's name, as in "first: brake started 1", so calls to
        // different receivers can be told apart.
        if (order_) order_->push_back(name_ + ": " + call);
    }

    std::string name_;
    std::vector<std::string>* order_;
};

using Calls = std::vector<std::string>;

class CarCallbacks : public CarInputsTest {
protected:
    // The base constructor has already made devices current, so the actions are enabled against
    // them and each test starts ready to receive callbacks.
    CarCallbacks() { inputs.Enable(); }

    // Presses and releases A, one frame each.
    void tapA() {
        // A is the negative part of moveH, so a tap gives a subscribed receiver three calls:
        // started -1 and performed -1 in the first frame, canceled 0 in the second. The size
        // checks of 3 below rest on this.
        devices.keyDown(Key::A);
        frame();
        devices.keyUp(Key::A);
        frame();
    }

    std::vector<std::string> order;
    Receiver first{"first", &order}, second{"second", &order}, third{"third", &order};
};

TEST_F(CarCallbacks, EachActionReachesItsOwnCallbackWithEveryPhase) {
    inputs.carAction().AddCallbacks(&first);
    devices.keyDown(Key::D);
    devices.keyDown(Key::W);
    devices.keyDown(Key::Space);
    devices.mouseButtonDown(MouseButton::Right);
    // All four inputs go down before a single frame, so started and performed of one action arrive
    // together, ahead of the next action's pair. The second frame adds one canceled each, for
    // twelve calls in all.
    frame();
    devices.releaseAll();
    frame();
    EXPECT_EQ(first.calls,
              (Calls{"moveH started 1", "moveH performed 1", "moveV started 1", "moveV performed 1",
                     "brake started 1", "brake performed 1", "up_down started -1", "up_down performed -1",
                     "moveH canceled 0", "moveV canceled 0", "brake canceled 0", "up_down canceled 0"}));
}

TEST_F(CarCallbacks, ReceiverAddedTwiceIsSubscribedOnce) {
    inputs.carAction().AddCallbacks(&first);
    inputs.carAction().AddCallbacks(&first);
    tapA();
    // A double subscription would give six calls here.
    EXPECT_EQ(first.calls, (Calls{"moveH started -1", "moveH performed -1", "moveH canceled 0"}));
    // One removal then takes it off entirely.
    inputs.carAction().RemoveCallbacks(&first);
    first.calls.clear();
    tapA();
    EXPECT_EQ(first.calls, Calls{});
}

TEST_F(CarCallbacks, AddingNullDoesNothing) {
    inputs.carAction().AddCallbacks(nullptr);
    inputs.carAction().AddCallbacks(&first);
    tapA();
    EXPECT_EQ(first.calls.size(), 3u);
}

TEST_F(CarCallbacks, ReceiversAreCalledInOrderOfRegistration) {
    // second is added before first on purpose, so the expected order can come only from
    // registration.
    inputs.carAction().AddCallbacks(&second);
    inputs.carAction().AddCallbacks(&first);
    devices.keyDown(Key::Space);
    frame();
    // A phase goes to all receivers before the next phase begins: both get started, then both get
    // performed. Space is not released, so there is no canceled call.
    EXPECT_EQ(order, (Calls{"second: brake started 1", "first: brake started 1", "second: brake performed 1",
                            "first: brake performed 1"}));
}

TEST_F(CarCallbacks, RemovingAReceiverNeverAddedChangesNothing) {
    inputs.carAction().AddCallbacks(&first);
    inputs.carAction().RemoveCallbacks(&second);
    inputs.carAction().RemoveCallbacks(nullptr);
    tapA();
    // The one registered receiver still gets its full set, so removing an unknown or null receiver
    // must not disturb the list.
    EXPECT_EQ(first.calls, (Calls{"moveH started -1", "moveH performed -1", "moveH canceled 0"}));
    EXPECT_EQ(second.calls, Calls{});
}

TEST_F(CarCallbacks, RemovedReceiverIsNoLongerCalled) {
    inputs.carAction().AddCallbacks(&first);
    inputs.carAction().AddCallbacks(&second);
    inputs.carAction().RemoveCallbacks(&first);
    tapA();
    EXPECT_EQ(first.calls, Calls{});
    EXPECT_EQ(second.calls.size(), 3u);
}

TEST_F(CarCallbacks, SetCallbacksLeavesExactlyTheNewReceiverSubscribedOnce) {
    inputs.carAction().AddCallbacks(&first);
    inputs.carAction().AddCallbacks(&second);
    // Must drop both earlier receivers, not just the latest one, before subscribing the third.
    inputs.carAction().SetCallbacks(&third);
    tapA();
    EXPECT_EQ(first.calls, Calls{});
    EXPECT_EQ(second.calls, Calls{});
    EXPECT_EQ(third.calls, (Calls{"moveH started -1", "moveH performed -1", "moveH canceled 0"}));

    // Setting the receiver that is already the one registered keeps it once.
    inputs.carAction().SetCallbacks(&third);
    third.calls.clear();
    tapA();
    EXPECT_EQ(third.calls.size(), 3u);
}

TEST_F(CarCallbacks, SetCallbacksWithNullLeavesNone) {
    inputs.carAction().AddCallbacks(&first);
    inputs.carAction().AddCallbacks(&second);
    inputs.carAction().SetCallbacks(nullptr);
    tapA();
    // Every receiver writes to the shared list, so one check on it covers them all.
    EXPECT_EQ(order, Calls{});
    // The list is empty too: adding again subscribes afresh, once.
    inputs.carAction().AddCallbacks(&first);
    tapA();
    EXPECT_EQ(first.calls.size(), 3u);
}

// The embedded description with the map renamed or one action and its bindings taken out.
std::string descriptionWithout(const std::string& action) {
    Json root = Json::parse(CarInputs::kDescription);
    Json& map = root["maps"][0];
    // An empty name selects the renaming. The map keeps its actions and bindings, so the one thing
    // that can no longer be found is "carAction".
    if (action.empty()) {
        map["name"] = "truckAction";
        return root.dump();
    }
    // Builds a predicate that compares one field of an element with the wanted name. The inner
    // lambda copies key but refers to action, which lives as long as this function.
    auto named = [&action](const char* key) {
        return [key, &action](const Json& j) { return j[key] == action; };
    };
    Json& actions = map["actions"];
    // The name must be one of the description's actions, because the result of find_if goes to
    // erase without a check for the end.
    actions.erase(std::find_if(actions.begin(), actions.end(), named("name")));
    // Bindings of the removed action go as well, so none refers to an action that is gone. Taking
    // out "brake" leaves 9 of the 12.
    Json bindings = Json::array();
    for (const Json& b : map["bindings"]) {
        if (b["action"] != action) bindings.push_back(b);
    }
    map["bindings"] = bindings;
    return root.dump();
}

TEST(CarInputsConstruction, MissingMapOrActionFailsNamingIt) {
    // Type and message are checked together. The quotes are part of the searched text, so the
    // message must give the exact name.
    EXPECT_THAT([] { CarInputs inputs(descriptionWithout("")); },
                ::testing::ThrowsMessage<InputActionNotFound>(HasSubstr("'carAction'")));
    for (const char* action : {"moveH", "moveV", "brake", "up_down"}) {
        SCOPED_TRACE(action);
        EXPECT_THAT(
            [action] { CarInputs inputs(descriptionWithout(action)); },
            ::testing::ThrowsMessage<InputActionNotFound>(HasSubstr(std::string("'") + action + "'")));
    }
}

TEST(CarInputsConstruction, DescriptionThatDoesNotLoadFailsWithTheReadersMessage) {
    // The brace closes the object while the array is still open, which no JSON parser accepts. The
    // column is left out of the expected text; the "carInputs: " prefix ties the message to this
    // description.
    EXPECT_THAT([] { CarInputs inputs("{\"maps\": [}"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("carInputs: parse error at line 1")));
}

}  // namespace
}  // namespace greenlight
