#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace greenlight {

class Prefab;
struct ComponentType;

// Something the scene owns besides its objects that takes part in the physics step
// (the physics world is one). Created on first use through Scene::service<S>(), which
// needs a constructor S(Scene&); destroyed with the scene, after its objects.
class SceneService {
public:
    virtual ~SceneService() = default;
    // Runs in every physics step after the components' fixedUpdate hooks. The physics
    // world steps here and then dispatches its contact hooks.
    virtual void fixedStep(float /*dt*/) {}
};

// Owns the scene objects of one loaded scene, their routines and scheduled operations,
// and runs the frame phases over them.
class Scene {
public:
    explicit Scene(std::string name = "untitled", int buildIndex = -1);
    ~Scene();  // every component gets onDisable (if owed) and onDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A scene is live once awakeAll() ran; objects and components added to a live
    // scene are awoken (and enabled) at once.
    bool live() const { return live_; }

    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (the destroy phase). Destroying an object
    // destroys its descendants.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    // A copy of a template or of a live object, placed at a world pose under a parent.
    // The copy is built under an AwakeHold, so every awake sees the complete copy.
    SceneObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             Transform* parent = nullptr);

    // Every object in creation order, including inactive ones and those pending destroy.
    std::span<const std::unique_ptr<SceneObject>> objects() const { return objects_; }
    // First object active in the hierarchy with this name / tag.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Any object, active or not, by name (tools and tests).
    SceneObject* findAny(std::string_view name) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

    template <class S>
    S& service();
    template <class S>
    S* findService() const;

    // ---- the frame phases, in the order the engine runs them ----
    void awakeAll();            // after building a scene: awake + onEnable, object order
    void fixedPhase(float dt);  // fixedUpdate → services → routines waiting for a step
    void startPhase();          // start of components not yet started
    void updatePhase();
    void frameRoutinePhase();  // routines waiting for a frame or for seconds
    void schedulePhase();      // scheduled operations that are due
    void lateUpdatePhase();
    void destroyPhase();  // deferred destroys
    // Destroy phases that removed something, so far: a cache of object or component
    // pointers made at one count is good while the count stays.
    std::uint64_t removals() const { return removals_; }
    // Changes whenever an object or a component is added or a destroy phase removes
    // something, and no two scenes ever share one: components found at one version are
    // all there are (some since pending destroy) while the version stays.
    std::uint64_t version() const { return version_; }

    // Bookkeeping behind Component's routine and schedule calls.
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    void schedule(Component& owner, std::string_view operation, float delay);
    void cancelSchedule(const Component& owner, std::string_view operation);
    bool isScheduled(const Component& owner, std::string_view operation) const;

    // Called by SceneObject/Component when activity changes: awakes a component added
    // to a live scene and runs onEnable/onDisable when its effective state changed.
    void componentBecameLive(Component& component);

    // While any hold is alive, components added to this live scene wait; when the last
    // hold ends they get awake then onEnable, in object order, as a loaded scene's do.
    class AwakeHold {
    public:
        explicit AwakeHold(Scene& scene) : scene_(&scene) { ++scene.awakeHolds_; }
        AwakeHold(AwakeHold&& o) noexcept : scene_(std::exchange(o.scene_, nullptr)) {}
        AwakeHold(const AwakeHold&) = delete;
        AwakeHold& operator=(const AwakeHold&) = delete;
        AwakeHold& operator=(AwakeHold&&) = delete;
        ~AwakeHold() {
            if (scene_) scene_->releaseAwakeHold();
        }

    private:
        Scene* scene_;
    };
    [[nodiscard]] AwakeHold holdAwake() { return AwakeHold(*this); }

private:
    friend class SceneObject;
    struct RoutineEntry;
    struct ScheduleEntry;
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<SceneService> service;
    };

    void changed();
    void releaseAwakeHold();
    void resumeRoutine(RoutineEntry& entry);
    void endRoutine(RoutineEntry& entry);
    void dropEndedRoutines();
    void markDestroyPending(SceneObject& object);
    bool finalizePendingComponents();
    void removePendingObjects();
    // The components whose type has a phase's hook, in scene order, as of a version:
    // a busy level has thousands of components and a few hundred with any hook.
    struct HookList {
        std::uint64_t version = 0;
        std::vector<Component*> components;
        bool walking = false;  // a hook may run the phase again, from inside it
    };
    template <class F>
    void forEachRunningComponent(HookList& list, bool ComponentType::*has, F&& hook);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<ScheduleEntry> schedules_;
    std::vector<ServiceEntry> services_;
    std::uint64_t lastRoutineId_ = 0;
    std::uint64_t lastScheduleSequence_ = 0;
    std::uint64_t lastObjectSequence_ = 0;
    std::uint64_t physicsSteps_ = 0;  // steps run; routines waiting for a step compare it
    int awakeHolds_ = 0;
    std::vector<Component*> heldComponents_;  // added under an AwakeHold, not yet awoken
    bool destroysPending_ = false;
    bool startsDue_ = false;  // a component not yet started was enabled since the last start phase
    std::uint64_t removals_ = 0;
    std::uint64_t version_;
    HookList fixedUpdaters_, updaters_, lateUpdaters_;
};

template <class T>
T* Scene::findComponent(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->getComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->getComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class S>
S* Scene::findService() const {
    for (auto& e : services_)
        if (e.type == typeid(S)) return static_cast<S*>(e.service.get());
    return nullptr;
}

template <class S>
S& Scene::service() {
    if (S* s = findService<S>()) return *s;
    services_.push_back({typeid(S), std::make_unique<S>(*this)});
    return static_cast<S&>(*services_.back().service);
}

}  // namespace greenlight
