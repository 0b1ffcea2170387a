/*
 * Lets a test describe one input action in a single expression, turns that into JSON and loads it
 * as an enabled asset. OneAction collects the settings and json() writes them out; the fixture
 * supplies the current devices and two ways to load, one for descriptions that should work and one
 * for those that should be refused.
 */
#pragma once

// Device state made current for the test, and descriptions of one action driven by
// one binding, written out as the action-map JSON the asset reads.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_devices.hpp"

namespace greenlight::testing {

// One action "act" in map "map", driven by a 1D-axis composite (when a composite path
// is given) or by a plain binding to path(). Set what a test needs:
// describe(OneAction().type("Button").path("<Keyboard>/space")).
class OneAction {
public:
    OneAction& type(std::string v) { return set(type_, std::move(v)); }
    OneAction& actionProcessors(std::string v) { return set(actionProcessors_, std::move(v)); }
    OneAction& actionInteractions(std::string v) { return set(actionInteractions_, std::move(v)); }
    OneAction& initialStateCheck(bool v) { return set(initialStateCheck_, v); }
    OneAction& composite(std::string v) { return set(composite_, std::move(v)); }  // "1DAxis(minValue=0)"
    OneAction& path(std::string v) { return set(path_, std::move(v)); }
    OneAction& negative(std::string v) { return set(negative_, std::move(v)); }
    OneAction& positive(std::string v) { return set(positive_, std::move(v)); }
    OneAction& bindingProcessors(std::string v) { return set(bindingProcessors_, std::move(v)); }
    OneAction& bindingInteractions(std::string v) { return set(bindingInteractions_, std::move(v)); }

    // The composite setting decides the shape: with one, path() is ignored and three bindings are
    // written; without one, negative() and positive() are ignored.
    std::string json() const {
        using Json = nlohmann::ordered_json;
        Json action = {{"name", "act"},
                       {"type", type_},
                       {"processors", actionProcessors_},
                       {"interactions", actionInteractions_},
                       {"initialStateCheck", initialStateCheck_}};
        Json bindings = Json::array();
        if (composite_.empty()) {
            bindings.push_back({{"name", ""},
                                {"path", path_},
                                {"processors", bindingProcessors_},
                                {"interactions", bindingInteractions_},
                                {"action", "act"}});
        } else {
            // The composite's own description goes into its path, and the binding's processors and
            // interactions belong to this entry and not to its parts.
            bindings.push_back({{"name", "axis"},
                                {"path", composite_},
                                {"processors", bindingProcessors_},
                                {"interactions", bindingInteractions_},
                                {"action", "act"},
                                {"isComposite", true}});
            // The parts come right after their composite and carry a flag of their own, with the
            // name telling which end of the axis each drives.
            bindings.push_back(
                {{"name", "negative"}, {"path", negative_}, {"action", "act"}, {"isPartOfComposite", true}});
            bindings.push_back(
                {{"name", "positive"}, {"path", positive_}, {"action", "act"}, {"isPartOfComposite", true}});
        }
        Json root = {{"name", "test"},
                     {"maps", {{{"name", "map"}, {"actions", {action}}, {"bindings", bindings}}}}};
        return root.dump(2);
    }

private:
    // One T serves both parameters, so the value must have exactly the field's type. Returning the
    // object is what lets the setters chain.
    template <typename T>
    OneAction& set(T& field, T value) {
        field = std::move(value);
        return *this;
    }

    // An action is of type "Value" unless type() says otherwise.
    std::string type_ = "Value";
    std::string actionProcessors_, actionInteractions_;
    bool initialStateCheck_ = false;
    std::string composite_, path_, negative_, positive_;
    std::string bindingProcessors_, bindingInteractions_;
};

inline std::string describe(const OneAction& action) { return action.json(); }

class InputActionsTest : public ::testing::Test {
protected:
    // The constructor body runs after devices is built and the destructor body before it is
    // destroyed, so the current pointer does not outlast the object it points to.
    InputActionsTest() { InputDevices::setCurrent(&devices); }
    ~InputActionsTest() override { InputDevices::setCurrent(nullptr); }

    // Loads and enables; the test fails if the description does not load.
    std::unique_ptr<InputActionAsset> load(const std::string& json) {
        auto result = InputActionAsset::fromJson(json, "test");
        if (!result) {
            // ADD_FAILURE marks the test as failed but lets it go on, so a caller can receive null
            // here and has to check before using the asset.
            ADD_FAILURE() << result.error().describe();
            return nullptr;
        }
        result.value()->enable();
        return std::move(result.value());
    }

    // For descriptions that must be refused: returns the error text for the test to search. If the
    // asset loads after all, the test fails and the text is empty.
    std::string loadError(const std::string& json) {
        auto result = InputActionAsset::fromJson(json, "test");
        EXPECT_FALSE(result) << "loaded although it should not";
        return result ? std::string() : result.error().describe();
    }

    InputDevices devices;
};

}  // namespace greenlight::testing
