/*
 * Turns the inputs and the body's velocity into forces on a vehicle. awake has to come first: it
 * builds carControls, finds rb and sets configured_, without which no force is applied.
 * fixedUpdate then works out the step's values, casts the ground ray and calls either the four
 * ground methods or AirController; these read the stored values, so they rely on fixedUpdate
 * having filled them. update shows the result of the last physics step through the wheels and the
 * sounds.
 */
#include "vehicle/car_controller.hpp"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "vehicle/car_inputs.hpp"
#include "vehicle/drive_rules.hpp"
#include "vehicle/feedback_rules.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{
    [] { carController::accelFwd = carController::accelBack = carController::steerAmount = 0; }};

namespace {

// The step's pedal, brake and steering values scale with the step length; at the
// engine's 0.02 s step the factor is 20.
constexpr float kPerStepScale = 1000.0f;
constexpr float kCurveSpeedScale = 100.0f;  // speed and drive curves take |v| ÷ 100
constexpr float kDriftSpeedScale = 70.0f;   // the drift curve takes |side speed| ÷ 70
constexpr float kGripScale = 100.0f;

// What the editor fields accept: a gain of 1e30 flings the car out of the world.
const ValidRange kGain = ValidRange::between(0, 1e5);    // N per unit of input
const ValidRange kSpring = ValidRange::between(0, 1e7);  // N per unit, N per unit/s
const ValidRange kLength = ValidRange::between(0, 1e3);  // units
// A flyer's lift gain is taken once per step time, not per millisecond as the drive
// gains are: lifting a tonne at 10 units/s² takes some 500000.
const ValidRange kLift = ValidRange::between(0, 1e7);

}  // namespace

// Both are defined here, where car_inputs.hpp is included, because carControls is a unique_ptr to
// a type the header only declares, and destroying it needs the full type.
carController::carController() = default;
carController::~carController() = default;

RigidBody* carController::body() const { return rb.get(); }

void carController::awake() {
    accelFwd = 0;
    steerAmount = 0;
    // Built before the checks below can end awake early, since update reads it even on a vehicle
    // that is not configured.
    carControls = std::make_unique<CarInputs>();
    rb = getComponent<RigidBody>();
    grounded = false;
    if (engineSounds.size() > 1) {
        // Keeps the skid sound silent until audioControl first decides whether the vehicle skids.
        if (AudioSource* skid = engineSounds[1].get()) skid->setMute(true);
    }

    std::string missing;
    if (!rb) missing += " a RigidBody on its object,";
    if (!groundCheck) missing += " groundCheck,";
    if (!fricAt) missing += " fricAt,";
    if (!CentreOfMass) missing += " CentreOfMass,";
    configured_ = missing.empty();
    if (!configured_) {
        // Each name was added with a trailing comma, so the last comma is dropped here: with
        // groundCheck and fricAt unset the text reads "the vehicle lacks groundCheck, fricAt; it
        // will not drive".
        missing.pop_back();
        logError("carController: the vehicle lacks" + missing + "; it will not drive", &object());
        return;
    }
    rb->setCenterOfMass(CentreOfMass->localPosition());
}

void carController::onEnable() {
    // carControls is null until awake has run.
    if (carControls) carControls->Enable();
}

void carController::onDisable() {
    if (carControls) carControls->Disable();
}

// W reads as positive and S as negative. Needs carControls, so it must not be called before awake.
float carController::moveV() const { return carControls->carAction().moveV().readValue<float>(); }

// Needs rb, which fixedUpdate checks before it calls a force method.
void carController::push(Vec3 force, Vec3 worldPoint) {
    assert(force.isFinite() && worldPoint.isFinite() && "vehicle force is not finite");
    rb->addForceAtPosition(force, worldPoint);
}

void carController::twist(Vec3 torque) {
    assert(torque.isFinite() && "vehicle torque is not finite");
    rb->addTorque(torque);
}

