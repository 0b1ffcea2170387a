/*
 * Checks that a vehicle's wheel references are complete and keeps the editor component in the
 * opposite enabled state to this one. Missing parts are gathered as text by one function, which
 * awake then logs line by line. Nothing here repairs or blocks an incomplete vehicle.
 */
#include "vehicle/references.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "vehicle/vehicle_editor.hpp"

namespace greenlight {

namespace {

// What a wheel reference lacks for the editor, or nothing.
std::string wheelProblem(const char* field, const Ref<Transform>& wheel) {
    const Transform* t = wheel.get();
    if (!t) return std::string(field) + " is not set";
    if (!t->object().getComponent<SphereCollider>())
        return std::string(field) + " '" + t->object().path() + "' has no SphereCollider";
    if (!t->object().getComponent<ConfigurableJoint>())
        return std::string(field) + " '" + t->object().path() + "' has no ConfigurableJoint";
    return {};
}

}  // namespace

// GroundRayPt is not checked because it may be left empty. Wheels are reported in the order FL,
// FR, RL, RR, after the container.
std::vector<std::string> References::missingParts() const {
    std::vector<std::string> problems;
    if (!wheels) problems.push_back("wheels is not set");
    // The pairs hold pointers to the members, so the references themselves are not copied.
    for (const auto& [field, wheel] : {std::pair{"wheelFL", &wheelFL}, std::pair{"wheelFR", &wheelFR},
                                       std::pair{"wheelRL", &wheelRL}, std::pair{"wheelRR", &wheelRR}}) {
        std::string problem = wheelProblem(field, *wheel);
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
    return problems;
}

void References::awake() {
    // A broken template is reported when it loads, not when someone next lays it out.
    for (const std::string& problem : missingParts()) logError("References: " + problem, &object());
}

void References::onEnable() { enableEditor(false); }
void References::onDisable() { enableEditor(true); }

// Looks the editor up on each call and does nothing on an object that has none.
void References::enableEditor(bool enabled) {
    if (VehicleEditor* editor = getComponent<VehicleEditor>()) editor->setEnabled(enabled);
}

void References::reflect(TypeBuilder<References>& type) {
    type.field("GroundRayPt", &References::GroundRayPt)
        .field("wheels", &References::wheels)
        .required()
        .field("wheelFL", &References::wheelFL)
        .required()
        .field("wheelFR", &References::wheelFR)
        .required()
        .field("wheelRL", &References::wheelRL)
        .required()
        .field("wheelRR", &References::wheelRR)
        .required();
}

}  // namespace greenlight
