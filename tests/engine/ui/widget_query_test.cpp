/*
 * Checks how widgets are found and described from outside the UI: by object name or by the
 * operation they call, giving the point to tap, and as JSON with rectangle, state, label and
 * value. The menu fixture lays out buttons, pedals and a lock at known pixels, so each expected
 * centre can be worked out from a position and a size. The last test covers the slider, whose
 * value goes through its fill image at layout and into the description as it stands.
 */
#include "engine/ui/widget_query.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::CallLog;
using testing::UiScene;

// Level buttons 1 to 3, level 3 under its lock; pedals; a label on the play button.
class Menu : public ::testing::Test {
protected:
    // Level button n starts at x = 100n and is 80 wide, so its centre is (100n + 40, 140): level 2
    // is found at (240, 140).
    void SetUp() override {
        log = &ui.scene.createObject("Level_selection").addComponent<CallLog>();
        for (int level = 1; level <= 3; ++level) {
            ui::Button& b = ui.button("Level_" + std::to_string(level), {100.0f * level, 100}, {80, 80});
            b.clickCalls.push_back(testing::binding(*log, "Select_Level", level));
        }
        // Same rectangle as level 3 and created after it, so it is drawn on top and takes the taps
        // meant for that button.
        ui.box("Lock_imgs_2", {300, 100}, {80, 80});
        // Both pedals share one operation and differ in the argument of the down call: 1 for
        // Accel, centred at (1150, 550), and -1 for Brake, centred at (950, 550). Their release
        // calls are identical.
        for (float amount : {1.0f, -1.0f}) {
            SceneObject& pedal =
                ui.box(amount > 0 ? "Accel" : "Brake", {amount > 0 ? 1100.0f : 900.0f, 500}, {100, 100});
            auto& e = pedal.addComponent<ui::EventBindings>();
            e.downCalls.push_back(testing::binding(*log, "VehicleAccelForward", amount));
            e.upCalls.push_back(testing::binding(*log, "VehicleAccelForward", 0.0f));
        }
        play = &ui.button("Play", {500, 300}, {200, 60});
        // Anchored from corner to corner with no extra size, the label covers its whole button.
        SceneObject& label =
            ui.widget("Play_label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &play->object());
        label.addComponent<ui::Text>().text = "PLAY";
        ui.start();
    }
    UiScene ui;
    CallLog* log = nullptr;
    ui::Button* play = nullptr;
};

TEST_F(Menu, LocatesWidgetsByNameAndByTheOperationTheyCall) {
    struct Case {
        const char* target;
        // Empty when no widget should be found.
        std::optional<Vec2> centre;
    };
    // A target is an object's name, or "@" and an operation, with ":" and an argument to narrow
    // it. Arguments compare as numbers, so "1" and "1.0" match the same call. Where several
    // widgets match equally, the first drawn wins, as with the release value 0 that both pedals
    // send.
    const Case cases[] = {
        {"Play", Vec2{600, 330}},
        {"@Select_Level:2", Vec2{240, 140}},
        {"@Select_Level", Vec2{140, 140}},  // the first in drawing order
        {"@VehicleAccelForward:1", Vec2{1150, 550}},
        {"@VehicleAccelForward:-1", Vec2{950, 550}},
        {"@VehicleAccelForward:1.0", Vec2{1150, 550}},  // the same number
        {"@VehicleAccelForward:0", Vec2{1150, 550}},    // a release call counts too
        {"@Select_Level:9", std::nullopt},
        {"@Home", std::nullopt},
        {"Nowhere", std::nullopt},
        {"Level_selection", std::nullopt},  // an object, but not under a canvas
    };
    for (const Case& c : cases) EXPECT_EQ(locateWidget(ui.scene, c.target), c.centre) << c.target;
}

TEST_F(Menu, SkipsButtonsThatCannotBePressedAndPrefersOnesAPressWouldReach) {
    play->interactable = false;
    EXPECT_EQ(locateWidget(ui.scene, "Play"), std::nullopt);
    // With Accel hidden, Brake remains, but its calls carry -1 and 0, so nothing matches 1.
    ui.scene.findAny("Accel")->setActive(false);
    EXPECT_EQ(locateWidget(ui.scene, "@VehicleAccelForward:1"), std::nullopt);

    // A second Select_Level:3 button that is not covered wins over the locked one; alone,
    // the locked one is found and a tap there lands on its lock.
    EXPECT_EQ(locateWidget(ui.scene, "@Select_Level:3"), (Vec2{340, 140}));
    // Created last, yet preferred to the locked button: being reachable by a press counts for more
    // than drawing order.
    ui::Button& other = ui.button("Level_3_again", {700, 100}, {80, 80});
    other.clickCalls.push_back(testing::binding(*log, "Select_Level", 3));
    EXPECT_EQ(locateWidget(ui.scene, "@Select_Level:3"), (Vec2{740, 140}));
}

TEST_F(Menu, DescribesRectsInteractabilityLabelsAndValues) {
    nlohmann::json out;
    describeWidget(play->object(), out);
    // The rectangle is left, top, width and height in pixels.
    EXPECT_EQ(out["rect"], nlohmann::json::array({500, 300, 200, 60}));
    EXPECT_EQ(out["interactable"], true);
    // The text comes from the label below the button, not from the button itself.
    EXPECT_EQ(out["text"], "PLAY");

    play->interactable = false;
    // Cleared before each description, so that a key left by the previous one cannot satisfy a
    // check.
    out = {};
    describeWidget(play->object(), out);
    EXPECT_EQ(out["interactable"], false);

    out = {};
    describeWidget(*ui.scene.findAny("Play_label"), out);
    EXPECT_EQ(out["text"], "PLAY");
    EXPECT_FALSE(out.contains("interactable"));

    out = {};
    // An object without a widget adds nothing to the output.
    describeWidget(*ui.scene.findAny("Level_selection"), out);
    EXPECT_TRUE(out.empty());
}

TEST(SliderWidget, ShowsItsValueOnItsFillImage) {
    UiScene ui;
    SceneObject& bar = ui.box("Loading_bar", {100, 600}, {400, 20});
    SceneObject& fill = ui.box("Fill", {0, 0}, {400, 20}, &bar);
    auto& slider = bar.addComponent<ui::Slider>();
    slider.fillImage = fill.getComponent<ui::Image>();
    ui.start();
    // Set after the start; the layout carries it to the image and also makes the image fill
    // horizontally.
    slider.value = 0.25f;
    UiSystem::layout(ui.scene);
    EXPECT_EQ(fill.getComponent<ui::Image>()->fillMethod, ui::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill.getComponent<ui::Image>()->fillAmount, 0.25f);
    slider.minValue = 0;
    slider.maxValue = 100;
    // Beyond the range of 0 to 100, the normalized value stops at 1, while the value itself stays
    // 150 and is described as such.
    slider.value = 150;
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);

    nlohmann::json out;
    describeWidget(bar, out);
    EXPECT_EQ(out["value"], 150);
}

}  // namespace
}  // namespace greenlight
