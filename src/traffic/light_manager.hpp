#pragma once

// A marker on a crossing saying what kind it is; nothing in the game reads it.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class LightManager : public Component {
public:
    bool TCrossroad = false;
    bool standardCrossroad = false;

    static void reflect(TypeBuilder<LightManager>& t) {
        t.field("TCrossroad", &LightManager::TCrossroad)
            .field("standardCrossroad", &LightManager::standardCrossroad);
    }
};

}  // namespace greenlight
