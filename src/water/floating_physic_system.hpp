#pragma once

// Makes the rigid body on its object float. Once per physics step it samples four
// points around the body (back, front, left and right of a centre), asks whether each
// lies in water, pushes each wet point up with a spring-like force that grows with its
// depth and is damped by the body's vertical speed, slows the body while all four are
// wet, and rocks it with two slow waves, fore and aft and side to side, whose
// directions flip at random intervals of 2 to 3.5 s of game time.
//
// Water is everything below `waterLevel`, and every pool of Poolsmanager::pools.

#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "water/buoyancy.hpp"

namespace greenlight {

class RigidBody;

class FloatingPhysicSystem : public Component {
public:
    // ---- editor fields, in the order the body's data lists them ----
    Vec3 boatCenterOffset;       // centre of the sample points, in the object's own axes
    float boatLenght = 1;        // units between the back and the front point
    float boatWidth = 1;         // units between the left and the right point
    float waterFriction = 0.7f;  // velocity factor per step while all four points are wet
    float floatCoefficent = 1;   // at 1 a point at the surface carries a quarter of the weight
    float waterLevel = 0;        // every point below this height is wet
    float waveScale = 0.7f;      // size of the two wave terms; 0 or less: no waves
    float waveSpeed = 0.7f;      // share per second of the way a wave term moves to its target

    // What the waves are doing now, for tests and the developer overlay.
    struct Waves {
        float dirX, powerX;
        bool invertXTime;
        float dirY, powerY;
        bool invertYTime;
    };
    Waves waves() const {
        return {waveDirX, wavePowerX, invertWaveXTime, waveDirY, wavePowerY, invertWaveYTime};
    }
    // The four sample points where the transform stands now.
    buoyancy::SamplePoints samplePoints() const;
    // How many of them were in water at the last physics step.
    int wetPoints() const { return wetPoints_; }

    void fixedUpdate() override;

    static void reflect(TypeBuilder<FloatingPhysicSystem>& t);

private:
    // Whether `pos` is in water; sets waterFloatLevel to the surface height found (0
    // below `waterLevel` and for a dry point).
    bool isOnWater(Vec3 pos);
    void liftAt(RigidBody& body, buoyancy::Side side, Vec3 point);
    void dampIfAllWet(RigidBody& body, const buoyancy::SamplePoints& points);
    void moveWaves();
    Routine changeWaveX();
    Routine changeWaveY();

    float waterFloatLevel = 0;  // surface height found by the latest in-water test
    float waveDirX = 1;         // +1 or −1
    float wavePowerX = 0;
    bool invertWaveXTime = true;  // the fore-and-aft direction is due to flip
    float waveDirY = 1;
    float wavePowerY = 0;
    bool invertWaveYTime = true;
    int wetPoints_ = 0;
};

}  // namespace greenlight
