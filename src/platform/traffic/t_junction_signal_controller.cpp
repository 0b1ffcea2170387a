/*
 * Runs a junction's lights as one endless routine: the main road, then the side road, then the
 * pedestrians, each getting green while the other groups are red. awake() sets every head to red,
 * and start() launches the routine, which sleeps between steps for the times set on the component.
 * Trigger contacts are handled apart from the cycle and only mark whoever is in the signal zone.
 */
#include "platform/traffic/t_junction_signal_controller.hpp"

#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {
namespace {

// Heads that no longer exist are skipped, so the cycle goes on with the rest.
template <class Switch>
void forEach(const std::vector<Ref<SignalHead>>& heads, Switch&& change) {
    for (const Ref<SignalHead>& ref : heads)
        if (SignalHead* head = ref.get()) change(*head);
}

}  // namespace

void TJunctionSignalController::awake() {
    // The cycle only touches the group whose turn it is, so the others must already be red when it
    // begins.
    for (auto* heads : {&mainRoadLights, &sideRoadLights, &peopleLights})
        forEach(*heads, [](SignalHead& h) { h.ChangeRed(true); });
}

void TJunctionSignalController::start() { startRoutine(cycle()); }

Routine TJunctionSignalController::cycle() {
    for (;;) {
        for (bool main : {true, false}) {
            // Refers to the component's own list, not a copy, because it is used again after each
            // wait.
            const std::vector<Ref<SignalHead>>& heads = main ? mainRoadLights : sideRoadLights;
            bool arrow = main ? mainRoadArrow : sideRoadArrow;
            // Red is still lit here, so red and yellow show together before green.
            forEach(heads, [](SignalHead& h) { h.ChangeYellow(true); });
            co_await seconds(yellowTime);
            forEach(heads, [arrow](SignalHead& h) {
                h.ChangeRed(false);
                h.ChangeYellow(false);
                h.ChangeGreen(true);
                if (arrow) h.ChangeArrow(true);
            });
            co_await seconds(greenTime);
            // Each round waits twice, so the flicker adds 2 * maxFlickCount * flickRate to the
            // green: 3 rounds at 0.5 s last 3 s. A round lights the glow and then darkens it, so
            // the last one ends dark, just before green is switched off.
            for (int i = 0; i < maxFlickCount; ++i) {
                for (bool lit : {true, false}) {
                    co_await seconds(flickRate);
                    forEach(heads, [lit, arrow](SignalHead& h) {
                        h.ChangeGreenEmission(lit);
                        if (arrow) h.ChangeArrowEmission(lit);
                    });
                }
            }
            forEach(heads, [arrow](SignalHead& h) {
                h.ChangeGreen(false);
                if (arrow) h.ChangeArrow(false);
                h.ChangeYellow(true);
            });
            co_await seconds(yellowTime);
            forEach(heads, [](SignalHead& h) {
                h.ChangeYellow(false);
                h.ChangeRed(true);
            });
            // All groups are red during this wait, which lets the junction empty before the next
            // one gets green.
            co_await seconds(redTime);
        }
        // Reached only after both roads have had their turn, so pedestrians cross once per cycle.
        // Their heads have no yellow phase and go straight between red and green.
        forEach(peopleLights, [](SignalHead& h) {
            h.ChangeRed(false);
            h.ChangeGreen(true);
        });
        co_await seconds(peopleTime);
        for (int i = 0; i < maxFlickCount; ++i) {
            for (bool lit : {true, false}) {
                co_await seconds(flickRate);
                forEach(peopleLights, [lit](SignalHead& h) { h.ChangeGreenEmission(lit); });
            }
        }
        forEach(peopleLights, [](SignalHead& h) {
            h.ChangeGreen(false);
            h.ChangeRed(true);
        });
        // The same all-red pause, before the main road starts again.
        co_await seconds(redTime);
    }
}

// The mark is set again for as long as the contact lasts and is cleared only on leaving.
void TJunctionSignalController::onTriggerStay(Component& other) { markInSignalZone(other, true); }
void TJunctionSignalController::onTriggerExit(Component& other) { markInSignalZone(other, false); }

void TJunctionSignalController::reflect(TypeBuilder<TJunctionSignalController>& t) {
    // Each noEmptyEntries applies to the list named just before it.
    t.field("mainRoadLights", &TJunctionSignalController::mainRoadLights)
        .noEmptyEntries()
        .field("sideRoadLights", &TJunctionSignalController::sideRoadLights)
        .noEmptyEntries()
        .field("peopleLights", &TJunctionSignalController::peopleLights)
        .noEmptyEntries()
        .field("mainRoadArrow", &TJunctionSignalController::mainRoadArrow)
        .field("sideRoadArrow", &TJunctionSignalController::sideRoadArrow)
        .field("greenTime", &TJunctionSignalController::greenTime)
        .field("yellowTime", &TJunctionSignalController::yellowTime)
        .field("redTime", &TJunctionSignalController::redTime)
        .field("peopleTime", &TJunctionSignalController::peopleTime)
        .field("flickRate", &TJunctionSignalController::flickRate)
        .field("maxFlickCount", &TJunctionSignalController::maxFlickCount);
}

}  // namespace greenlight
