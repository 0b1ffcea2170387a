/*
 * Keeps the transform hierarchy, and the activity and components of the objects in it. Local
 * position, rotation and scale are the source; world values are caches that setters mark stale
 * down the tree and getters rebuild through the parents. Two rules carry this: a stale transform
 * has only stale descendants, and a getter refreshes the parent's cache before its own. Activity
 * follows the same tree, so both re-parenting and setActive compare it before and after and then
 * propagate a change to the scene.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

// The match is exact, case and spaces included; an unknown name gives -1.
int layers::fromName(std::string_view name) {
    struct Named {
        std::string_view name;
        int layer;
    };
    static constexpr std::array<Named, 5> kNames{{{"Default", kDefault},
                                                  {"TransparentFX", kTransparentFX},
                                                  {"Ignore Raycast", kIgnoreRaycast},
                                                  {"Water", kWater},
                                                  {"UI", kUI}}};
    for (const Named& n : kNames)
        if (n.name == name) return n.layer;
    return -1;
}

namespace {

// Component-wise division that leaves an axis alone where the divisor has no extent,
// so that a zero scale does not turn positions into infinities.
Vec3 divideScale(Vec3 v, Vec3 s) {
    // For example, {6, 4, 2} divided by {2, 0, 1} gives {3, 4, 2}.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

// ---- Transform ----

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make each walk up the parents endless. isChildOf also counts the transform
    // itself, so parenting to itself is caught here too.
    if (parent && parent->isChildOf(*this)) {
        logError("cannot parent an object under itself or one of its descendants", object_);
        return;
    }
    if (parent && &parent->object().scene() != &object_->scene()) {
        logError("cannot parent an object under an object of another scene", object_);
        return;
    }

    // Read before parent_ changes, because these values are worked out through the old parent. The
    // getters also leave this transform's caches fresh, so the stale marks below do not stop early
    // and reach the whole subtree.
    bool wasActive = object_->activeInHierarchy();
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    rotationChanged();
    positionChanged();
    scaleChanged();
    changed();

    if (keepWorldPose) {
        setPositionAndRotation(worldPosition, worldRotation);
        // Lets the local scale make up for the new parent: a world scale of 6 under a parent of 2
        // becomes 3. Children's positions pass through this scale, so they are marked once it is
        // set.
        localScale_ = parent_ ? divideScale(worldScale, parent_->lossyScale()) : worldScale;
        childrenMoved();
    }
    // Moving between an active and an inactive parent can switch the object without its own flag
    // changing.
    if (wasActive != object_->activeInHierarchy()) object_->propagateActivity();
}

Transform* Transform::findChild(std::string_view name) const {
    for (Transform* c : children_)
        if (c->object().name() == name) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<std::size_t>(it - parent_->children_.begin());
    }
    // A root's siblings are the scene's other roots, in creation order.
    std::size_t index = 0;
    // With A, A's child C and then B in the list, B gets index 1, since C is not a root.
    for (auto& o : object_->scene().objects()) {
        if (o.get() == object_) break;
        if (!o->transform().parent_) ++index;
    }
    return index;
}

Vec3 Transform::position() const {
    if (worldPositionStale_) {
        if (parent_) {
            // If this cache became fresh while the parent's stayed stale, the next positionChanged
            // on the parent would return early and never reach this transform.
            parent_->position();  // kept first, so that a change above reaches this one
            worldPosition_ = parent_->transformPoint(localPosition_);
        } else {
            worldPosition_ = localPosition_;
        }
        worldPositionStale_ = false;
    }
    return worldPosition_;
}

Quat Transform::rotation() const {
    if (worldRotationStale_) {
        // The recursive call refreshes the parent first, as the stale rule needs; normalizing
        // keeps rounding errors from building up down the chain.
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
        worldRotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::rotationChanged() {
    // Already stale means all descendants are stale too, so the walk can end here.
    if (worldRotationStale_) return;
    worldRotationStale_ = true;
    for (Transform* child : children_) child->rotationChanged();
}

void Transform::positionChanged() {
    if (worldPositionStale_) return;
    worldPositionStale_ = true;
    childrenMoved();
}

void Transform::scaleChanged() {
    if (worldScaleStale_) return;
    worldScaleStale_ = true;
    for (Transform* child : children_) child->scaleChanged();
}

// Also called when only this transform's rotation or scale changes: its own position stays, but
// its children's positions move.
void Transform::childrenMoved() {
    for (Transform* child : children_) child->positionChanged();
}

Vec3 Transform::lossyScale() const {
    if (worldScaleStale_) {
        // Multiplies axis by axis and ignores rotation, so under a turned child the result only
        // approximates the true world scale.
        worldScale_ = parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
        worldScaleStale_ = false;
    }
    return worldScale_;
}

std::uint64_t Transform::poseVersion() const {
    std::uint64_t version = version_;
    // Taking the largest version up to the root lets a newer ancestor show here without writing to
    // its descendants.
    for (const Transform* t = parent_; t; t = t->parent_) version = std::max(version, t->version_);
    return version;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    positionChanged();
    changed();
}

void Transform::setRotation(Quat world) {
    // World is parent times local, so local is the parent's inverse times world.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
    rotationChanged();
    childrenMoved();
    changed();
}

void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with position 1, scale 2 and no rotation, local x 3
    // becomes 7 in the parent.
    Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes the steps of transformPoint in reverse, outermost ancestor first: 7 becomes (7 - 1) /
    // 2 = 3. An axis with zero scale cannot be recovered.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divideScale(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

// Applies scale and rotation but no position, unlike transformDirection, which only rotates and so
// keeps the length.
Vec3 Transform::transformVector(Vec3 local) const {
    Vec3 inParent = localRotation_ * scale(localScale_, local);
    return parent_ ? parent_->transformVector(inParent) : inParent;
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    Quat q = Quat::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    Quat q = Quat::angleAxis(degrees, worldAxis);
    // Turns the offset from the point as well as the object: 90 degrees about up at the origin
    // takes (0, 0, 1) to (1, 0, 0).
    setPositionAndRotation(worldPoint + q * (position() - worldPoint), q * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 direction = worldTarget - position();
    if (direction.sqrLength() < 1e-12f) return;  // no direction to look along
    setRotation(Quat::lookRotation(direction, worldUp));
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), sequence_(++scene.lastObjectSequence_), name_(std::move(name)) {}

SceneObject::~SceneObject() { token_->alive = false; }

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->object().active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    // Under an inactive parent the flag changes but the effective state does not, so nothing is
    // propagated.
    if (wasActive != activeInHierarchy()) propagateActivity();
}

void SceneObject::propagateActivity() {
    if (!scene_->live()) return;
    // Hooks may add components or re-parent children while we walk; index loops see that.
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->componentBecameLive(*components_[i]);
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
        SceneObject& child = transform_.children_[i]->object();
        // A child switched off by its own flag is inactive before and after, and so is everything
        // below it.
        if (child.active_) child.propagateActivity();
    }
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    assert(component && !component->object_ && "a component belongs to one object");
    Component& c = *component;
    c.object_ = this;
    if (!c.type_) c.type_ = ComponentRegistry::global().find(std::type_index(typeid(c)));
    components_.push_back(std::move(component));
    scene_->changed();
    // Comes last, so that the owner, type and list entry are in place when the scene takes up the
    // component.
    if (scene_->live()) scene_->componentBecameLive(c);
    return c;
}

std::string SceneObject::path() const {
    std::size_t length = 0;
    for (const Transform* t = &transform_; t; t = t->parent()) length += t->object().name_.size() + 1;
    // Filled with slashes first, so only names need writing, from the end backwards: Root/Arm/Hand
    // counts 5 + 4 + 5 and drops one for 13 characters.
    std::string out(length - 1, '/');
    std::size_t end = out.size();
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const std::string& n = t->object().name_;
        end -= n.size();
        out.replace(end, n.size(), n);
        // Steps over the separator; the check keeps the unsigned index from wrapping at the root.
        if (end > 0) --end;
    }
    return out;
}

}  // namespace greenlight
