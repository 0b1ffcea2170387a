/*
 * Finds the stretches of route that hazards can reach and tells, for one such stretch, which
 * places are free at a moment ahead. findCrossings sweeps each hazard's forecast over places along
 * the route and keeps the span it touches. On a crossing, watch then takes a fresh forecast, and
 * freeAt fills the timeline from it row by row as moments are asked for. Both go through CarPlaces
 * for the car's two spheres. A crossing points to its hazard instead of copying it, so the hazard
 * must outlive it.
 */
#include "autopilot/hazard_crossings.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

namespace {

constexpr float kSearch = 20;    // units of route either side of the hazard searched
constexpr float kSweepTime = 6;  // seconds a moving hazard is followed to find its path
constexpr float kSweepStep = 0.1f;

constexpr std::size_t kGroup = 8;  // places a group of CarPlaces holds

// A sphere round `points`: the middle of their bounds, out to the farthest.
void bound(const std::vector<Vec3>& a, const std::vector<Vec3>& b, std::size_t first, std::size_t end,
           Vec3& centre, float& radius) {
    Vec3 low = a[first], high = a[first];
    for (const std::vector<Vec3>* points : {&a, &b}) {
        for (std::size_t j = first; j < end; ++j) {
            const Vec3 p = (*points)[j];
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    }
    centre = (low + high) * 0.5f;
    // Measured to the farthest point, since half the diagonal of the bounds can be larger. Every
    // centre must lie inside, or a group could be ruled out wrongly.
    radius = 0;
    for (const std::vector<Vec3>* points : {&a, &b})
        for (std::size_t j = first; j < end; ++j) radius = std::max(radius, distance((*points)[j], centre));
}

}  // namespace

CarPlaces::CarPlaces(const RoutePath& route, const CarShape& car, const std::vector<float>& at) {
    ahead_.reserve(at.size());
    behind_.reserve(at.size());
    for (const float a : at) {
        const Vec3 centre = route.pointAt(a) + Vec3::up() * car.height;
        const Vec3 along = route.directionAt(a) * car.spacing;
        ahead_.push_back(centre + along);
        behind_.push_back(centre - along);
    }
    // bound reads the first point, so an empty row has to stop here; without groups, eachTouching
    // finds nothing.
    if (at.empty()) return;
    for (std::size_t first = 0; first < at.size(); first += kGroup) {
        // The last group takes what is left: 20 places make groups 0–8, 8–16 and 16–20, each end
        // exclusive.
        Group g{{}, 0, first, std::min(first + kGroup, at.size())};
        bound(ahead_, behind_, g.first, g.end, g.centre, g.radius);
        groups_.push_back(g);
    }
    all_.first = 0;
    all_.end = at.size();
    bound(ahead_, behind_, 0, at.size(), all_.centre, all_.radius);
}

// Both ends count when they fall on a place: a stretch from 10 to 12.2 has five, at 10, 10.5, 11,
// 11.5 and 12.
int Crossing::stations() const { return static_cast<int>(std::floor((to_ - from_) / kStation)) + 1; }

int Crossing::moments() const { return static_cast<int>(kAhead / kStep) + 1; }

void Crossing::watch(const RoutePath& route, const CarShape& car) {
    const int places = stations();
    // The places depend only on the route and the car's shape, so they are kept from one watch to
    // the next. The route is recognised by its address, so it must not be changed in place between
    // watches.
    if (placedOn_ != &route || !(placedCar_ == car)) {
        std::vector<float> at;
        for (int j = 0; j < places; ++j) at.push_back(from_ + static_cast<float>(j) * kStation);
        places_ = CarPlaces(route, car, at);
        placedOn_ = &route;
        placedCar_ = car;
    }
    taken_.assign(static_cast<std::size_t>(moments() * places), false);
    known_.assign(static_cast<std::size_t>(moments()), false);
    // With the default shape a standing hazard is kept 1.35 from the spheres' centres, a moving
    // one 1.95.
    reach_ = car.radius + (hazard_->moving ? car.margin : 0);
    motion_ = HazardMotion(*hazard_);
}

std::size_t Crossing::rowAt(int k) const {
    // One that stands still takes the same places at every moment: those of the first.
    if (!hazard_->moving) k = 0;
    // Rows lie one after another: with five places, moment 3 starts at index 15.
    const std::size_t row = static_cast<std::size_t>(k * stations());
    if (known_[static_cast<std::size_t>(k)]) return row;
    known_[static_cast<std::size_t>(k)] = true;
    // A hazard taken away leaves its timeline free.
    if (motion_)
        places_.eachTouching(motion_.boxAfter(static_cast<float>(k) * kStep), reach_,
                             [&](std::size_t j) { taken_[row + j] = true; });
    return row;
}

bool Crossing::freeAt(float seconds, float at, float reach) const {
    // Before the first watch there is no timeline and everything counts as free.
    if (taken_.empty()) return true;
    // Asked before the time is checked, so places off the stretch are free even beyond the
    // timeline's end.
    if (at + reach < from_ || at - reach > to_) return true;
    const int places = stations();
    // The nearest moment stands for the time asked, and a time in the past counts as now: 0.12 s
    // falls on moment 2.
    const int k = static_cast<int>(std::lround(std::max(seconds, 0.0f) / kStep));
    if (k >= moments()) return false;
    const std::size_t row = rowAt(k);
    // Rounded outward, so that the places just beyond the reach are checked too. On a stretch from
    // 10, a reach of 0.4 round 11.2 checks places 1 to 4, which are 10.5 to 12.
    const int a = std::max(0, static_cast<int>(std::floor((at - reach - from_) / kStation)));
    const int b = std::min(places - 1, static_cast<int>(std::ceil((at + reach - from_) / kStation)));
    for (int j = a; j <= b; ++j)
        if (taken_[row + static_cast<std::size_t>(j)]) return false;
    return true;
}

std::vector<Crossing> findCrossings(const HazardView& view, const RoutePath& route, float from, float to,
                                    const CarShape& car) {
    std::vector<Crossing> out;
    for (const SeenHazard& hazard : view.hazards()) {
        const HazardMotion motion(hazard);
        if (!motion) continue;
        const WorldBox now = motion.boxAfter(0);
        const float nearest = route.locate(now.center, from, to);
        // Judged by where the hazard is now, whatever its heading, to spare far ones the costly
        // sweep.
        if (distance(route.pointAt(nearest), now.center) > kSearch + 10) continue;
        const float reach = car.radius + (hazard.moving ? car.margin : 0);
        std::vector<float> at;
        for (float a = std::max(0.0f, nearest - kSearch); a <= std::min(route.length(), nearest + kSearch);
             a += Crossing::kStation)
            at.push_back(a);
        const CarPlaces places(route, car, at);
        float first = 1e9f, last = -1e9f;
        const float sweep = hazard.moving ? kSweepTime : 0;
        // The small allowance lets the step at six seconds through despite rounding; a standing
        // hazard gets the single step at zero.
        for (float t = 0; t <= sweep + 1e-3f; t += kSweepStep) {
            places.eachTouching(motion.boxAfter(t), reach, [&](std::size_t j) {
                first = std::min(first, at[j]);
                last = std::max(last, at[j]);
            });
        }
        // Contact may begin or end between two places, so the stretch gains one on each side:
        // touched from 12 to 14.5, it runs from 11.5 to 15. If nothing was touched, first is still
        // above last and no crossing is made.
        if (first <= last) out.emplace_back(hazard, first - Crossing::kStation, last + Crossing::kStation);
    }
    std::sort(out.begin(), out.end(),
              [](const Crossing& a, const Crossing& b) { return a.from() < b.from(); });
    return out;
}

}  // namespace greenlight
