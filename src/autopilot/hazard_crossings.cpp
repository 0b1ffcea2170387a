#include "autopilot/hazard_crossings.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

namespace {

constexpr float kSearch = 20;    // units of route either side of the hazard searched
constexpr float kSweepTime = 6;  // seconds a moving hazard is followed to find its path
constexpr float kSweepStep = 0.1f;

// Whether the car, with its middle at `at` on the route, touches `box`.
bool carTouches(const RoutePath& route, float at, const WorldBox& box, const CarShape& car, float margin) {
    const Vec3 centre = route.pointAt(at) + Vec3::up() * car.height;
    const Vec3 along = route.directionAt(at) * car.spacing;
    return distanceToBox(box, centre + along) < car.radius + margin ||
           distanceToBox(box, centre - along) < car.radius + margin;
}

}  // namespace

int Crossing::stations() const { return static_cast<int>(std::floor((to_ - from_) / kStation)) + 1; }

void Crossing::watch(const RoutePath& route, const CarShape& car) {
    const int moments = static_cast<int>(kAhead / kStep) + 1;
    const int places = stations();
    taken_.assign(static_cast<std::size_t>(moments * places), false);
    const float margin = hazard_->moving ? car.margin : 0;
    for (int k = 0; k < moments; ++k) {
        WorldBox box;
        // A hazard taken away leaves its timeline free.
        if (!hazard_->boxAfter(hazard_->moving ? static_cast<float>(k) * kStep : 0, box)) break;
        for (int j = 0; j < places; ++j)
            taken_[static_cast<std::size_t>(k * places + j)] =
                carTouches(route, from_ + static_cast<float>(j) * kStation, box, car, margin);
    }
}

bool Crossing::freeAt(float seconds, float at, float reach) const {
    if (taken_.empty()) return true;
    if (at + reach < from_ || at - reach > to_) return true;
    const int places = stations();
    const int moments = static_cast<int>(taken_.size()) / places;
    const int k = static_cast<int>(std::lround(std::max(seconds, 0.0f) / kStep));
    if (k >= moments) return false;
    const int a = std::max(0, static_cast<int>(std::floor((at - reach - from_) / kStation)));
    const int b = std::min(places - 1, static_cast<int>(std::ceil((at + reach - from_) / kStation)));
    for (int j = a; j <= b; ++j)
        if (taken_[static_cast<std::size_t>(k * places + j)]) return false;
    return true;
}

std::vector<Crossing> findCrossings(const HazardView& view, const RoutePath& route, float from, float to,
                                    const CarShape& car) {
    std::vector<Crossing> out;
    for (const SeenHazard& hazard : view.hazards()) {
        WorldBox now;
        if (!hazard.boxAfter(0, now)) continue;
        const float nearest = route.locate(now.center, from, to);
        if (distance(route.pointAt(nearest), now.center) > kSearch + 10) continue;
        const float margin = hazard.moving ? car.margin : 0;
        float first = 1e9f, last = -1e9f;
        const float sweep = hazard.moving ? kSweepTime : 0;
        for (float t = 0; t <= sweep + 1e-3f; t += kSweepStep) {
            WorldBox box;
            if (!hazard.boxAfter(t, box)) break;
            for (float at = std::max(0.0f, nearest - kSearch);
                 at <= std::min(route.length(), nearest + kSearch); at += Crossing::kStation) {
                if (carTouches(route, at, box, car, margin)) {
                    first = std::min(first, at);
                    last = std::max(last, at);
                }
            }
        }
        if (first <= last) out.emplace_back(hazard, first - Crossing::kStation, last + Crossing::kStation);
    }
    std::sort(out.begin(), out.end(),
              [](const Crossing& a, const Crossing& b) { return a.from() < b.from(); });
    return out;
}

}  // namespace greenlight
