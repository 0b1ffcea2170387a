#pragma once

// The arcade controller of the player's vehicle. It sits on the vehicle's body next to
// the body's RigidBody and, once per physics step, turns the pedal, steering and key
// inputs into forces and torques on that body: drive and brake along the body's
// forward axis at groundCheck, steering torque about its up axis, and side grip at
// fricAt. It applies no suspension of its own: each wheel is a rigid body of its own on
// a configurable joint whose spring and limit carry the body, and the wheel spheres
// slide on low-friction material, so these forces alone push, turn, grip and stop it.
//
// Inputs come two ways: the keyboard and mouse actions of CarInputs (W/S, Space, A/D,
// mouse buttons), and the statics below, written by the on-screen pedals and wheel and
// by the arrow keys.
//
// Units: speeds in units/s, forces in newtons over the whole step, angles in degrees.

#include <memory>
#include <vector>

#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {

class AudioSource;
class CarInputs;
class ParticleSystem;
class RigidBody;
class Transform;

class carController : public Component {
public:
    carController();
    ~carController() override;

    // ---- editor fields (reflect() gives the order of the vehicle's data) ----

    // Wheel joint settings: the edit-time setup writes them into the wheels' joints; in
    // the running game the joints keep what the scene stores.
    float SuspensionDistance = 0.2f;  // units: linear limit of each wheel joint
    float suspensionForce = 30000;    // N per unit: spring of each joint's vertical drive
    float suspensionDamper = 200;     // N per unit/s

    // Scene objects of this vehicle; the scene owns them.
    Ref<Transform> groundCheck;   // origin of the ground ray; drive and brake act here
    Ref<Transform> fricAt;        // side grip acts here
    Ref<Transform> CentreOfMass;  // direct child of the body: its centre of mass in the air
    // Dust emitters a scene may hang on the vehicle; nothing in the controller drives them.
    std::vector<Ref<ParticleSystem>> dustparticles;
    std::vector<Ref<Transform>> TireMeshes;  // wheel meshes that spin with speed
    std::vector<Ref<Transform>> TurnTires;   // front-wheel pivots that show the steering
    // Index 0 the engine, 1 the skid sound, 2 (optional) a second engine sound.
    std::vector<Ref<AudioSource>> engineSounds;

    float speed = 200;          // drive force gain
    float turn = 100;           // steering torque gain
    float brake = 150;          // brake force gain
    float friction = 70;        // side-grip gain
    float dragAmount = 4;       // angular drag gain on the ground, 1/s
    float TurnAngle = 30;       // degrees of shown front-wheel angle per unit of steering
    float maxRayLength = 0.8f;  // units below groundCheck that count as ground
    float slerpTime = 0.2f;     // per-frame interpolation factor of the shown wheel angle

    // Shapes of the gains over speed; the argument of each is noted.
    ResponseCurve frictionCurve;  // |v| ÷ 100
    ResponseCurve speedCurve;     // |forward speed| ÷ 100
    ResponseCurve turnCurve;      // |v| ÷ 100
    ResponseCurve driftCurve;     // |side speed| ÷ 70
    ResponseCurve engineCurve;    // |v| ÷ 100, engine pitch

    bool airDrag = false;     // airborne: keep the last ground angular drag
    bool AirVehicle = false;  // flies: no ground logic, AirController every step
    float UpForce = 0;        // lift gain of a flying vehicle
    float SkidEnable = 20;    // side speed above which the vehicle skids (sound, marks)
    float skidWidth = 0.12f;  // units, width of the skid marks

    // ---- state of the last step, public for the vehicle's other components ----

    bool grounded = false;  // the ground ray hit in the last step (never, when flying)
    Vec3 carVelocity;       // body velocity in the body's axes: x side speed, z forward speed
    RaycastHit hit;         // the last ground ray's result

    // ---- shared by every vehicle and kept across scene loads ----

    // accelFwd and steerAmount are reset when a controller is created, so a level
    // starts with pedals released.
    static inline float accelFwd = 0;     // pedal: sign and size of the drive
    static inline float accelBack = 0;    // written by the on-screen controls, read by nothing
    static inline float steerAmount = 0;  // steering: sign and size of the turn

    // ---- hooks and operations ----

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

    // Ground forces, in the order the physics step calls them.
    void accelarationLogic();
    void turningLogic();
    void frictionLogic();
    void brakeLogic();
    // The control law of a flying vehicle.
    void AirController();
    // Per-frame feedback: wheel spin and steering angle, engine and skid sound.
    void tireVisuals();
    void audioControl();
    void ShakeCamera(float amplitude, float frequency);

    // The rigid body the controller pushes, or null before creation.
    RigidBody* body() const;

    static void reflect(TypeBuilder<carController>& type);

private:
    float moveV() const;
    // Every force and torque goes through these, so that a NaN or an infinity from a
    // broken curve or tuning value is caught where it starts.
    void push(Vec3 force, Vec3 worldPoint);
    void twist(Vec3 torque);

    std::unique_ptr<CarInputs> carControls;  // owned; built at creation
    Ref<RigidBody> rb;                       // the body on this object
    bool configured_ = false;                // every reference the step needs was found at creation

    // Values of the current step, worked out before the forces.
    float speedValue = 0;     // N, drive force
    float fricValue = 0;      // side-grip factor
    float turnValue = 0;      // N·m, steering torque
    float curveVelocity = 0;  // |v| ÷ 100, for the engine pitch
    float brakeInput = 0;     // N, brake force
    float frictionAngle = 0;  // tilt factor of the last side grip: 1 upright … −1 upside down
};

}  // namespace greenlight
