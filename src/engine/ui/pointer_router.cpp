#include "engine/ui/pointer_router.hpp"

#include "engine/input/input_devices.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tree.hpp"

namespace greenlight::ui {
namespace {

bool hasHandler(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// A disabled Button does not count as switched off, so other handlers on the same object can still
// be pressed.
bool switchedOffButton(const SceneObject& object) {
    const Button* b = object.getComponent<Button>();
    return b && b->enabled() && !b->interactable;
}

// The keys that press a widget: its button's and its bindings', each once.
std::array<std::optional<Key>, 2> widgetKeys(const UiNode& n) {
    std::array<std::optional<Key>, 2> keys;
    if (n.button && n.button->enabled()) keys[0] = n.button->key.key;
    if (n.bindings && n.bindings->enabled()) keys[1] = n.bindings->key.key;
    if (keys[0] == keys[1]) keys[1].reset();
    return keys;
}

bool latches(const SceneObject& object) {
    const auto* e = object.getComponent<EventBindings>();
    return e && e->enabled() && e->mouseLatch;
}

}  // namespace

SceneObject* PointerRouter::receiverAt(const UiTree& tree, Vec2 screenPoint) {
    const UiNode* hit = tree.hit(screenPoint);
    if (!hit) return nullptr;
    SceneObject* object = hit->object;
    // A switched-off button swallows the press; it is not passed on to a pressable ancestor.
    if (hasHandler(*object)) return switchedOffButton(*object) ? nullptr : object;
    // An image that nothing presses blocks (a lock over a level button); a label lets
    // the press through to the widget it sits on.
    if (hit->image && hit->image->enabled() && hit->image->raycastTarget) return nullptr;
    // The climb ends at the nearest ancestor with a handler, even when that one is a switched-off
    // button. Images on the ancestors are not tested for blocking.
    for (const UiNode* n = tree.parentOf(*hit); n; n = tree.parentOf(*n))
        if (hasHandler(*n->object)) return switchedOffButton(*n->object) ? nullptr : n->object;
    return nullptr;
}

bool PointerRouter::canReceive(const SceneObject& object) {
    return object.activeInHierarchy() && !switchedOffButton(object) && hasHandler(object);
}

bool PointerRouter::keyHeld(const InputDevices& devices, Key key) {
    if (devices.held(key)) return true;
    if (key == Key::Return) return devices.held(GamepadButton::South);
    if (key == Key::Escape) return devices.held(GamepadButton::East) || devices.held(GamepadButton::Start);
    return false;
}

bool PointerRouter::keyPressed(const InputDevices& devices, Key key) {
    if (devices.pressed(key)) return true;
    if (key == Key::Return) return devices.pressed(GamepadButton::South);
    if (key == Key::Escape)
        return devices.pressed(GamepadButton::East) || devices.pressed(GamepadButton::Start);
    return false;
}

void PointerRouter::pressWithKey(SceneObject& widget, Key key, Vec2 at) {
    if (keyInUse(key)) return;
    down(keyPointerId(key), &widget, at, key);
}

bool PointerRouter::keyInUse(Key key) const {
    for (const Press& p : presses_)
        if (p.key == key) return true;
    return false;
}

bool PointerRouter::isHeld(const SceneObject& object) const {
    if (latched_.get() == &object) return true;
    for (const Press& p : presses_)
        if (p.receiver.get() == &object) return true;
    return false;
}

template <class F>
void PointerRouter::send(SceneObject& receiver, F&& call) {
    if (!canReceive(receiver)) return;
    // Gathered first: a handler may add components to the object it sits on.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : receiver.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    // Checked again before each call, since an earlier handler may have disabled a later one or
    // switched the whole widget off.
    for (const Ref<Component>& h : handlers) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled() && canReceive(receiver)) call(*dynamic_cast<PointerHandler*>(c));
    }
}

template <class F>
void PointerRouter::sendToHidden(SceneObject& receiver, F&& call) {
    std::vector<Ref<Component>> handlers;
    for (const auto& c : receiver.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled()) handlers.emplace_back(c.get());
    for (const Ref<Component>& h : handlers)
        if (Component* c = h.get(); c && c->enabled()) call(*dynamic_cast<PointerHandler*>(c));
}

