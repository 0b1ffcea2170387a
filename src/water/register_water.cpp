/*
 * Ties each water component class to a string name in the registry the caller passes in; the names
 * are literals, so renaming a class leaves its registered name unchanged.
 */
#include "water/register_water.hpp"

#include "engine/core/reflection.hpp"
#include "water/boat_wake.hpp"
#include "water/floating_physic_system.hpp"
#include "water/poolsmanager.hpp"
#include "water/water_pool.hpp"
#include "water/water_splash.hpp"

namespace greenlight {

void registerWaterTypes(ComponentRegistry& registry) {
    registry.add<Poolsmanager>("Poolsmanager");
    registry.add<WaterPool>("WaterPool");
    registry.add<FloatingPhysicSystem>("FloatingPhysicSystem");
    registry.add<WaterSplash>("WaterSplash");
    registry.add<BoatWake>("BoatWake");
}

}  // namespace greenlight
