#include "engine/core/scene.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

namespace {

// Waits and schedules count down in float seconds; this absorbs the rounding of
// summing frame times, so that 2 s at 0.02 s a frame ends in frame 100, not 101.
constexpr float kWaitTolerance = 1e-5f;

std::string describe(const Component& c) {
    std::string_view type = c.typeName();
    return type.empty() ? std::string("component") : std::string(type);
}

void reportException(const Component& c, const char* what, std::exception_ptr error) {
    std::string message = describe(c) + "." + what + " failed: ";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message += e.what();
    } catch (...) {
        message += "unknown exception";
    }
    logError(message, &c.object());
}

// A hook that throws is reported and the frame goes on, as a player would want.
void callHook(Component& c, void (Component::*hook)(), const char* name) {
    try {
        (c.*hook)();
    } catch (...) {
        reportException(c, name, std::current_exception());
    }
}

}  // namespace

struct Scene::RoutineEntry {
    RoutineId id;
    Component* owner = nullptr;
    Routine::Handle handle;      // null once the routine ended
    std::int64_t waitFrame = 0;  // frame in which the current wait began
    std::uint64_t waitStep = 0;  // physics steps run when it began
    bool running = false;        // inside resume(): its frame must not be destroyed
    bool stopRequested = false;  // end it as soon as it suspends
};

struct Scene::ScheduleEntry {
    Component* owner = nullptr;
    const OperationInfo* operation = nullptr;  // owned by the registry, which outlives scenes
    float remaining = 0;                       // scaled seconds
    std::int64_t frame = 0;                    // scheduled in this frame, whose time does not count
    std::uint64_t sequence = 0;
    bool finished = false;  // ran or cancelled; removed at the end of the schedule phase
};

namespace {

// Across every scene, so that a scene built where a destroyed one lived starts afresh;
// scenes are built on a loading thread too.
std::atomic<std::uint64_t> lastVersion{0};

}  // namespace

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), version_(++lastVersion) {}

void Scene::changed() { version_ = ++lastVersion; }

// Closing hooks run while the objects still exist, so onDisable and onDestroy can still reach
// their neighbours. Routine frames go before that, while the components they work on are intact.
// Components already finished by destroyPhase() are skipped.
Scene::~Scene() {
    live_ = false;  // from here no routine starts and nothing new is awoken
    for (auto& r : routines_) endRoutine(*r);
    routines_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.destroyHookRan_) continue;
            if (c.enabledHookRan_) {
                c.enabledHookRan_ = false;
                callHook(c, &Component::onDisable, "onDisable");
            }
            c.destroyHookRan_ = true;
            if (c.awoken_) callHook(c, &Component::onDestroy, "onDestroy");
        }
    }
    schedules_.clear();
    for (auto& o : objects_) {
        // Every token turns false before the first object is freed, so a Ref read from a
        // component's destructor gives null rather than a pointer to a neighbour that may already
        // be gone.
        o->token_->alive = false;
        for (auto& c : o->components_) c->token_->alive = false;
    }
    objects_.clear();
    services_.clear();  // after the objects, whose components may still talk to them
}

// ---- objects ----

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    changed();
    SceneObject& o = *objects_.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

void Scene::destroy(SceneObject& object) {
    assert(&object.scene() == this);
    if (object.destroyPending_) return;
    markDestroyPending(object);
}

void Scene::destroy(Component& component) {
    assert(&component.scene() == this);
    if (component.destroyPending_ || component.destroyHookRan_) return;
    component.destroyPending_ = true;
    destroysPending_ = true;
}

// Marks the whole subtree, skipping children already marked. A child attached later is not covered
// here; finalizePendingComponents() picks it up.
void Scene::markDestroyPending(SceneObject& object) {
    object.destroyPending_ = true;
    destroysPending_ = true;
    for (Transform* child : object.transform().children())
        if (!child->object().destroyPending_) markDestroyPending(child->object());
}

SceneObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->compareTag(tag) && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->compareTag(tag) && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Unlike find(), this also returns inactive objects. Objects awaiting destruction match too, as
// they stay in objects_ until removePendingObjects().
SceneObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

