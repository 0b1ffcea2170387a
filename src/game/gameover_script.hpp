#pragma once

// A hazard of a level. The player's vehicle touching it is removed from the level and
// the crash is announced to the level's Game_over_handler through its static flag;
// once the level's finish line has been crossed, a hazard leaves the vehicle alone (a
// kill zone it falls into takes it quietly, with no game over).

#include "engine/core/reflection.hpp"

namespace greenlight {

class gameover_script : public Component {
public:
    void onCollisionEnter(const Collision& collision) override;
    // A hazard authored as a trigger volume (a kill zone) crashes the same way.
    void onTriggerEnter(Component& otherCollider) override;

    static void reflect(TypeBuilder<gameover_script>&) {}

private:
    // `killZone`: the hazard is a volume the vehicle fell into, not a solid it hit.
    void crash(SceneObject& touching, bool killZone);
};

}  // namespace greenlight
