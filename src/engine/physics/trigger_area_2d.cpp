#include "engine/physics/trigger_area_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"

namespace greenlight {
namespace {

bool overlap(const TriggerArea2D& a, const TriggerArea2D& b) {
    auto [aMin, aMax] = a.corners();
    auto [bMin, bMax] = b.corners();
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

}  // namespace

std::pair<Vec2, Vec2> TriggerArea2D::corners() const {
    const Vec3 at = transform().position();
    const Vec3 scale = transform().lossyScale();
    const Vec2 centre{at.x + offset.x * scale.x, at.y + offset.y * scale.y};
    const Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return {centre - half, centre + half};
}

void TriggerArea2D::onEnable() { scene().service<TriggerAreas2D>().add(*this); }

void TriggerArea2D::onDisable() {
    if (auto* areas = scene().findService<TriggerAreas2D>()) areas->remove(*this);
}

void TriggerAreas2D::add(TriggerArea2D& area) {
    remove(area);
    areas_.emplace_back(&area);
}

void TriggerAreas2D::remove(const TriggerArea2D& area) {
    std::erase_if(areas_, [&](const Ref<TriggerArea2D>& r) { return r.get() == &area || !r; });
}

bool TriggerAreas2D::wasTouching(const TriggerArea2D& a, const TriggerArea2D& b) const {
    return std::any_of(touching_.begin(), touching_.end(), [&](const Pair& p) {
        return (p.first.get() == &a && p.second.get() == &b) || (p.first.get() == &b && p.second.get() == &a);
    });
}

void TriggerAreas2D::fixedStep(float) {
    now_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        TriggerArea2D* a = areas_[i].get();
        if (!a) continue;
        for (std::size_t j = i + 1; j < areas_.size(); ++j) {
            TriggerArea2D* b = areas_[j].get();
            if (!b || !overlap(*a, *b)) continue;
            now_.emplace_back(a, b);
            if (!wasTouching(*a, *b)) entered_.emplace_back(a, b);
        }
    }
    std::swap(touching_, now_);
    // Reports come after the look at every pair: a report may hide or destroy areas.
    for (const Pair& p : entered_) {
        // Destroys wait for the end of the frame, so both areas are still there; one
        // hidden by the first report hears nothing more.
        TriggerArea2D* a = p.first.get();
        TriggerArea2D* b = p.second.get();
        if (!a || !b) continue;
        report(*a, *b);
        report(*b, *a);
    }
}

void TriggerAreas2D::report(TriggerArea2D& to, TriggerArea2D& other) {
    SceneObject& object = to.object();
    // By index: a report may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled()) c.onTriggerEnter2D(other);
    }
}

}  // namespace greenlight