// ---- activity ----

void Scene::componentBecameLive(Component& c) {
    if (!live_ || c.destroyHookRan_) return;
    if (!c.awoken_) {
        if (awakeHolds_ > 0) {
            if (std::find(heldComponents_.begin(), heldComponents_.end(), &c) == heldComponents_.end())
                heldComponents_.push_back(&c);
            return;
        }
        c.awoken_ = true;
        callHook(c, &Component::awake, "awake");
    }
    bool activeInHierarchy = c.object_->activeInHierarchy();
    bool enable = c.enabled_ && activeInHierarchy;
    if (enable && !c.enabledHookRan_) {
        c.enabledHookRan_ = true;
        if (!c.started_) startsDue_ = true;
        callHook(c, &Component::onEnable, "onEnable");
    } else if (!enable && c.enabledHookRan_) {
        c.enabledHookRan_ = false;
        callHook(c, &Component::onDisable, "onDisable");
    }
    // Disabling a component leaves its routines running; deactivating its object does not.
    if (!activeInHierarchy) stopRoutines(c);
}

void Scene::releaseAwakeHold() {
    if (--awakeHolds_ > 0) return;
    // Hooks run now may add components of their own; those are awoken at once.
    std::vector<Component*> held;
    held.swap(heldComponents_);
    std::stable_sort(held.begin(), held.end(), [](const Component* a, const Component* b) {
        return a->object_->sequence_ < b->object_->sequence_;
    });
    for (Component* c : held) componentBecameLive(*c);
}

void Scene::awakeAll() {
    if (live_) return;
    // Set before the loop, because componentBecameLive() does nothing until the scene is live.
    // Objects that awake() creates are appended and reached by the same loop; for components
    // already awoken the second visit repeats no hook.
    live_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) componentBecameLive(*o.components_[j]);
    }
}

// ---- frame phases ----

template <class F>
void Scene::forEachRunningComponent(HookList& list, bool ComponentType::*has, F&& hook) {
    if (list.walking) {
        // Run again from inside a hook: a list of its own, so that the outer walk's
        // list stays as it is.
        HookList inner;
        forEachRunningComponent(inner, has, hook);
        return;
    }
    if (list.version != version_) {
        list.components.clear();
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (!c->type_ || c->type_->*has)
                    list.components.push_back(c.get());  // else Component's own empty hook
        list.version = version_;
    }
    // Hooks may create objects and add components, which start in the next start phase,
    // so none of them would run in this walk anyway; nothing leaves before the destroy
    // phase, so every pointer stays good.
    list.walking = true;
    for (std::size_t i = 0; i < list.components.size(); ++i) {
        Component& c = *list.components[i];
        // enabledHookRan_ is true exactly while enabled and active in the hierarchy.
        if (c.started_ && c.enabledHookRan_ && !c.destroyPending_ && !c.object_->destroyPending_) hook(c);
    }
    list.walking = false;
}

void Scene::fixedPhase(float dt) {
    bool outermost = !Time::inFixedStep();
    if (outermost) Time::beginFixedStep();
    forEachRunningComponent(fixedUpdaters_, &ComponentType::fixedUpdates,
                            [](Component& c) { callHook(c, &Component::fixedUpdate, "fixedUpdate"); });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->fixedStep(dt);
    ++physicsSteps_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.running || e.handle.promise().wait != RoutineWait::PhysicsStep) continue;
        if (e.waitStep >= physicsSteps_ || e.owner->destroyPending_ || e.owner->object_->destroyPending_)
            continue;
        resumeRoutine(e);
    }
    if (outermost) Time::endFixedStep();
    dropEndedRoutines();
}

void Scene::startPhase() {
    // Only a component enabled since the last pass can be due: the pass starts all of
    // them but those enabled during it, which set the flag again.
    if (!startsDue_) return;
    startsDue_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.started_ || !c.enabledHookRan_ || c.destroyPending_ || o.destroyPending_) continue;
            c.started_ = true;
            callHook(c, &Component::start, "start");
        }
    }
}

