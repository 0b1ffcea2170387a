#include "engine/physics/physics_world.hpp"

#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/world_impl.hpp"
#include "engine/physics/physics_laws.hpp"

namespace greenlight {

using physics::detail::BodyEntry;
using physics::detail::fromBt;
using physics::detail::Internals;
using physics::detail::objectPose;
using physics::detail::toBt;

namespace {

// The physics layer's process-wide settings, and Bullet's contact hook while they live.
struct PhysicsGlobals {
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    PhysicsGlobals() { physics::detail::installMaterialCallback(); }
    ~PhysicsGlobals() { physics::detail::removeMaterialCallback(); }
    PhysicsGlobals(const PhysicsGlobals&) = delete;
    PhysicsGlobals& operator=(const PhysicsGlobals&) = delete;
};

Vec3& globalGravity() { return EngineContext::instance().state<PhysicsGlobals>().gravity; }

// Enough passes for a heavy body on light wheels held by stiff joints.
constexpr int kSolverIterations = 20;
constexpr int kManifoldPoolSize = 512;
constexpr int kAlgorithmPoolSize = 512;
// A swept body is stopped only when the step would carry its sphere deeper than this
// share of the sphere's radius into what it hit.
constexpr btScalar kShallowShare = 0.25f;

// The first solid a swept body would meet, among those it may collide with and does
// not already touch (contacts handle those: a fast wheel rolls on its road), when it
// moves toward it.
struct FirstSolidOnSweep : btCollisionWorld::ClosestConvexResultCallback {
    FirstSolidOnSweep(btCollisionObject& self, const btVector3& from, const btVector3& to,
                      btCollisionWorld& world, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          self(self),
          world(world),
          allowedPenetration(allowedPenetration) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->hasContactResponse() &&
               world.getDispatcher()->needsCollision(&self, other) && !touching(*other);
    }

    // Read from the dispatcher's list: between two compounds without child trees (every
    // pair of bodies here) Bullet's algorithm does not hand out the manifolds it keeps.
    bool touching(const btCollisionObject& other) const {
        btDispatcher& dispatcher = *world.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            if (m.getNumContacts() > 0 && ((m.getBody0() == &self && m.getBody1() == &other) ||
                                           (m.getBody0() == &other && m.getBody1() == &self)))
                return true;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Leaving a surface, or grazing it, is no impact.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btCollisionObject& self;
    btCollisionWorld& world;
    btScalar allowedPenetration;
};

}  // namespace

Vec3 PhysicsWorld::gravity() { return globalGravity(); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    assert(gravity.isFinite() && "gravity must be finite");
    globalGravity() = gravity;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

PhysicsWorld::StepCost PhysicsWorld::stepCost() const { return impl_->stepCost; }

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    // Bullet's pools are sized for thousands of touching pairs and laid out in full up
    // front; a level has a few dozen at a time. Pairs past the pool come from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<physics::detail::FilteringDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<physics::detail::FilteringWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), configuration.get());
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    world->setForceUpdateAllAabbs(false);  // sleeping static scenery keeps its bounds
    world->getSolverInfo().m_numIterations = kSolverIterations;
    appliedGravity = globalGravity();
    world->setGravity(toBt(appliedGravity));
}

PhysicsWorld::Impl::~Impl() {
    // Components left first (their onDisable ran); this takes out whatever remains.
    for (auto& j : joints)
        if (j->constraint) world->removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->inWorld) world->removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->object) world->removeCollisionObject(c->object.get());
}

void PhysicsWorld::Impl::step(float dt) {
    if (!(dt > 0)) return;
    reconcile();
    Vec3 g = globalGravity();
    if (g != appliedGravity) {
        appliedGravity = g;
        world->setGravity(toBt(g));
        for (BodyEntry* b : stepOrder) {
            if (!b->appliedGravity) continue;
            b->body->setGravity(toBt(g));
            b->body->activate();
        }
    }
    pushPoses();
    applyForces();
    // Exactly one step of dt: no substeps, no interpolation inside Bullet.
    const auto bulletFrom = std::chrono::steady_clock::now();
    dispatcher->triggerOverlaps().clear();
    world->stepSimulation(dt, 0, dt);
    stepCost.bulletSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletFrom).count();
    ++stepCost.steps;
    restoreNonFiniteBodies();
    sweepFastBodies();
    afterStep(dt);
    gatherContacts();
    dispatchContacts();
}

void PhysicsWorld::Impl::pushPoses() {
    for (BodyEntry* b : stepOrder) {
        btRigidBody& body = *b->body;
        Pose pose = objectPose(b->component->object());
        btTransform target = toBt(pose) * b->comFrame;
        if (b->appliedKinematic) {
            // Bullet reads the target and gives the body the velocity that reaches it.
            b->motion->setWorldTransform(target);
        } else if (pose != b->lastWritten) {
            // Game code moved the object: the body jumps there and keeps its velocity.
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
            b->motion->setWorldTransform(target);
            body.activate();
            b->lastWritten = b->current = pose;
            world->updateSingleAabb(&body);
        }
        b->previous = b->current;
        b->velocityBeforeStep = fromBt(body.getLinearVelocity());
        b->stepStart = body.getWorldTransform();
        for (auto* t : b->triggers) t->object->setWorldTransform(toBt(pose) * toBt(t->pose));
    }
}

