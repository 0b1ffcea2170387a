#pragma once

// Shows, in a level, the drivable vehicle that the garage made current.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Selected_car : public Component {
public:
    // One drivable vehicle per vehicle number, in catalogue order, all hidden as authored.
    std::vector<Ref<SceneObject>> Select_car;

    void start() override;

    static void reflect(TypeBuilder<Selected_car>& t) {
        t.field("Select_car", &Selected_car::Select_car).required();
    }
};

}  // namespace greenlight