void Scene::updatePhase() {
    forEachRunningComponent(updaters_, &ComponentType::updates,
                            [](Component& c) { callHook(c, &Component::update, "update"); });
}

void Scene::lateUpdatePhase() {
    forEachRunningComponent(lateUpdaters_, &ComponentType::lateUpdates,
                            [](Component& c) { callHook(c, &Component::lateUpdate, "lateUpdate"); });
}

void Scene::frameRoutinePhase() {
    std::int64_t frame = Time::frameCount();
    float dt = Time::deltaTime();
    // Routines started or resumed during this loop began their wait in this frame and
    // are left for the next one.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.running || e.waitFrame >= frame) continue;
        if (e.owner->destroyPending_ || e.owner->object_->destroyPending_) continue;
        auto& promise = e.handle.promise();
        switch (promise.wait) {
            case RoutineWait::PhysicsStep:
                continue;
            case RoutineWait::Seconds:
                promise.remaining -= dt;
                if (promise.remaining > kWaitTolerance) continue;
                break;
            case RoutineWait::Frame:
            case RoutineWait::None:
                break;
        }
        resumeRoutine(e);
    }
    dropEndedRoutines();
}

void Scene::schedulePhase() {
    std::int64_t frame = Time::frameCount();
    float dt = Time::deltaTime();
    // Operations scheduled by the ones run here wait at least until the next frame.
    std::size_t count = schedules_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScheduleEntry& e = schedules_[i];
        if (e.finished || e.owner->destroyPending_ || e.owner->object_->destroyPending_) continue;
        // Storing the frame also keeps a second call in the same frame from deducting the time
        // twice. An operation scheduled with delay 0 before this phase has nothing left to wait
        // for and runs in the same frame.
        if (e.frame != frame) {
            e.remaining -= dt;
            e.frame = frame;
        }
        if (e.remaining > kWaitTolerance) continue;
        // Marked before the call, so inside the operation isScheduled() no longer counts this
        // entry, and the operation can schedule itself afresh. Erasing waits until after the loop,
        // which keeps the indices valid.
        e.finished = true;
        // Copies: the operation may schedule more and move the entries.
        Component& owner = *e.owner;
        const OperationInfo& op = *e.operation;
        try {
            op.invoke(owner, std::monostate{});
        } catch (...) {
            reportException(owner, op.name.c_str(), std::current_exception());
        }
    }
    std::erase_if(schedules_, [](const ScheduleEntry& e) { return e.finished; });
}

void Scene::destroyPhase() {
    if (!destroysPending_) return;
    // onDisable/onDestroy may destroy more; repeat until a pass finds nothing new.
    while (finalizePendingComponents()) {
    }
    for (auto& r : routines_)
        if (r->owner->destroyHookRan_) endRoutine(*r);
    dropEndedRoutines();
    std::erase_if(schedules_, [](const ScheduleEntry& e) { return e.owner->destroyHookRan_; });
    removePendingObjects();
    destroysPending_ = false;
    ++removals_;
    changed();
}

// Runs one pass of closing hooks and tells whether any component was finished. Since
// destroyHookRan_ stays set, a component is handled in one pass only, and the caller's loop ends
// once hooks stop destroying more.
bool Scene::finalizePendingComponents() {
    // Children added under a doomed object after it was destroyed go with it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        if (!o.destroyPending_) continue;
        for (Transform* child : o.transform().children())
            if (!child->object().destroyPending_) markDestroyPending(child->object());
    }
    bool ranAny = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.destroyHookRan_ || !(o.destroyPending_ || c.destroyPending_)) continue;
            ranAny = true;
            if (c.enabledHookRan_) {
                c.enabledHookRan_ = false;
                callHook(c, &Component::onDisable, "onDisable");
            }
            c.destroyHookRan_ = true;
            // A component that was never awoken gets no onDestroy(), so the hook can rely on
            // awake() having been called.
            if (c.awoken_) callHook(c, &Component::onDestroy, "onDestroy");
        }
    }
    return ranAny;
}

