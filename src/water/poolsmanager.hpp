#pragma once

// The registry of water. Every enabled pool that has a water box lists itself in
// `pools`, in the order the pools registered and each at most once, so that a floating
// body can ask of any point whether it lies in water and in which pool. The list is
// made empty when the program starts and is never replaced or cleared: it outlives
// scene loads, and the pools of an unloaded scene leave it as they are disabled and
// destroyed, so after a load it holds the new scene's pools only.

#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

class WaterPool;

class Poolsmanager : public Component {
public:
    // Handles only: the list owns no pool.
    static inline std::vector<Ref<WaterPool>> pools;

    static void reflect(TypeBuilder<Poolsmanager>&) {}
};

}  // namespace greenlight
