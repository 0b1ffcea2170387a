#include "water/water_pool.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "water/poolsmanager.hpp"

namespace greenlight {
namespace {

bool listed(const WaterPool& pool) {
    const auto& pools = Poolsmanager::pools;
    return std::any_of(pools.begin(), pools.end(), [&](const Ref<WaterPool>& p) { return p.get() == &pool; });
}

}  // namespace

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
    if (!listed(*this)) Poolsmanager::pools.emplace_back(this);
}

void WaterPool::removePool() {
    auto& pools = Poolsmanager::pools;
    // A handle whose pool is gone is dropped with it.
    std::erase_if(pools, [&](const Ref<WaterPool>& p) { return p.get() == this || !p; });
}

bool WaterPool::positionIsInside(Vec3 _pos) const {
    const BoxCollider* box = _water.get();
    if (!box) box = object().getComponent<BoxCollider>();
    return box && box->bounds().contains(_pos);
}

}  // namespace greenlight