void carController::fixedUpdate() {
    if (!configured_ || !rb) return;
    const float dt = Time::fixedDeltaTime();
    Transform& self = transform();

    carVelocity = self.inverseTransformDirection(rb->velocity());
    const float speedNow = carVelocity.length();
    curveVelocity = speedNow / kCurveSpeedScale;
    // With the default gain, a full press and a 0.02 s step this is 150 × 1 × 0.02 × 1000 = 3000
    // N.
    brakeInput = brake * carControls->carAction().brake().readValue<float>() * dt * kPerStepScale;
    // The sign of accelFwd carries into the force: with speed 200, accelFwd −0.5, a 0.02 s step
    // and a curve value of 1 it is −2000 N, a push backward.
    speedValue =
        speed * accelFwd * dt * kPerStepScale * speedCurve(std::fabs(carVelocity.z) / kCurveSpeedScale);
    // Takes no step length, unlike the brake, drive and steering values; the grip code multiplies
    // by kGripScale instead.
    fricValue = friction * frictionCurve(speedNow / kCurveSpeedScale);
    turnValue = turn * steerAmount * dt * kPerStepScale * turnCurve(speedNow / kCurveSpeedScale);

    // Cast in every step, by flying vehicles too, so that `hit` always tells what lies
    // below.
    const bool onGround =
        scene().service<PhysicsWorld>().raycast(groundCheck->position(), -self.up(), maxRayLength, hit);
    // A miss clears the result, so that no reader takes the ground of an earlier step for the
    // present one.
    if (!onGround) hit = RaycastHit{};

    // Returns before grounded is touched, so a vehicle that flies from the start keeps the false
    // set in awake, and audioControl treats it as airborne.
    if (AirVehicle) {
        AirController();
        return;
    }
    if (onGround) {
        accelarationLogic();
        turningLogic();
        frictionLogic();
        brakeLogic();
        // A side speed of 35 units/s reads the curve at 0.5; if the curve gives 0.5 there,
        // dragAmount 4 results in an angular drag of 2.
        rb->angularDrag = dragAmount * driftCurve(std::fabs(carVelocity.x) / kDriftSpeedScale);
        grounded = true;
        // On the ground the centre of mass is the body's origin, in the air the CentreOfMass
        // object. Both branches set it, since otherwise a take-off or landing would keep the other
        // branch's centre.
        rb->setCenterOfMass(Vec3::zero());
    } else {
        grounded = false;
        // Replaces the drag that brakeLogic left from the last step on the ground.
        rb->drag = drive::kAirborneDrag;
        rb->setCenterOfMass(CentreOfMass->localPosition());
        if (!airDrag) rb->angularDrag = drive::kAirborneDrag;
    }
}

// Runs for a vehicle that is not configured too, so the two methods it calls must do without rb
// and the objects awake checks.
void carController::update() {
    tireVisuals();
    audioControl();
}

void carController::accelarationLogic() {
    // Each push applies the whole speedValue, so the count multiplies the force: two pushes of
    // 4000 N add up to 8000 N, and a count of zero lets the vehicle coast.
    const int pushes = drive::drivePushCount(accelFwd, moveV());
    for (int i = 0; i < pushes; ++i) push(transform().forward() * speedValue, groundCheck->position());
}

void carController::turningLogic() {
    // Each twist applies the whole turnValue with its own sign, so two of the same sign double the
    // torque and two of opposite signs cancel out.
    const drive::SteeringTwists twists = drive::steeringTwists(carVelocity.z, moveV(), accelFwd);
    for (int i = 0; i < twists.count; ++i)
        twist(transform().up() * (static_cast<float>(twists.signs[static_cast<std::size_t>(i)]) * turnValue));
}

void carController::frictionLogic() {
    // Returning here leaves frictionAngle at the value of the last step that gripped.
    if (!drive::gripsAt(carVelocity.length())) return;
    frictionAngle = drive::frictionTiltFactor(drive::tiltDegrees(transform().up()));
    const float nx = drive::slideShare(carVelocity);
    // nx is negated so that the force works against the slide: fricValue 70, a tilt factor of 1
    // and nx 0.5 give 70 × 1 × 100 × −0.5 = −3500 N, toward the body's left.
    push(transform().right() * fricValue * frictionAngle * kGripScale * (-nx), fricAt->position());
}

void carController::brakeLogic() {
    if (const int sign = drive::brakeSign(carVelocity.z); sign != 0)
        push(transform().forward() * (static_cast<float>(sign) * brakeInput), groundCheck->position());
    // Set even when no brake force was pushed, because a ground step has to replace the drag left
    // over from the air.
    rb->drag = drive::groundLinearDrag(carVelocity.length());
}

// Does the work of the ground methods for a flyer, but pushes along the flattened axes and turns
// about the world's up instead of the body's. It relies on the values fixedUpdate has just stored.
// The tilt factor is kept local, so frictionAngle does not change here.
void carController::AirController() {
    const float dt = Time::fixedDeltaTime();
    const Transform& self = transform();
    const Vec3 up = self.up();
    const Vec3 flatForward = drive::flatten(self.forward());
    const Vec3 flatRight = drive::flatten(self.right());
    const float speedNow = carVelocity.length();

    // Gravity no longer acts on the body by itself; its strength goes into flyingLift together
    // with the up and down input. Nothing in this class turns it on again.
    rb->useGravity = false;
    const float upDown = carControls->carAction().up_down().readValue<float>();
    const Vec3 lift = drive::flyingLift(UpForce, PhysicsWorld::gravity().y, dt, up, upDown);
    assert(lift.isFinite() && "vehicle lift is not finite");
    // Applied without a point, so the lift does not turn the body. It does not go through push,
    // hence the separate finite check above.
    rb->addForce(lift);

    // Thrust needs a positive share, which scales speedValue; the direction still comes from the
    // sign of accelFwd.
    if (const float share = drive::flyingThrustShare(moveV()); share > 0)
        push(flatForward * speedValue * share, groundCheck->position());
    twist(Vec3::up() * turnValue);
    if (drive::gripsAt(speedNow)) {
        const float tiltFactor = drive::frictionTiltFactor(drive::tiltDegrees(up));
        const float nx = drive::slideShare(carVelocity);
        push(flatRight * fricValue * tiltFactor * kGripScale * (-nx), fricAt->position());
    }
    if (const int sign = drive::brakeSign(carVelocity.z); sign != 0)
        push(flatForward * (static_cast<float>(sign) * brakeInput), groundCheck->position());
    rb->drag = drive::flyingLinearDrag(speedNow);
}

