/*
 * Moves a focus between on-screen buttons from the arrow keys, the d-pad or the left stick, and
 * presses the focused one. Each update lists the buttons that can be pressed now, reads at most
 * one direction, and finds the focused node again by its object, because the list is rebuilt every
 * frame. The centres given to nextInDirection keep the list's order, so the index it returns picks
 * a button straight from that list. The stick's state is carried from frame to frame so that one
 * push makes one move.
 */
#include "engine/ui/focus_navigation.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/input/input_devices.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_tree.hpp"

namespace greenlight::ui {
namespace {

// Two thresholds keep a wavering stick from repeating: pushed to 0.7 it moves once, at 0.5 it
// still counts as out, and only at 0.3 or less is it ready for another push.
constexpr float kStickPush = 0.6f;     // how far the stick goes for a move
constexpr float kStickRelease = 0.3f;  // and comes back before the next

// Screen coordinates grow downwards, so Up is negative y.
Vec2 directionVector(Direction d) {
    switch (d) {
        case Direction::Up:
            return {0, -1};
        case Direction::Down:
            return {0, 1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
    }
    return {};
}

// An empty optional equals no key, so a widget without a key is not an arrow widget.
bool isArrow(const std::optional<Key>& key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

// Lists the buttons a player could press now into `buttons`; true when a widget the
// arrow keys hold (the pedals) is among what a pointer could reach. Only widgets that
// would count are hit-tested: that test looks through every node.
bool listReachable(const UiTree& tree, std::vector<const UiNode*>& buttons) {
    buttons.clear();
    bool driving = false;
    for (const UiNode& n : tree.nodes()) {
        if (!n.visible) continue;
        const bool pressable = n.button && n.button->pressable();
        const bool pedal = (n.bindings && n.bindings->enabled() && isArrow(n.bindings->key.key)) ||
                           (n.button && isArrow(n.button->key.key));
        // The hit test is made at the widget's centre and must give back its own object: a widget
        // covered there is left out, so pedals under a panel do not count as driving.
        if ((!pressable && !pedal) || PointerRouter::receiverAt(tree, n.screenCentre()) != n.object) continue;
        if (pressable) buttons.push_back(&n);
        driving = driving || pedal;
    }
    return driving;
}

// The marked first focus, else the first button of the topmost canvas in drawing order.
const UiNode* firstFocus(const UiTree& tree, const std::vector<const UiNode*>& buttons) {
    for (const UiNode* n : buttons)
        if (n->button->firstFocus) return n;
    const UiNode* first = nullptr;
    int topCanvas = -1;
    // Buttons are compared by the tree index of their root. The strict comparison keeps the first
    // button of a canvas: with roots 0, 7, 7 the second button wins. An empty list gives null.
    for (const UiNode* n : buttons) {
        const UiNode* root = n;
        while (tree.parentOf(*root)) root = tree.parentOf(*root);
        const int canvas = tree.indexOf(*root);
        if (canvas > topCanvas) {
            topCanvas = canvas;
            first = n;
        }
    }
    return first;
}

// One direction a frame: keys go before the d-pad, and with Up and Right pressed together Up wins.
std::optional<Direction> pressedDirection(const InputDevices& d) {
    if (d.pressed(Key::Up)) return Direction::Up;
    if (d.pressed(Key::Down)) return Direction::Down;
    if (d.pressed(Key::Left)) return Direction::Left;
    if (d.pressed(Key::Right)) return Direction::Right;
    if (d.pressed(GamepadButton::DpadUp)) return Direction::Up;
    if (d.pressed(GamepadButton::DpadDown)) return Direction::Down;
    if (d.pressed(GamepadButton::DpadLeft)) return Direction::Left;
    if (d.pressed(GamepadButton::DpadRight)) return Direction::Right;
    return std::nullopt;
}

bool pointerUsed(const InputDevices& d) {
    if (d.pressed(MouseButton::Left)) return true;
    for (const Touch& t : d.touches())
        if (t.beganThisFrame) return true;
    return false;
}

}  // namespace

int nextInDirection(Vec2 from, Direction direction, std::span<const Vec2> candidates) {
    const Vec2 along = directionVector(direction);
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 offset = candidates[i] - from;
        const float ahead = offset.x * along.x + offset.y * along.y;
        // Anything level with or behind the start is skipped, which also drops the start itself,
        // so the caller may leave the current button among the candidates.
        if (ahead <= 0.5f) continue;
        const float sideways = std::fabs(offset.x * along.y - offset.y * along.x);
        // Going right from (0, 0), a centre at (100, 0) scores 100 and one at (40, 40) scores 40 +
        // 2 * 40 = 120, so the farther but straight one wins. On a tie the earlier candidate
        // stays.
        const float score = ahead + 2 * sideways;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::update(const UiTree& tree, const InputDevices& devices, PointerRouter& router) {
    // Comes before the move is read: a key pressed in the same frame as a click turns navigation
    // on again, starting from the first focus.
    if (pointerUsed(devices)) {
        navigating_ = false;
        focus_ = {};
    }
    const bool driving = listReachable(tree, buttons_);
    // The stick, one move a push.
    const float x = devices.axis(GamepadAxis::LeftX), y = devices.axis(GamepadAxis::LeftY);
    const float reach = std::max(std::fabs(x), std::fabs(y));
    std::optional<Direction> move = pressedDirection(devices);
    if (!move && !stickOut_ && reach > kStickPush)
        move = std::fabs(x) > std::fabs(y) ? (x > 0 ? Direction::Right : Direction::Left)
                                           : (y > 0 ? Direction::Up : Direction::Down);
    // Updated before the driving return, so a stick already held while driving does not turn into
    // a move when a panel opens.
    stickOut_ = reach > (stickOut_ ? kStickRelease : kStickPush);
    // navigating_ is left as it was, so the ring can come back without a new move once the pedals
    // are covered.
    if (driving) {
        focus_ = {};
        return;
    }
    if (move) navigating_ = true;
    if (!navigating_) {
        focus_ = {};
        return;
    }
    const UiNode* current = nullptr;
    for (const UiNode* n : buttons_)
        if (n->object == focus_.get()) current = n;
    if (!current) {
        // The first move, or the focused button went away with its panel.
        current = firstFocus(tree, buttons_);
        // The move is used up by showing the ring; the next one leaves this button.
        move.reset();
    }
    if (current && move) {
        std::vector<Vec2> centres;
        for (const UiNode* n : buttons_) centres.push_back(n->screenCentre());
        const int next = nextInDirection(current->screenCentre(), *move, centres);
        if (next >= 0) current = buttons_[static_cast<std::size_t>(next)];
    }
    focus_ = current ? Ref<SceneObject>(*current->object) : Ref<SceneObject>();
    // Checked after the move, so a press in the same frame goes to the newly focused button.
    if (current && PointerRouter::keyPressed(devices, Key::Return))
        router.pressWithKey(*current->object, Key::Return, current->screenCentre());
}

}  // namespace greenlight::ui
