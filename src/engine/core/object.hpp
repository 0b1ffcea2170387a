#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_cast.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

// Layers as numbers; scenes may name them.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;  // ray casts never see these colliders
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
// -1 for an unknown name. Names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI".
int fromName(std::string_view name);
}  // namespace layers

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. World values
// are derived through the parents; the world position, rotation and scale are kept from
// the last read until something on the way to the root changes (worked out again the
// same way, so the same value, to the last bit): most objects of a scene never move, and
// physics and layout ask where they are every step.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) { changed(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *object_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as re-parenting in a scene does.
    void setParent(Transform* parent, bool keepWorldPose = true);
    std::span<Transform* const> children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const { return children_.at(index); }
    Transform* findChild(std::string_view name) const;  // direct children only
    bool isChildOf(const Transform& ancestor) const;    // true for itself too
    std::size_t siblingIndex() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        positionChanged();
        changed();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        rotationChanged();
        childrenMoved();
        changed();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        scaleChanged();
        childrenMoved();
        changed();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setPositionAndRotation(Vec3 world, Quat rotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }  // each in [0, 360)
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    Vec3 transformPoint(Vec3 local) const;  // with scale
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const;  // rotation and scale

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    // Grows whenever this transform or one above it moves, turns, scales or changes its
    // parent: what is worked out from the world pose holds while this reads the same.
    std::uint64_t poseVersion() const;

private:
    friend class SceneObject;
    friend class Scene;
    // Mark the kept world rotation, or position, of this one and of everything below it
    // for working out again. Below a mark everything is marked already (a kept value is
    // worked out after its parent's), so the walk stops there.
    void rotationChanged();
    void positionChanged();
    void scaleChanged();
    // What is below moved with this one: a turn or a scale of it.
    void childrenMoved();
    // A version no transform has had yet; scenes may be built on other threads.
    void changed() { version_ = nextVersion.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<std::uint64_t> nextVersion{0};

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable Quat worldRotation_;
    mutable Vec3 worldPosition_;
    mutable Vec3 worldScale_;
    mutable bool worldRotationStale_ = true;
    mutable bool worldPositionStale_ = true;
    mutable bool worldScaleStale_ = true;
    std::uint64_t version_ = 0;
};

// A thing in a scene: a name, a tag, a layer, an active flag, a transform and
// components. Owned by its scene; owns its components. Create through Scene.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }  // "Untagged" by default
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;  // active and every ancestor active
    // Runs onEnable/onDisable of the components whose effective state changes, in
    // this object and its descendants; deactivation also stops their routines.
    void setActive(bool active);

    // Look-ups. The first match in component order; "InChildren" searches this object
    // then its descendants depth first, "InParent" this object then its ancestors.
    // Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    Component* getComponent(std::string_view typeName) const;

    // Adds a component; it is awoken (and enabled) at once when the object is live.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // "Car/Wheels/FL" style path from the root, for messages.
    std::string path() const;
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    friend std::shared_ptr<const LifeToken> lifeToken(const SceneObject&);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Brings the enabled state of the components here and below in line with the
    // hierarchy after this object's effective activity changed.
    void propagateActivity();

    Scene* scene_;
    std::uint64_t sequence_;  // creation order within the scene
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = layers::kDefault;
    bool active_ = true;
    bool destroyPending_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

inline std::shared_ptr<const LifeToken> lifeToken(const SceneObject& o) { return o.token_; }
inline std::shared_ptr<const LifeToken> lifeToken(const Transform& t) { return lifeToken(t.object()); }

// ---- templates ----

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::componentCast<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::componentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* found = o.getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (auto* t = detail::componentCast<T>(c.get()); t && !c->destroyPending_) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->object().collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

inline Transform& Component::transform() const { return object_->transform(); }

}  // namespace greenlight
