#pragma once

// The least 2D trigger the game needs: a rectangle in the x-y plane that tells the
// components of its object when another such rectangle starts to overlap it, through
// Component::onTriggerEnter2D(the other area). For a UI widget that plane is the screen,
// in pixels; for any other object it is the world's x-y plane. Rectangles are upright
// (an object's turn is not taken into account). Overlaps are looked at once per
// physics step, like the 3D trigger volumes, so nothing is reported while the game is
// paused; only the start of an overlap is reported.

#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

class TriggerArea2D : public Component {
public:
    Vec2 size{1, 1};  // scaled by the object's scale
    Vec2 offset;      // centre, relative to the object's position

    // Lower and upper corners in the plane.
    std::pair<Vec2, Vec2> corners() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<TriggerArea2D>& t) {
        t.field("size", &TriggerArea2D::size).field("offset", &TriggerArea2D::offset);
    }
};

// The enabled areas of one scene and which of them overlap.
class TriggerAreas2D final : public SceneService {
public:
    explicit TriggerAreas2D(Scene&) {}

    void add(TriggerArea2D& area);
    void remove(const TriggerArea2D& area);
    void fixedStep(float dt) override;

private:
    using Pair = std::pair<Ref<TriggerArea2D>, Ref<TriggerArea2D>>;
    bool wasTouching(const TriggerArea2D& a, const TriggerArea2D& b) const;
    static void report(TriggerArea2D& to, TriggerArea2D& other);

    std::vector<Ref<TriggerArea2D>> areas_;
    std::vector<Pair> touching_;  // overlapping at the last step
    std::vector<Pair> now_;       // scratch for this step
    std::vector<Pair> entered_;   // scratch: overlaps that began this step
};

}  // namespace greenlight
