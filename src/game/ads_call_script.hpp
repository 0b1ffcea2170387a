#pragma once

// A one-shot sensor: once the player's vehicle has entered the box collider of this
// object, the collider is switched off, so the volume reports nothing more to any
// component of the object until the scene is loaded again.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Ads_call_script : public Component {
public:
    void onTriggerEnter(Component& otherCollider) override;

    static void reflect(TypeBuilder<Ads_call_script>&) {}
};

}  // namespace greenlight
