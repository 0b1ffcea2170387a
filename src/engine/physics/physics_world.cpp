#include "engine/physics/physics_world.hpp"

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/physics/body_frames.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_laws.hpp"
#include "engine/physics/world_impl.hpp"

namespace greenlight {

using physics::detail::BodyEntry;
using physics::detail::fromBt;
using physics::detail::Internals;
using physics::detail::objectPose;
using physics::detail::toBt;

namespace {

Vec3& globalGravity() {
    static Vec3 gravity{0.0f, -9.81f, 0.0f};
    return gravity;
}

// Enough passes for a heavy body on light wheels held by stiff joints.
constexpr int kSolverIterations = 20;

}  // namespace

Vec3 PhysicsWorld::gravity() { return globalGravity(); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    assert(gravity.isFinite() && "gravity must be finite");
    globalGravity() = gravity;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<physics::detail::FilteringDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    world->setForceUpdateAllAabbs(false);  // sleeping static scenery keeps its bounds
    world->getSolverInfo().m_numIterations = kSolverIterations;
    appliedGravity = globalGravity();
    world->setGravity(toBt(appliedGravity));
    physics::detail::installMaterialCallback();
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
    world->stepSimulation(dt, 0, dt);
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
    world->updateAabbs();  // ray casts until the next step see the bodies where they are
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask layerMask) {
    return impl_->raycast(origin, direction, maxDistance, hit, layerMask);
}

namespace physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask layerMask) {
    return scenes::active().service<PhysicsWorld>().raycast(origin, direction, maxDistance, hit, layerMask);
}

}  // namespace physics

}  // namespace greenlight
