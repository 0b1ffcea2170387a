#include "vehicle/car_changer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

void carChanger::start() { make(); }

void carChanger::changeCarNumber() {
    if (cars.empty()) return;  // make() has already said so
    carNum = variant::nextTemplate(carNum, static_cast<int>(cars.size()));
    make();
    // The new vehicle went in last, so the first child is the one it replaces; one
    // already on its way out (two presses in a frame) does not count.
    for (Transform* child : transform().children()) {
        if (&child->object() == car.get() || child->object().destroyPending()) continue;
        scene().destroy(child->object());
        break;
    }
}

void carChanger::make() {
    if (cars.empty() || !cars[static_cast<std::size_t>(carNum)]) {
        logError("carChanger: cars has no vehicle template at " + std::to_string(carNum), &object());
        return;
    }
    car = &scene().instantiate(*cars[static_cast<std::size_t>(carNum)], transform().position(),
                               Quat::identity(), &transform());
}

void carChanger::Restart() { scenes::reload(); }

void carChanger::Quit() { quitApplication(); }

void carChanger::reflect(TypeBuilder<carChanger>& type) {
    type.field("cars", &carChanger::cars)
        .required()
        .operation("changeCarNumber", &carChanger::changeCarNumber)
        .operation("Restart", &carChanger::Restart)
        .operation("Quit", &carChanger::Quit);
}

}  // namespace greenlight