void Scene::removePendingObjects() {
    for (auto& o : objects_) {
        if (o->destroyPending_) {
            o->token_->alive = false;
            for (auto& c : o->components_) c->token_->alive = false;
            Transform* parent = o->transform().parent();
            if (parent && !parent->object().destroyPending_) std::erase(parent->children_, &o->transform());
        } else {
            for (auto& c : o->components_)
                if (c->destroyHookRan_) c->token_->alive = false;
            std::erase_if(o->components_,
                          [](const std::unique_ptr<Component>& c) { return c->destroyHookRan_; });
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
}

// ---- routines ----

RoutineId Scene::startRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (!live_ || !owner.awoken_ || owner.destroyHookRan_ || !owner.object_->activeInHierarchy()) {
        handle.destroy();
        logWarning("cannot start a routine on " + describe(owner) + ": its object is not active",
                   &owner.object());
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = RoutineId{++lastRoutineId_};
    entry->owner = &owner;
    entry->handle = handle;
    RoutineEntry& e = *entry;  // stays put while routines_ grows
    routines_.push_back(std::move(entry));
    resumeRoutine(e);
    return e.id;
}

void Scene::resumeRoutine(RoutineEntry& e) {
    auto& promise = e.handle.promise();
    // Clears the previous wait, so that a suspension which sets none is treated as a wait for the
    // next frame.
    promise.wait = RoutineWait::None;
    e.running = true;
    e.handle.resume();
    e.running = false;
    // A finished coroutine stays suspended at its final point, so its stored error can still be
    // read here, and its frame must be destroyed explicitly.
    if (e.handle.done()) {
        if (promise.error) reportException(*e.owner, "routine", promise.error);
        endRoutine(e);
        return;
    }
    if (e.stopRequested) {
        endRoutine(e);
        return;
    }
    e.waitFrame = Time::frameCount();
    e.waitStep = physicsSteps_;
}

// Destroying a coroutine that is not suspended is undefined behaviour, hence the deferred stop.
// Only the handle is cleared and the entry stays in routines_, so callers may use this while
// looping over the list.
void Scene::endRoutine(RoutineEntry& e) {
    if (e.running) {
        e.stopRequested = true;  // the routine stopped itself or its object; end it at its next wait
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void Scene::dropEndedRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

void Scene::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id && r->handle) endRoutine(*r);
}

void Scene::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->handle) endRoutine(*r);
}

// ---- scheduled operations ----

void Scene::schedule(Component& owner, std::string_view operation, float delay) {
    // The type is looked up by the owner's concrete class and cached once found; an unregistered
    // class is searched for again on the next call.
    if (!owner.type_) owner.type_ = ComponentRegistry::global().find(std::type_index(typeid(owner)));
    const OperationInfo* op = nullptr;
    if (owner.type_) {
        // findOperation() would return the first operation of that name whatever its argument.
        // Here only those without an argument count, because schedulePhase() has no value to pass;
        // of several matches the last is taken.
        for (const OperationInfo& candidate : owner.type_->operations)
            if (candidate.name == operation && candidate.argument == ArgumentKind::None) op = &candidate;
    }
    if (!op) {
        std::string message = "cannot schedule '" + std::string(operation) + "': ";
        message += owner.type_ ? describe(owner) + " has no operation of that name without an argument"
                               : std::string("the component's type is not registered");
        logError(message, &owner.object());
        return;
    }
    if (owner.destroyHookRan_) return;
    schedules_.push_back({&owner, op, delay, Time::frameCount(), ++lastScheduleSequence_, false});
}

// An empty name cancels all of the owner's operations. Entries are only marked, because an
// operation running in schedulePhase() may call this while that loop is indexing the list.
void Scene::cancelSchedule(const Component& owner, std::string_view operation) {
    for (ScheduleEntry& e : schedules_)
        if (e.owner == &owner && (operation.empty() || e.operation->name == operation)) e.finished = true;
}

bool Scene::isScheduled(const Component& owner, std::string_view operation) const {
    for (const ScheduleEntry& e : schedules_)
        if (!e.finished && e.owner == &owner && (operation.empty() || e.operation->name == operation))
            return true;
    return false;
}

}  // namespace greenlight
