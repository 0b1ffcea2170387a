#include "engine/physics/detail/collision_filter.hpp"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>
#include <new>

#include "engine/core/object.hpp"
#include "engine/physics/physics_laws.hpp"

namespace greenlight::physics::detail {

bool BodyEntry::joinedTo(const BodyEntry* other) const {
    if (!other) return false;
    return std::any_of(joints.begin(), joints.end(), [&](const JointEntry* j) {
        return j->constraint && ((j->a == this && j->b == other) || (j->a == other && j->b == this));
    });
}

CollisionSide sideOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
        return {body->kind(), false, body};
    }
    const auto* collider = static_cast<const ColliderEntry*>(object.getUserPointer());
    const BodyEntry* owner = collider ? collider->owner : nullptr;
    const bool trigger = collider && collider->trigger;
    const bool raySurface =
        collider && !trigger && !owner && collider->component->object().layer() == layers::kWater;
    return {owner ? owner->kind() : BodyKind::Static, trigger, owner, raySurface};
}

namespace {

bool sidesAllowed(const CollisionSide& a, const CollisionSide& b) {
    const auto* bodyA = static_cast<const BodyEntry*>(a.body);
    const bool joined = bodyA && bodyA->joinedTo(static_cast<const BodyEntry*>(b.body));
    return shouldCollide(a, b, joined);
}

}  // namespace

bool emptyBody(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject &&
           static_cast<const btCompoundShape*>(object.getCollisionShape())->getNumChildShapes() == 0;
}

bool pairAllowed(const btCollisionObject& a, const btCollisionObject& b) {
    return !emptyBody(a) && !emptyBody(b) && sidesAllowed(sideOf(a), sideOf(b));
}

ColliderEntry* colliderAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<ColliderEntry*>(shape->getUserPointer());
}

void FilteringWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if ((m_forceUpdateAllAabbs || object->isActive()) && !emptyBody(*object)) updateSingleAabb(object);
    }
}

void FilteringWorld::updateBoundsOfMovedBodies() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (btRigidBody::upcast(object) && object->isActive() && !object->isStaticOrKinematicObject() &&
            !emptyBody(*object))
            updateSingleAabb(object);
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return a && b && pairAllowed(*a, *b);
}

namespace {

// Whether `inner`'s object lies below `outer`'s in the hierarchy.
bool below(const BodyEntry& inner, const BodyEntry& outer) {
    const SceneObject& top = outer.component->object();
    for (const Transform* t = inner.component->object().transform().parent(); t; t = t->parent())
        if (&t->object() == &top) return true;
    return false;
}

// A trigger of a body round kinematic bodies of its own (a walker's hitbox round the
// limbs it carries until it falls as a ragdoll): the limbs are always inside, and
// testing the overlaps took most of a busy level's step.
bool ownLimbInTrigger(const CollisionSide& trigger, const CollisionSide& other) {
    if (!trigger.trigger || other.kind != BodyKind::Kinematic || !trigger.body || !other.body) return false;
    return below(*static_cast<const BodyEntry*>(other.body), *static_cast<const BodyEntry*>(trigger.body));
}

}  // namespace

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const CollisionSide a = sideOf(*body0), b = sideOf(*body1);
    // An own limb is left to the broad phase as a pair, only not tested: taking it out
    // there would change the order Bullet meets the other pairs in, and with it every drive.
    return sidesAllowed(a, b) && !ownLimbInTrigger(a, b) && !ownLimbInTrigger(b, a);
}

btCollisionAlgorithm* FilteringDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                         const btCollisionObjectWrapper* body1,
                                                         btPersistentManifold* sharedManifold,
                                                         ebtDispatcherQueryType query) {
    // Closest-point queries (a world's contact tests) want distances, which only Bullet's own give.
    if (query != BT_CONTACT_POINT_ALGORITHMS || !answersTriggerPair(*body0, *body1))
        return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, query);
    btCollisionAlgorithmConstructionInfo info(this, -1);
    info.m_manifold = sharedManifold;
    // Bullet's pool holds its largest algorithm, which this is smaller than.
    static_assert(sizeof(TriggerOverlapAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, triggerOverlaps_);
}

namespace {

// Bullet hands over the leaf shapes, so a compound's children keep their own materials.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
    const auto* a = static_cast<const ColliderEntry*>(wrap0->getCollisionShape()->getUserPointer());
    const auto* b = static_cast<const ColliderEntry*>(wrap1->getCollisionShape()->getUserPointer());
    if (!a || !b) return false;
    const PhysicsMaterial& ma = a->material;
    const PhysicsMaterial& mb = b->material;
    point.m_combinedFriction =
        combineMaterial(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
    point.m_combinedRestitution =
        combineMaterial(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

}  // namespace

void installMaterialCallback() { gContactAddedCallback = &combineMaterials; }

void removeMaterialCallback() {
    if (gContactAddedCallback == &combineMaterials) gContactAddedCallback = nullptr;
}

}  // namespace greenlight::physics::detail
