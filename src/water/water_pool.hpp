#pragma once

// A body of water: an object whose trigger box is the water. While the component is
// enabled and has its box, the pool is listed in Poolsmanager::pools; floating bodies
// read from it only whether a point lies inside and where the top of the box is.

#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"

namespace greenlight {

class WaterPool : public Component {
public:
    static constexpr std::string_view kNoWaterBoxError =
        "There are no BOX COLLIDERS MARKED AS TRIGGER in this watert pool! Please, add at least one BOX "
        "COLLIDER "
        "and mark it as TRIGGER. this will be the water pool area.";

    // The box that is the water: at registration the first trigger box collider on this
    // object; when the object has none, whatever the scene set here (which may be a box
    // on another object). The scene owns it.
    Ref<BoxCollider> _water;

    // Chooses `_water` and lists the pool; a pool left without a water box logs
    // kNoWaterBoxError with this object as context and stays out of the list.
    void addPool();
    // Takes the pool out of the list; the others keep their order.
    void removePool();
    // Whether `_pos` lies in the world-axis box around the water box (so a turned pool
    // answers for the box that encloses it). A pool whose `_water` is gone falls back
    // on the first box collider of its object; with neither it holds no point.
    bool positionIsInside(Vec3 _pos) const;

    void onEnable() override { addPool(); }
    void onDisable() override { removePool(); }
    void onDestroy() override { removePool(); }

    static void reflect(TypeBuilder<WaterPool>& t);
};

}  // namespace greenlight
