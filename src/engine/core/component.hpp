#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace greenlight {

class Scene;
class SceneObject;
class Transform;
struct ComponentType;

// A solid contact, as the contact hooks see it. Pointers are valid during the call only.
struct Collision {
    SceneObject* other = nullptr;  // the object whose collider was touched
    class Component* otherCollider = nullptr;
    class Component* otherBody = nullptr;  // the other rigid body, if it has one
    Vec3 point;                            // a contact point, world space
    Vec3 normal;                           // pointing from the other collider to this one
    Vec3 relativeVelocity;
};

// Base of every behaviour attached to a scene object. All hooks are optional; the
// engine calls them in the frame order of the main loop:
//   awake        once, when the component is created (scene load or instantiate)
//   onEnable     each time it becomes enabled and its object active in the hierarchy
//   onDisable    each time that stops being true, and before destruction
//   start        once, before its first fixedUpdate or update
//   fixedUpdate  once per physics step, before the physics world steps
//   update       once per frame; lateUpdate after every update and routine of the frame
//   onDestroy    once, when it or its object is destroyed (also on scene unload)
// Contact hooks run after each physics step, only while the component is active and
// enabled.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroyed, to be removed at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // The reflected type, or null for a type that was never registered.
    const ComponentType* type() const { return type_; }
    std::string_view typeName() const;

    template <class T>
    T* getComponent() const;  // on the same object; defined in object.hpp

    // Staged routines run on this component; see routine.hpp.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Runs the reflected operation `operation` (no argument) after `delay` scaled
    // seconds, counted from the frame after this one; a delay of 0 runs in this frame's
    // schedule phase if that is still to come. It runs whether or not the component is
    // enabled and active, and is dropped with the component. An unknown name is logged
    // as an error at the call.
    void schedule(std::string_view operation, float delay);
    void cancelSchedule(std::string_view operation);  // empty name: all of them
    bool isScheduled(std::string_view operation) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onTriggerStay(Component& /*otherCollider*/) {}
    virtual void onTriggerExit(Component& /*otherCollider*/) {}
    // Screen-space overlap reports, for widgets that carry a 2D trigger.
    virtual void onTriggerEnter2D(Component& /*otherTrigger*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend std::shared_ptr<const LifeToken> lifeToken(const Component&);

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // onEnable ran and onDisable is owed
    bool destroyPending_ = false;
    bool destroyHookRan_ = false;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

inline std::shared_ptr<const LifeToken> lifeToken(const Component& c) { return c.token_; }

}  // namespace greenlight
