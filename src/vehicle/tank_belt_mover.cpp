/*
 * Checks the belt's references on load, finds the renderer on start, and then moves the texture a
 * little each frame. No running total is kept here: the offset lives in the material, and update
 * reads it back, steps it by the controller's forward speed and writes it again.
 */
#include "vehicle/tank_belt_mover.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

void TankBeltMover::awake() {
    // Both are template errors, reported when the vehicle is loaded rather than when it
    // first drives.
    if (!vehicle) {
        logError("TankBeltMover: vehicle is not set; the tracks stand still", &object());
    } else if (!vehicle->getComponent<carController>()) {
        logError("TankBeltMover: vehicle '" + vehicle->object().path() +
                     "' carries no carController to read its speed from",
                 &object());
    }
    const MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer || renderer->sharedMaterials().empty())
        logError("TankBeltMover: beltMat: the object has no MeshRenderer with a material to scroll",
                 &object());
}

void TankBeltMover::start() {
    // Until this is set, beltMat returns null and update does nothing.
    beltRenderer_ = getComponent<MeshRenderer>();
    // Makes the renderer's own copies now, so the first frame already scrolls this belt alone.
    beltMat();
}

Material* TankBeltMover::beltMat() const {
    MeshRenderer* renderer = beltRenderer_.get();
    return renderer ? renderer->material(0) : nullptr;
}

void TankBeltMover::update() {
    const RigidBody* body = vehicle.get();
    const carController* controller = body ? body->getComponent<carController>() : nullptr;
    Material* belt = beltMat();
    // Returns silently because awake has already logged what was missing on load; logging here
    // would repeat every frame.
    if (!controller || !belt) return;
    // Starting from the stored offset makes the steps add up; starting from zero would pin the
    // belt near one position.
    const Vec2 offset = belt->textureOffset(Material::kMainTex);
    belt->setTextureOffset(Material::kMainTex,
                           variant::scrolledBeltOffset(offset, BeltSpeed, controller->carVelocity.z));
}

void TankBeltMover::reflect(TypeBuilder<TankBeltMover>& type) {
    type.field("vehicle", &TankBeltMover::vehicle).required().field("BeltSpeed", &TankBeltMover::BeltSpeed);
}

}  // namespace greenlight
