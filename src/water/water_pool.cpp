/*
 * Keeps the shared pool list in step with which pools are enabled and answers whether a point lies
 * in a pool's water. addPool settles `_water` before it lists the pool, so a pool without a box is
 * not added. removePool serves both disabling and destruction, and a second run finds nothing left
 * to take out.
 */
#include "water/water_pool.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "water/poolsmanager.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { Poolsmanager::pools.clear(); }};
namespace {

bool listed(const WaterPool& pool) {
    const auto& pools = Poolsmanager::pools;
    return std::any_of(pools.begin(), pools.end(), [&](const Ref<WaterPool>& p) { return p.get() == &pool; });
}

// The content check of a pool's object: what addPool will find there.
std::optional<std::string> waterBoxMissing(std::span<const DescribedComponent> objectComponents) {
    // A set `_water` or one trigger box is enough, in whichever order the components come,
    // matching the two ways addPool can end up with a box.
    for (const DescribedComponent& c : objectComponents) {
        if (c.type->cppType == typeid(WaterPool)) {
            const Json* water = c.value("_water");
            if (water && !water->is_null()) return std::nullopt;
        }
        if (c.type->cppType != typeid(BoxCollider)) continue;
        const Json* trigger = c.value("isTrigger");
        if (trigger && trigger->is_boolean() && trigger->get<bool>()) return std::nullopt;
    }
    return std::string(WaterPool::kNoWaterBoxError);
}

}  // namespace

void WaterPool::reflect(TypeBuilder<WaterPool>& t) {
    t.field("_water", &WaterPool::_water).objectRule(waterBoxMissing);
}

void WaterPool::addPool() {
    for (BoxCollider* box : object().getComponents<BoxCollider>()) {
        if (box->isTrigger) {
            _water = box;
            break;
        }
    }
    if (!_water) {
        logError(kNoWaterBoxError, &object());
        return;
    }
    // Keeps a pool from being entered twice when addPool runs again.
    if (!listed(*this)) Poolsmanager::pools.emplace_back(this);
}

void WaterPool::removePool() {
    auto& pools = Poolsmanager::pools;
    // A handle whose pool is gone is dropped with it.
    std::erase_if(pools, [&](const Ref<WaterPool>& p) { return p.get() == this || !p; });
}

bool WaterPool::positionIsInside(Vec3 _pos) const {
    const BoxCollider* box = _water.get();
    // This box need not be a trigger, unlike the one addPool looks for.
    if (!box) box = object().getComponent<BoxCollider>();
    return box && box->bounds().contains(_pos);
}

}  // namespace greenlight
