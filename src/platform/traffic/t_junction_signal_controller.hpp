#pragma once

// The traffic package's signal controller for a T-junction. The through road (both
// directions at once) and the side road take turns, then the pedestrians cross:
//   each road: red and yellow, green (with the turn arrow where the road has one), a
//   flicker of `maxFlickCount` darkenings `flickRate` apart, yellow, red hold;
//   pedestrians: green, flicker, red hold.
// It switches the heads only through the lamp operations every controller uses, and
// marks traffic inside its own trigger volume (the signal zone) as the others do.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "platform/traffic/signal_head.hpp"

namespace greenlight {

class TJunctionSignalController : public Component {
public:
    std::vector<Ref<SignalHead>> mainRoadLights;  // car heads of the through road
    std::vector<Ref<SignalHead>> sideRoadLights;  // car heads of the side road
    std::vector<Ref<SignalHead>> peopleLights;    // every pedestrian head
    bool mainRoadArrow = true;  // the through road's arrow (turning into the side road) lights with its green
    bool sideRoadArrow = true;  // the side road only turns: its arrow lights with its green
    float greenTime = 8;        // seconds
    float yellowTime = 2;
    float redTime = 2;
    float peopleTime = 6;
    float flickRate = 0.4f;
    int maxFlickCount = 3;

    void awake() override;
    void start() override;
    void onTriggerStay(Component& other) override;
    void onTriggerExit(Component& other) override;

    static void reflect(TypeBuilder<TJunctionSignalController>& t);

private:
    Routine cycle();
};

}  // namespace greenlight
