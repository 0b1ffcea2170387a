#include "water/floating_physic_system.hpp"

#include <string>

#include "engine/core/log.hpp"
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
        liftAt(*body, side, point);
    }
    dampIfAllWet(*body, points);
    moveWaves();
}

bool FloatingPhysicSystem::isOnWater(Vec3 pos) {
    waterFloatLevel = 0;
    if (pos.y < waterLevel) return true;
    for (const Ref<WaterPool>& entry : Poolsmanager::pools) {
        const WaterPool* pool = entry.get();
        if (!pool || !pool->positionIsInside(pos)) continue;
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
    const Vec3 force =
        buoyancy::liftForce(PhysicsWorld::gravity(), k, body.velocity().y, body.mass, floatCoefficent);
    if (finite(force)) body.addForceAtPosition(force, point);
}

void FloatingPhysicSystem::dampIfAllWet(RigidBody& body, const buoyancy::SamplePoints& points) {
    for (Side side : {Side::Right, Side::Left, Side::Front, Side::Back})
        if (!isOnWater(points.at(side))) return;
    const Vec3 spin = body.angularVelocity() * waterFriction;
    const Vec3 velocity = body.velocity() * waterFriction;
    if (!finite(spin) || !finite(velocity)) return;
    body.setAngularVelocity(spin);
    body.setVelocity(velocity);
}

void FloatingPhysicSystem::moveWaves() {
    if (!(waveScale > 0)) {
        wavePowerY = 0;
        wavePowerX = 0;
        return;
    }
    if (invertWaveXTime) startRoutine(changeWaveX());
    if (invertWaveYTime) startRoutine(changeWaveY());
    const float step = Time::fixedDeltaTime();
    wavePowerX = buoyancy::waveStep(wavePowerX, waveScale * waveDirX, step, waveSpeed);
    wavePowerY = buoyancy::waveStep(wavePowerY, waveScale * waveDirY, step, waveSpeed);
}

Routine FloatingPhysicSystem::changeWaveX() {
    waveDirX = -waveDirX;
    invertWaveXTime = false;
    co_await seconds(randomRange(kShortestWaveWait, kLongestWaveWait));
    invertWaveXTime = true;
}

Routine FloatingPhysicSystem::changeWaveY() {
    waveDirY = -waveDirY;
    invertWaveYTime = false;
    co_await seconds(randomRange(kShortestWaveWait, kLongestWaveWait));
    invertWaveYTime = true;
}

bool FloatingPhysicSystem::finite(Vec3 value) {
    if (value.isFinite()) return true;
    if (!reportedNonFinite_) {
        reportedNonFinite_ = true;
        logError(
            "FloatingPhysicSystem on '" + object().name() +
                "': a buoyancy force or velocity is not finite (check the component's fields and the body's "
                "mass); it is left out",
            &object());
    }
    return false;
}

void FloatingPhysicSystem::reflect(TypeBuilder<FloatingPhysicSystem>& t) {
    t.field("boatCenterOffset", &FloatingPhysicSystem::boatCenterOffset)
        .field("boatLenght", &FloatingPhysicSystem::boatLenght)
        .field("boatWidth", &FloatingPhysicSystem::boatWidth)
        .field("waterFriction", &FloatingPhysicSystem::waterFriction)
        .field("floatCoefficent", &FloatingPhysicSystem::floatCoefficent)
        .field("waterLevel", &FloatingPhysicSystem::waterLevel)
        .field("waveScale", &FloatingPhysicSystem::waveScale)
        .field("waveSpeed", &FloatingPhysicSystem::waveSpeed);
}

}  // namespace greenlight
