#pragma once

// UI scenes built in code for the UI tests: a canvas over a chosen screen, widgets with
// their rectangles, a component whose operations note their calls (as the game's pedal
// and level operations would), a pointer listener, and a frame step with fresh input.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight::testing {

// Operations of every argument kind; each call is noted as "<operation> <argument>".
class CallLog : public Component {
public:
    std::vector<std::string> calls;

    void accelForward(float amount) { calls.push_back("VehicleAccelForward " + std::to_string(amount)); }
    void selectLevel(int level) { calls.push_back("Select_Level " + std::to_string(level)); }
    void sound(bool on) { calls.push_back(std::string("Sound ") + (on ? "true" : "false")); }
    void home() { calls.push_back("Home"); }

    static void reflect(TypeBuilder<CallLog>& t) {
        t.operation("VehicleAccelForward", &CallLog::accelForward)
            .operation("Select_Level", &CallLog::selectLevel)
            .operation("Sound", &CallLog::sound)
            .operation("Home", &CallLog::home);
    }
};

// Notes the pointer events of its widget: "down 3 (100,200)" and so on.
class PointerLog : public Component, public ui::PointerHandler {
public:
    std::vector<std::string> events;
    std::vector<ui::PointerEvent> drags;

    void onPointerDown(const ui::PointerEvent& e) override { note("down", e); }
    void onDrag(const ui::PointerEvent& e) override {
        note("drag", e);
        drags.push_back(e);
    }
    void onEndDrag(const ui::PointerEvent& e) override { note("endDrag", e); }
    void onPointerUp(const ui::PointerEvent& e) override { note("up", e); }
    void onPointerClick(const ui::PointerEvent& e) override { note("click", e); }

    static void reflect(TypeBuilder<PointerLog>&) {}

private:
    void note(const char* what, const ui::PointerEvent& e) {
        events.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " (" +
                         std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)) + ")");
    }
};

inline const bool kUiFixturesRegistered = [] {
    registerUiTypes(ComponentRegistry::global());
    ComponentRegistry::global().add<CallLog>("CallLog");
    ComponentRegistry::global().add<PointerLog>("PointerLog");
    return true;
}();

struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

// A scene with one canvas; one canvas unit is one pixel unless a test sets a scale mode.
class UiScene {
public:
    explicit UiScene(Vec2 screen = {1280, 720}) {
        UiSystem::setScreenSize(screen);
        canvasObject = &scene.createObject("Canvas");
        canvas = &canvasObject->addComponent<ui::Canvas>();
        canvas->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
    }
    ~UiScene() { UiSystem::setScreenSize({1280, 720}); }

    SceneObject& widget(const std::string& name, const Placement& p, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, &(parent ? *parent : *canvasObject).transform());
        auto& rt = o.addComponent<ui::RectTransform>();
        rt.anchorMin = p.anchorMin;
        rt.anchorMax = p.anchorMax;
        rt.pivot = p.pivot;
        rt.anchoredPosition = p.position;
        rt.sizeDelta = p.size;
        return o;
    }
    // An image-backed widget at `min` with `size`, in pixels from the canvas's top-left.
    SceneObject& box(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = widget(name, {{0, 0}, {0, 0}, {0, 0}, min, size}, parent);
        o.addComponent<ui::Image>();
        return o;
    }
    ui::Button& button(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        return box(name, min, size, parent).addComponent<ui::Button>();
    }

    void start() { scene.awakeAll(); }

    // One frame as the frame loop runs it: the devices' previous edges dropped, `feed`
    // adding this frame's events, the UI dispatching them, and the layout that ends the
    // frame (what is drawn). What the test changed since the last frame stands for game
    // code that ran before that frame's end, so it is laid out before the dispatch too.
    template <class F>
    void frame(F&& feed) {
        UiSystem::layout(scene);
        devices.beginFrame();
        feed(devices);
        UiSystem::dispatch(scene, devices);
        UiSystem::layout(scene);
    }
    void frame() {
        frame([](InputDevices&) {});
    }

    Scene scene{"ui test"};
    InputDevices devices;
    SceneObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
};

inline ui::OperationCall binding(Component& target, std::string operation, OperationArgument argument = {}) {
    ui::OperationCall b;
    b.target = &target;
    b.operation = std::move(operation);
    b.argument = argument;
    return b;
}

}  // namespace greenlight::testing