void carController::tireVisuals() {
    const float spin = feedback::tireSpinDegrees(carVelocity.z);
    for (const Ref<Transform>& entry : TireMeshes) {
        Transform* mesh = entry.get();
        if (!mesh) continue;
        mesh->rotateAround(mesh->position(), mesh->right(), spin);
        // The spin turns about the mesh's own centre; pinning it keeps rounding from
        // walking the mesh off its pivot over thousands of frames.
        mesh->setLocalPosition(Vec3::zero());
    }
    // Keyboard and on-screen steering each pull the shown angle in turn, every frame.
    for (const Ref<Transform>& entry : TurnTires) {
        Transform* pivot = entry.get();
        if (!pivot) continue;
        const float moveH = carControls->carAction().moveH().readValue<float>();
        pivot->setLocalRotation(feedback::pullSteering(pivot->localRotation(), TurnAngle * moveH, slerpTime));
        // Starts from the result of the pull above, so an idle steerAmount of 0 still draws the
        // shown angle back toward straight.
        pivot->setLocalRotation(
            feedback::pullSteering(pivot->localRotation(), TurnAngle * steerAmount, slerpTime));
    }
}

void carController::audioControl() {
    // Gives null both for an index past the end and for an empty entry, so a vehicle may list
    // fewer than three sounds.
    auto sound = [this](std::size_t index) {
        return index < engineSounds.size() ? engineSounds[index].get() : nullptr;
    };
    if (AudioSource* skid = sound(1)) {
        skid->setMute(feedback::skidSoundMuted(grounded, carVelocity.x, SkidEnable));
        skid->setPitch(1);
    }
    // curveVelocity is refreshed in fixedUpdate, so the pitch follows the last physics step; both
    // engine sounds share it.
    const float pitch = feedback::enginePitch(engineCurve(curveVelocity));
    if (AudioSource* engine = sound(0)) engine->setPitch(pitch);
    if (AudioSource* secondEngine = sound(2)) secondEngine->setPitch(pitch);
}

// Has no effect: camera shake is a component of the camera's own, and nothing in the
// vehicle calls this.
void carController::ShakeCamera(float, float) {}

void carController::reflect(TypeBuilder<carController>& type) {
    // range() and required() qualify the field named just before them, so they have to move with
    // it when the list is reordered. Step state such as grounded and carVelocity is not
    // registered.
    type.field("SuspensionDistance", &carController::SuspensionDistance)
        .range(kLength)
        .field("suspensionForce", &carController::suspensionForce)
        .range(kSpring)
        .field("suspensionDamper", &carController::suspensionDamper)
        .range(kSpring)
        .field("groundCheck", &carController::groundCheck)
        .required()
        .field("fricAt", &carController::fricAt)
        .required()
        .field("CentreOfMass", &carController::CentreOfMass)
        .required()
        .field("dustparticles", &carController::dustparticles)
        .field("speed", &carController::speed)
        .range(kGain)
        .field("turn", &carController::turn)
        .range(kGain)
        .field("brake", &carController::brake)
        .range(kGain)
        .field("friction", &carController::friction)
        .range(kGain)
        .field("dragAmount", &carController::dragAmount)
        .range(ValidRange::between(0, 1e4))
        .field("TurnAngle", &carController::TurnAngle)
        .field("maxRayLength", &carController::maxRayLength)
        .range(kLength)
        .field("slerpTime", &carController::slerpTime)
        .range(ValidRange::between(0, 1))
        .field("TireMeshes", &carController::TireMeshes)
        .required()
        .field("TurnTires", &carController::TurnTires)
        .required()
        .field("frictionCurve", &carController::frictionCurve)
        .required()
        .field("speedCurve", &carController::speedCurve)
        .required()
        .field("turnCurve", &carController::turnCurve)
        .required()
        .field("driftCurve", &carController::driftCurve)
        .required()
        .field("engineCurve", &carController::engineCurve)
        .required()
        .field("engineSounds", &carController::engineSounds)
        .required()
        .field("airDrag", &carController::airDrag)
        .field("AirVehicle", &carController::AirVehicle)
        .field("UpForce", &carController::UpForce)
        .range(kLift)
        .field("SkidEnable", &carController::SkidEnable)
        .range(ValidRange::between(0, 1e4))
        .field("skidWidth", &carController::skidWidth)
        .range(kLength);
}

}  // namespace greenlight
