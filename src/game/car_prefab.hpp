#pragma once

// One entry of the garage's catalogue; its position in the catalogue is the vehicle
// number that the progress store and every level's vehicle lists use.

#include "engine/core/content.hpp"
#include "engine/core/field_codec.hpp"

namespace greenlight {

struct CarPrefab {
    // Display model, made on the garage's display spot. Its root carries the tag
    // "ignoreSensor", by which the garage finds it again to take it away.
    PrefabRef vehicle;
    int price = 0;  // coins
    // Ratings 0 to 100, shown on the rating bars.
    int speed = 0;
    int Break = 0;
    int engine = 0;
    int nitro = 0;

    static void reflect(RecordFields<CarPrefab>& f) {
        f.field("vehicle", &CarPrefab::vehicle)
            .field("price", &CarPrefab::price)
            .field("speed", &CarPrefab::speed)
            .field("Break", &CarPrefab::Break)
            .field("engine", &CarPrefab::engine)
            .field("nitro", &CarPrefab::nitro);
    }
};

}  // namespace greenlight