// Keys pass the receiver because one key can press several widgets, each with its own press under
// the same pointer id. Mouse and touch look up by id alone.
PointerRouter::Press* PointerRouter::find(int pointerId, const SceneObject* receiver) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId && (!receiver || p.receiver.get() == receiver)) return &p;
    return nullptr;
}

void PointerRouter::down(int pointerId, SceneObject* receiver, Vec2 at, std::optional<Key> key) {
    // Recorded before the handlers run, so isHeld() is already true inside onPointerDown. A press
    // on nothing is kept too, so the pointer stays known until it is released.
    presses_.push_back({pointerId, receiver, at, at, key, false});
    if (!receiver) return;
    PointerEvent e{pointerId, at, {0, 0}, at};
    send(*receiver, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void PointerRouter::move(Press& press, Vec2 to) {
    if (to == press.position) return;
    PointerEvent e{press.pointerId, to, to - press.position, press.pressPosition};
    // The position advances even while the widget cannot hear the drag. If it moves from x = 100
    // to 110 unheard and then to 115, the next delta is 5, not 15.
    press.position = to;
    SceneObject* receiver = press.receiver.get();
    if (!receiver || !canReceive(*receiver)) return;
    // Set only when the widget could receive the move, so up() sends onEndDrag just to those
    // presses.
    press.dragged = true;
    send(*receiver, [&](PointerHandler& h) { h.onDrag(e); });
}

void PointerRouter::up(std::size_t pressIndex, Vec2 at, bool click) {
    // Gone before the calls, so that a handler already sees the widget as released.
    Press p = presses_[pressIndex];
    presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(pressIndex));
    SceneObject* receiver = p.receiver.get();
    if (!receiver) return;
    if (latched_.get() == receiver) latched_ = {};  // a finger or key let go of it too
    PointerEvent e{p.pointerId, at, at - p.position, p.pressPosition};
    send(*receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
    if (click) send(*receiver, [&](PointerHandler& h) { h.onPointerClick(e); });
    if (p.dragged) send(*receiver, [&](PointerHandler& h) { h.onEndDrag(e); });
}

void PointerRouter::release(const UiTree& tree, std::size_t pressIndex, Vec2 at) {
    SceneObject* receiver = presses_[pressIndex].receiver.get();
    // The hit test is repeated at the release point, so a widget that has been covered or switched
    // off since the down gets no click.
    up(pressIndex, at, receiver && receiverAt(tree, at) == receiver);
}

void PointerRouter::cancelHidden() {
    if (SceneObject* held = latched_.get(); held && !held->activeInHierarchy()) {
        latched_ = {};
        PointerEvent e{kMousePointerId, {}, {0, 0}, {}};
        sendToHidden(*held, [&](PointerHandler& h) { h.onPointerUp(e); });
    }
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        SceneObject* receiver = presses_[i].receiver.get();
        if (!receiver || receiver->activeInHierarchy()) continue;
        // The press stays, on nothing, until its pointer lifts; a handler may press anew.
        presses_[i].receiver = {};
        const Press p = presses_[i];
        PointerEvent e{p.pointerId, p.position, {0, 0}, p.pressPosition};
        sendToHidden(*receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
        if (p.dragged) sendToHidden(*receiver, [&](PointerHandler& h) { h.onEndDrag(e); });
    }
}

void PointerRouter::dispatch(const UiTree& tree, InputDevices& devices) {
    cancelHidden();
    mouse(tree, devices);
    touches(tree, devices);
    keys(tree, devices);
    releaseVanished(tree, devices);
    const Press* mousePress = find(kMousePointerId);
    devices.setMouseLeftOnWidget(mousePress && mousePress->onUi);
}

bool PointerRouter::latchClick(SceneObject* receiver, Vec2 at) {
    if (!receiver || !latches(*receiver)) return false;
    const bool letGo = latched_.get() == receiver;
    releaseLatch(at);
    if (letGo) return true;
    down(kMousePointerId, receiver, at);
    // Held from here by the latch, not by the button.
    presses_.pop_back();
    latched_ = receiver;
    return true;
}

void PointerRouter::releaseLatch(Vec2 at) {
    SceneObject* held = latched_.get();
    latched_ = {};
    if (!held) return;
    PointerEvent e{kMousePointerId, at, {0, 0}, at};
    send(*held, [&](PointerHandler& h) { h.onPointerUp(e); });
}

void PointerRouter::mouse(const UiTree& tree, const InputDevices& devices) {
    const Vec2 at = devices.mousePosition();
    Press* held = find(kMousePointerId);
    if (held && devices.released(MouseButton::Left)) {
        release(tree, indexOf(*held), at);
        held = nullptr;
    }
    if (!held && devices.pressed(MouseButton::Left)) {
        SceneObject* receiver = receiverAt(tree, at);
        const bool onUi = tree.hit(at) != nullptr;
        if (latchClick(receiver, at)) {
            // The button's own press is the UI's until it comes up; it does nothing more.
            presses_.push_back({kMousePointerId, {}, at, at, std::nullopt, false, true});
            if (!devices.held(MouseButton::Left)) presses_.pop_back();
            return;
        }
        down(kMousePointerId, receiver, at);
        presses_.back().onUi = onUi;
        // Down and up within one frame: a click.
        if (!devices.held(MouseButton::Left)) release(tree, presses_.size() - 1, at);
        return;
    }
    if (held && devices.held(MouseButton::Left)) move(*held, at);
}

void PointerRouter::touches(const UiTree& tree, const InputDevices& devices) {
    for (const Touch& t : devices.touches()) {
        Press* p = find(t.id);
        if (t.beganThisFrame) {
            // A platform that reuses a finger's id within a frame ended the old finger first.
            if (p) release(tree, indexOf(*p), p->position);
            // The down goes where the finger landed and the move below catches up. A finger that
            // landed at x = 10 and is now at 14 gives a down at 10, then a drag of 4.
            down(t.id, receiverAt(tree, t.startPosition), t.startPosition);
            p = &presses_.back();
        }
        if (!p) continue;  // a finger from before this scene
        move(*p, t.position);
        if (t.phase == TouchPhase::Ended) release(tree, indexOf(*p), t.position);
    }
}

// A widget's key acts as a finger on the widget's centre would: it reaches the widget
// only where nothing covers it (the pause button under an open panel hears no Escape),
// and its release clicks only while that still holds. A key presses one widget at a
// time. A widget that acts while held (a pedal, not a button) takes a key already held
// when it appears, so Up held through a level's load drives the car as soon as the
// level starts.
void PointerRouter::keys(const UiTree& tree, const InputDevices& devices) {
    for (const UiNode& n : tree.nodes()) {
        for (const std::optional<Key>& key : widgetKeys(n)) {
            if (!key) continue;
            const int id = keyPointerId(*key);
            Press* p = find(id, n.object);
            const Vec2 centre = n.screenCentre();
            const bool reachable = n.visible && receiverAt(tree, centre) == n.object;
            if (p) {
                if (!keyHeld(devices, *key)) up(indexOf(*p), centre, reachable);
                continue;
            }
            const bool starts = keyPressed(devices, *key) || (keyHeld(devices, *key) && !n.button);
            if (!starts || !reachable || keyInUse(*key)) continue;
            down(id, n.object, centre, key);
            if (!keyHeld(devices, *key)) up(presses_.size() - 1, centre, true);
        }
    }
}

void PointerRouter::releaseVanished(const UiTree& tree, const InputDevices& devices) {
    for (std::size_t i = presses_.size(); i-- > 0;) {
        const Press& p = presses_[i];
        if (p.key) {
            // The focus's press: a click if the widget is still there to take it.
            if (!keyHeld(devices, *p.key)) release(tree, i, p.position);
            continue;
        }
        const bool gone =
            p.pointerId == kMousePointerId ? !devices.held(MouseButton::Left) : !devices.touch(p.pointerId);
        if (gone) up(i, p.position, false);
    }
}

}  // namespace greenlight::ui
