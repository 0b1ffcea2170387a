#pragma once

// Scene-made calls for a widget's pointer events: the on-screen pedals call
// `VehicleAccelForward` with 1 when pressed and with 0 when released. Sits on the
// widget's object beside its Image; `key` lets a keyboard key hold it too.
//
// With `mouseLatch` a mouse click holds the widget down until the next click on it (or
// on another latching widget): one pointer can keep a pedal pressed and still steer.
// Fingers and keys hold it only while they are down, as always. While held, the
// widget's Image is tinted `pressedColor`.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/operation_call.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/widget_key.hpp"

namespace greenlight::ui {

class EventBindings : public Component, public PointerHandler {
public:
    std::vector<OperationCall> downCalls;   // "onPointerDown"
    std::vector<OperationCall> upCalls;     // "onPointerUp"
    std::vector<OperationCall> clickCalls;  // "onClick"
    WidgetKey key;
    bool mouseLatch = false;
    Color pressedColor{1, 1, 1, 1};  // white: no tint

    void onPointerDown(const PointerEvent&) override { invokeAll(downCalls); }
    void onPointerUp(const PointerEvent&) override { invokeAll(upCalls); }
    void onPointerClick(const PointerEvent&) override { invokeAll(clickCalls); }

    static void reflect(TypeBuilder<EventBindings>& t) {
        t.field("onPointerDown", &EventBindings::downCalls)
            .field("onPointerUp", &EventBindings::upCalls)
            .field("onClick", &EventBindings::clickCalls)
            .field("key", &EventBindings::key)
            .field("mouseLatch", &EventBindings::mouseLatch)
            .field("pressedColor", &EventBindings::pressedColor);
    }
};

}  // namespace greenlight::ui
