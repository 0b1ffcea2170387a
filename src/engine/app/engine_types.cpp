#include "engine/app/engine_types.hpp"

#include "engine/core/reflection.hpp"

namespace greenlight {

void registerEngineTypes(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace greenlight
