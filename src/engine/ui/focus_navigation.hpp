#pragma once

// Walking the menus without a pointer. The arrow keys, or a gamepad's d-pad and left
// stick, move a focus ring between the buttons a player could press now (shown,
// switched on, not covered); Return or the gamepad's A presses the one in focus. The
// first move puts the ring on the button marked `firstFocus` (RESUME, PLAY), or on the
// first one of the topmost panel. A finger or the mouse takes the ring away again.
//
// While widgets that the arrow keys hold are on screen (the driving pedals), the arrows
// and the stick drive, and nothing is focused: only a panel over the pedals (pause, game
// over) brings the ring back.

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {
class InputDevices;
}

namespace greenlight::ui {

class PointerRouter;
class UiTree;
struct UiNode;

enum class Direction { Up, Down, Left, Right };

// Where the focus moves from a widget centred at `from`: the index of the candidate
// centre that lies nearest that way, sideways distance counting twice; -1 when none.
int nextInDirection(Vec2 from, Direction direction, std::span<const Vec2> candidates);

class FocusNavigator final : public SceneService {
public:
    explicit FocusNavigator(Scene&) {}

    // One frame, before the pointers are routed: moves, keeps or drops the focus, and
    // has the router press the focused widget when Return or A goes down.
    void update(const UiTree& tree, const InputDevices& devices, PointerRouter& router);

    // The widget in focus, if any.
    SceneObject* focused() const { return focus_.get(); }

private:
    Ref<SceneObject> focus_;
    std::vector<const UiNode*> buttons_;  // the frame's pressable buttons, kept for its capacity
    bool navigating_ = false;             // the last input was a key or the gamepad
    bool stickOut_ = false;               // the stick is past its threshold (one move per push)
};

}  // namespace greenlight::ui
