/*
 * Drives the buoyancy arithmetic from the physics step. fixedUpdate samples four points, lifts
 * each wet one, damps the body if all are wet, and last moves the waves, so new wave values first
 * affect the lift in the following step. isOnWater passes the surface height to liftAt through
 * waterFloatLevel, which ties the order of those calls together. Two routines flip the wave
 * directions and use flags to say when the next flip is due.
 */
#include "water/floating_physic_system.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "water/poolsmanager.hpp"
#include "water/water_pool.hpp"

namespace greenlight {

using buoyancy::Side;

namespace {

constexpr float kShortestWaveWait = 2.0f;  // seconds of game time between flips
constexpr float kLongestWaveWait = 3.5f;

}  // namespace

buoyancy::SamplePoints FloatingPhysicSystem::samplePoints() const {
    const Transform& t = transform();
    return buoyancy::samplePoints(t.position(), t.right(), t.up(), t.forward(), boatCenterOffset, boatLenght,
                                  boatWidth);
}

void FloatingPhysicSystem::fixedUpdate() {
    RigidBody* body = getComponent<RigidBody>();
    if (!body) return;
    const buoyancy::SamplePoints points = samplePoints();
    wetPoints_ = 0;
    for (Side side : buoyancy::kPushOrder) {
        const Vec3 point = points.at(side);
        if (!isOnWater(point)) continue;
        ++wetPoints_;
        // Must directly follow the test of the same point, since liftAt reads the waterFloatLevel
        // that test left behind.
        liftAt(*body, side, point);
    }
    dampIfAllWet(*body, points);
    moveWaves();
}

bool FloatingPhysicSystem::isOnWater(Vec3 pos) {
    waterFloatLevel = 0;
    if (pos.y < waterLevel) return true;
    // The first pool in list order that contains the point decides the surface height; empty
    // entries are skipped.
    for (const Ref<WaterPool>& entry : Poolsmanager::pools) {
        const WaterPool* pool = entry.get();
        if (!pool || !pool->positionIsInside(pos)) continue;
        // A pool at height 2 with a box centred at 0 and 4 high has its surface at 2 + 0 + 2 = 4;
        // without a box, the pool's own height is used.
        const BoxCollider* box = pool->_water.get();
        // Scale and rotation of the pool's object are left out: the top of the box of
        // an unscaled, upright pool.
        waterFloatLevel = pool->transform().position().y + (box ? box->center.y + box->size.y * 0.5f : 0.0f);
        return true;
    }
    return false;
}

void FloatingPhysicSystem::liftAt(RigidBody& body, Side side, Vec3 point) {
    const float k = buoyancy::liftFactor(side, point.y, waterFloatLevel, wavePowerX, wavePowerY);
    // Damping uses the body's own vertical velocity, not the point's, so rolling or pitching alone
    // does not change it.
    const Vec3 force =
        buoyancy::liftForce(PhysicsWorld::gravity(), k, body.velocity().y, body.mass, floatCoefficent);
    body.addForceAtPosition(force, point);
}

// Tests the points again and so overwrites waterFloatLevel, which is why it runs after the lifts;
// wetPoints_ is untouched. The factor applies per step: at 0.7, a speed of 10 falls to 7 and then
// 4.9.
void FloatingPhysicSystem::dampIfAllWet(RigidBody& body, const buoyancy::SamplePoints& points) {
    for (Side side : {Side::Right, Side::Left, Side::Front, Side::Back})
        if (!isOnWater(points.at(side))) return;
    body.setAngularVelocity(body.angularVelocity() * waterFriction);
    body.setVelocity(body.velocity() * waterFriction);
}

void FloatingPhysicSystem::moveWaves() {
    // Written as a negation so that NaN also means no waves. Directions and waits already running
    // are left alone.
    if (!(waveScale > 0)) {
        wavePowerY = 0;
        wavePowerX = 0;
        return;
    }
    if (invertWaveXTime) startRoutine(changeWaveX());
    if (invertWaveYTime) startRoutine(changeWaveY());
    const float step = Time::fixedDeltaTime();
    // The target is waveScale with the direction's sign, so after a flip the term eases across
    // zero instead of jumping.
    wavePowerX = buoyancy::waveStep(wavePowerX, waveScale * waveDirX, step, waveSpeed);
    wavePowerY = buoyancy::waveStep(wavePowerY, waveScale * waveDirY, step, waveSpeed);
}

Routine FloatingPhysicSystem::changeWaveX() {
    waveDirX = -waveDirX;
    // Cleared before the wait so that moveWaves does not start a second routine while this one is
    // pending.
    invertWaveXTime = false;
    co_await seconds(randomRange(kShortestWaveWait, kLongestWaveWait));
    invertWaveXTime = true;
}

// Draws its own random wait, so the two waves do not flip in lockstep.
Routine FloatingPhysicSystem::changeWaveY() {
    waveDirY = -waveDirY;
    invertWaveYTime = false;
    co_await seconds(randomRange(kShortestWaveWait, kLongestWaveWait));
    invertWaveYTime = true;
}

// waveScale may be negative here; moveWaves treats that like 0.
void FloatingPhysicSystem::reflect(TypeBuilder<FloatingPhysicSystem>& t) {
    // Sizes of a vehicle, not of a ship; a friction factor above 1 would speed the body
    // up in every step. A length or width of 0 is allowed: the points then coincide.
    t.field("boatCenterOffset", &FloatingPhysicSystem::boatCenterOffset)
        .range(ValidRange::between(-100, 100))
        .field("boatLenght", &FloatingPhysicSystem::boatLenght)
        .range(ValidRange::between(0, 100))
        .field("boatWidth", &FloatingPhysicSystem::boatWidth)
        .range(ValidRange::between(0, 100))
        .field("waterFriction", &FloatingPhysicSystem::waterFriction)
        .range(ValidRange::between(0, 1))
        .field("floatCoefficent", &FloatingPhysicSystem::floatCoefficent)
        .range(ValidRange::between(0, 100))
        .field("waterLevel", &FloatingPhysicSystem::waterLevel)
        .range(ValidRange::between(-1e5, 1e5))
        .field("waveScale", &FloatingPhysicSystem::waveScale)
        .range(ValidRange::between(-10, 10))
        .field("waveSpeed", &FloatingPhysicSystem::waveSpeed)
        .range(ValidRange::between(0, 1000));
}

}  // namespace greenlight
