#pragma once

// Turns the devices' mouse, fingers and widget keys into pointer events on the widgets
// of one scene (see pointer_events.hpp). Owned by the scene, so that presses do not
// outlive it: a finger still down across a scene switch presses nothing in the new one.

#include <optional>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/input/key.hpp"
#include "engine/ui/pointer_events.hpp"

namespace greenlight {
class InputDevices;
}

namespace greenlight::ui {

class UiTree;
struct UiNode;

class PointerRouter final : public SceneService {
public:
    explicit PointerRouter(Scene&) {}

    // One frame of input, against a tree laid out for this frame. Afterwards the
    // devices know whether the mouse's left press is the UI's (on a widget or on a
    // panel that blocks).
    void dispatch(const UiTree& tree, InputDevices& devices);

    // Whether a pointer or key that pressed this widget is still down.
    bool isHeld(const SceneObject& object) const;

    // The object a press at a screen point goes to: the topmost raycast target if it is
    // pressable, the widget a label sits on, or nothing when something blocks the way.
    static SceneObject* receiverAt(const UiTree& tree, Vec2 screenPoint);
    // Whether the object can take pointer events now: visible, not a button that is
    // switched off, and carrying an enabled PointerHandler.
    static bool canReceive(const SceneObject& object);

    // A widget key as the player holds it: on the keyboard, or for Return and Escape
    // on a gamepad too (A is Return; B and Start are Escape, back and pause).
    static bool keyHeld(const InputDevices& devices, Key key);
    static bool keyPressed(const InputDevices& devices, Key key);

    // Presses `widget` as its own key would, held while `key` is: the focus's Return.
    void pressWithKey(SceneObject& widget, Key key, Vec2 at);

private:
    struct Press {
        int pointerId = 0;
        Ref<SceneObject> receiver;  // empty: it went down on nothing, or on a blocker
        Vec2 position;
        Vec2 pressPosition;
        std::optional<Key> key;  // set for a widget's key
        bool dragged = false;
        bool onUi = false;  // it went down on a widget or on a panel that blocks
    };

    void mouse(const UiTree& tree, const InputDevices& devices);
    void touches(const UiTree& tree, const InputDevices& devices);
    void keys(const UiTree& tree, const InputDevices& devices);
    void releaseVanished(const UiTree& tree, const InputDevices& devices);
    bool keyInUse(Key key) const;
    // A mouse press on a latching widget: the first click latches it, the next lets go.
    bool latchClick(SceneObject* receiver, Vec2 at);
    void releaseLatch(Vec2 at);
    void cancelHidden();

    void down(int pointerId, SceneObject* receiver, Vec2 at, std::optional<Key> key = std::nullopt);
    void move(Press& press, Vec2 to);
    // Ends presses_[pressIndex]; `click` when it ends over the widget that took the down.
    void up(std::size_t pressIndex, Vec2 at, bool click);
    // Ends a pointer's press where it is released, with a click if that is over its widget.
    void release(const UiTree& tree, std::size_t pressIndex, Vec2 at);
    Press* find(int pointerId, const SceneObject* receiver = nullptr);
    std::size_t indexOf(const Press& press) const {
        return static_cast<std::size_t>(&press - presses_.data());
    }

    template <class F>
    void send(SceneObject& receiver, F&& call);
    // To every enabled handler of the object, active or not: the release of a widget that
    // was hidden while held.
    template <class F>
    void sendToHidden(SceneObject& receiver, F&& call);

    std::vector<Press> presses_;
    Ref<SceneObject> latched_;  // held down by a mouse click until the next one
};

}  // namespace greenlight::ui