void PhysicsWorld::Impl::applyForces() {
    for (BodyEntry* b : stepOrder) {
        RigidBody& rb = *b->component;
        Vec3& force = Internals::force(rb);
        Vec3& torque = Internals::torque(rb);
        if (!b->appliedKinematic && (force != Vec3::zero() || torque != Vec3::zero())) {
            b->body->applyCentralForce(toBt(force));
            b->body->applyTorque(toBt(torque));
            b->body->activate();
        }
        force = torque = Vec3::zero();
    }
}

namespace {

bool isFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool stateIsFinite(const btRigidBody& body) {
    const btTransform& t = body.getWorldTransform();
    const btQuaternion q = t.getRotation();
    return isFinite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w()) && isFinite(body.getLinearVelocity()) && isFinite(body.getAngularVelocity());
}

}  // namespace

// A NaN in one body's state spreads to everything it touches and breaks the broad
// phase; the body goes back to where the step began, at rest, instead.
void PhysicsWorld::Impl::restoreNonFiniteBodies() {
    for (BodyEntry* b : stepOrder) {
        btRigidBody& body = *b->body;
        if (b->appliedKinematic || stateIsFinite(body)) continue;
        Internals::reportNonFinite(
            *b->component,
            "RigidBody: the physics step left the body with a position or velocity that is "
            "not finite; it was put back where the step began, at rest.");
        body.setWorldTransform(b->stepStart);
        body.setInterpolationWorldTransform(b->stepStart);
        b->motion->setWorldTransform(b->stepStart);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        world->updateSingleAabb(&body);
    }
}

// Bullet sweeps only bodies of a single convex shape; ours are compounds, so the sweep
// is done here. A body that moved farther than its threshold in the step is swept as a
// sphere from where it started; on a hit it stops there, keeping its velocity, and the
// next step's contacts take over.
void PhysicsWorld::Impl::sweepFastBodies() {
    for (BodyEntry* b : stepOrder) {
        btRigidBody& body = *b->body;
        btScalar threshold = body.getCcdMotionThreshold();
        if (threshold <= 0 || b->appliedKinematic) continue;
        const btTransform& from = b->stepStart;
        btTransform to = body.getWorldTransform();
        if ((to.getOrigin() - from.getOrigin()).length2() <= threshold * threshold) continue;

        FirstSolidOnSweep hit(body, from.getOrigin(), to.getOrigin(), *world,
                              world->getDispatchInfo().m_allowedCcdPenetration);
        btSphereShape sphere(body.getCcdSweptSphereRadius());
        btTransform sweepEnd(from.getBasis(), to.getOrigin());
        world->convexSweepTest(&sphere, from, sweepEnd, hit);
        if (!hit.hasHit() || hit.m_closestHitFraction >= 1) continue;
        // How far past the surface the step would have carried the sphere: shallow
        // overlaps are the contacts' job, and stopping for them would jolt bodies that
        // skim along a surface, such as wheels on a road.
        btScalar f = hit.m_closestHitFraction;
        btScalar depth = -hit.m_hitNormalWorld.dot(to.getOrigin() - from.getOrigin()) * (1 - f);
        if (depth < kShallowShare * sphere.getRadius()) continue;
        btTransform stopped(from.getRotation().slerp(to.getRotation(), f),
                            from.getOrigin().lerp(to.getOrigin(), f));
        body.setWorldTransform(stopped);
        body.setInterpolationWorldTransform(stopped);
    }
}

void PhysicsWorld::Impl::afterStep(float dt) {
    for (BodyEntry* b : stepOrder) {
        RigidBody& rb = *b->component;
        btRigidBody& body = *b->body;
        Transform& transform = rb.transform();
        if (!b->appliedKinematic) {
            Vec3 v = physics::applyDrag(fromBt(body.getLinearVelocity()), rb.drag, dt);
            Vec3 w = physics::applyDrag(fromBt(body.getAngularVelocity()), rb.angularDrag, dt);
            w = physics::clampAngularVelocity(w, rb.maxAngularVelocity);
            body.setLinearVelocity(toBt(v));
            body.setAngularVelocity(toBt(w));
            Pose pose = fromBt(body.getWorldTransform() * b->comFrame.inverse());
            transform.setPositionAndRotation(pose.position, pose.rotation);
            // What the transform gives back, so that the next step sees no teleport.
            b->lastWritten = objectPose(rb.object());
        }
        b->current = objectPose(rb.object());
        b->hasPrevious = true;
        Internals::velocity(rb) = fromBt(body.getLinearVelocity());
        Internals::angularVelocity(rb) = fromBt(body.getAngularVelocity());
    }
    world->updateBoundsOfMovedBodies();  // ray casts until the next step see them where they are
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           LayerMask layerMask) {
    return impl_->raycast(origin, direction, maxDistance, hit, layerMask);
}

namespace physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask layerMask) {
    return scenes::active().service<PhysicsWorld>().raycast(origin, direction, maxDistance, hit, layerMask);
}

}  // namespace physics

}  // namespace greenlight
