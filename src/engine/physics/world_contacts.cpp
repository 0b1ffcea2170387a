// Contacts: read from Bullet's manifolds once the step is over, compared with the
// previous step, and reported to the components of both sides.

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/world_impl.hpp"

namespace greenlight {

using physics::ColliderPair;
using physics::detail::colliderAt;
using physics::detail::ColliderEntry;
using physics::detail::fromBt;

namespace {

// Solids count as touching up to this gap (units), as resting contacts hover about 0.
constexpr float kContactOffset = 0.01f;

bool byPairThenDepth(const SolidContact& a, const SolidContact& b) {
    if (a.pair != b.pair) return a.pair < b.pair;
    return a.distance < b.distance;
}

// The components that hear about a collider's contacts: those on its object and, for a
// collider on a child of its body, those on the body's object. Index loops: a hook may
// add components.
template <class Call>
void forEachListener(const ColliderEntry& self, Call&& call) {
    SceneObject& object = self.component->object();
    SceneObject* bodyObject = self.owner ? &self.owner->component->object() : nullptr;
    for (SceneObject* target : {&object, bodyObject == &object ? nullptr : bodyObject}) {
        if (!target) continue;
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (c->isActiveAndEnabled()) call(*c);
        }
    }
}

}  // namespace

ColliderEntry* PhysicsWorld::Impl::findCollider(physics::ColliderId id) const {
    // Entries join in id order and leave only between steps, so the list stays sorted.
    auto at =
        std::lower_bound(colliders.begin(), colliders.end(), id,
                         [](const auto& entry, physics::ColliderId value) { return entry->id < value; });
    return at != colliders.end() && (*at)->id == id ? at->get() : nullptr;
}

void PhysicsWorld::Impl::gatherContacts() {
    for (const physics::detail::TriggerOverlap& overlap : dispatcher->triggerOverlaps()) {
        if (!physics::detail::pairAllowed(*overlap.a, *overlap.b)) continue;
        ColliderEntry* a = colliderAt(*overlap.a, overlap.childA);
        ColliderEntry* b = colliderAt(*overlap.b, overlap.childB);
        if (a && b && a != b && !a->removed && !b->removed)
            tracker.addTriggerOverlap(physics::makePair(a->id, b->id));
    }
    solidContacts.clear();
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        if (m->getNumContacts() == 0 || !physics::detail::pairAllowed(o0, o1)) continue;
        bool trigger = !o0.hasContactResponse() || !o1.hasContactResponse();
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            // A trigger needs the shapes to overlap; a solid touches within the offset.
            if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            ColliderEntry* a = colliderAt(o0, point.m_index0);
            ColliderEntry* b = colliderAt(o1, point.m_index1);
            if (!a || !b || a == b || a->removed || b->removed) continue;
            ColliderPair pair = physics::makePair(a->id, b->id);
            if (trigger) {
                tracker.addTriggerOverlap(pair);
                continue;
            }
            tracker.addSolidTouch(pair);
            // Bullet's normal points from body 1 toward body 0.
            Vec3 normal = fromBt(point.m_normalWorldOnB);
            bool aFirst = a->id < b->id;
            Vec3 at = (fromBt(point.getPositionWorldOnA()) + fromBt(point.getPositionWorldOnB())) * 0.5f;
            solidContacts.push_back(
                {pair, aFirst ? a : b, aFirst ? b : a, at, aFirst ? normal : -normal, point.getDistance()});
        }
    }
    // One contact per pair, the deepest.
    std::sort(solidContacts.begin(), solidContacts.end(), byPairThenDepth);
    solidContacts.erase(
        std::unique(solidContacts.begin(), solidContacts.end(),
                    [](const SolidContact& x, const SolidContact& y) { return x.pair == y.pair; }),
        solidContacts.end());
}

void PhysicsWorld::Impl::dispatchContacts() {
    const physics::ContactEvents& events = tracker.finishStep([this](physics::ColliderId id) {
        const ColliderEntry* c = findCollider(id);
        return c && c->live();
    });
    for (const auto* list :
         {&events.triggerEnter, &events.triggerStay, &events.triggerExit, &events.collisionEnter})
        for (const ColliderPair& pair : *list)
            for (physics::ColliderId id : {pair.first, pair.second})
                if (ColliderEntry* c = findCollider(id)) c->liveAtDispatch = c->live();
    dispatching = true;

    using TriggerHook = void (Component::*)(Component&);
    auto sendTriggers = [this](const std::vector<ColliderPair>& pairs, TriggerHook hook) {
        for (const ColliderPair& pair : pairs) {
            ColliderEntry* a = findCollider(pair.first);
            ColliderEntry* b = findCollider(pair.second);
            if (!a || !b) continue;
            for (const auto& sides : {std::pair{a, b}, std::pair{b, a}}) {
                // Named apart: clang 14 cannot capture structured bindings in a lambda.
                ColliderEntry* self = sides.first;
                ColliderEntry* other = sides.second;
                forEachListener(*self, [&](Component& c) {
                    // A hook before this one may have disabled either side.
                    if (self->reportable() && other->reportable()) (c.*hook)(*other->component);
                });
            }
        }
    };
    sendTriggers(events.triggerEnter, &Component::onTriggerEnter);
    sendTriggers(events.triggerStay, &Component::onTriggerStay);
    sendTriggers(events.triggerExit, &Component::onTriggerExit);

    for (const ColliderPair& pair : events.collisionEnter) {
        auto it = std::lower_bound(solidContacts.begin(), solidContacts.end(), pair,
                                   [](const SolidContact& c, const ColliderPair& p) { return c.pair < p; });
        if (it == solidContacts.end() || it->pair != pair) continue;
        const SolidContact contact = *it;
        auto velocityOf = [](const ColliderEntry& c) {
            return c.owner ? c.owner->velocityBeforeStep : Vec3::zero();
        };
        for (bool firstSide : {true, false}) {
            ColliderEntry* self = firstSide ? contact.first : contact.second;
            ColliderEntry* other = firstSide ? contact.second : contact.first;
            Collision collision;
            collision.other = &other->component->object();
            collision.otherCollider = other->component;
            collision.otherBody = other->owner ? other->owner->component : nullptr;
            collision.point = contact.point;
            collision.normal = firstSide ? contact.normal : -contact.normal;
            collision.relativeVelocity = velocityOf(*other) - velocityOf(*self);
            forEachListener(*self, [&](Component& c) {
                if (self->reportable() && other->reportable()) c.onCollisionEnter(collision);
            });
        }
    }
    dispatching = false;
}

}  // namespace greenlight
