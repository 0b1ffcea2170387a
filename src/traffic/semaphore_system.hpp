#pragma once

// The base of the crossing signal controllers: timing settings, the flicker state and
// the signal zone (the controller's own trigger volume), which marks the traffic cars
// and bicycles inside it so that they do not stop in the middle of the crossing.
// Every number and flag starts at 0 or false; scenes set the timings.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "traffic/view_people_semaphore.hpp"

namespace greenlight {

class SemaphoreSystem : public Component {
public:
    // What the current phase lights and flickers.
    enum class FlickType { CarGreen = 0, Arrow = 1, PeopleGreen = 2 };

    FlickType flickType = FlickType::CarGreen;
    int currentFlickCount = 0;         // darkenings done in the current flicker
    float currentFlickRate = 0;        // seconds left until the next toggle
    bool greenFlicking = false;        // a flicker is running
    bool currentFlickerState = false;  // toggle phase; false whenever no flicker runs
    std::vector<Ref<ViewPeopleSemaphore>> allPeopleLights;
    float greenTime = 0;    // seconds of steady green in a car phase
    float yellowTime = 0;   // seconds of yellow before and after a car green
    float redTime = 0;      // seconds of the red hold that ends every phase
    float peopleTime = 0;   // seconds of steady green in the pedestrian phase
    float flickRate = 0;    // seconds between two flicker toggles
    int maxFlickCount = 0;  // darkenings per flicker

    virtual Routine YellowOff() = 0;
    virtual Routine Red() = 0;

    void onTriggerStay(Component& other) override;
    void onTriggerExit(Component& other) override;

protected:
    virtual void SetFlow() = 0;
    virtual void ChangeSemaphoreState() = 0;
    virtual void StartFlick() = 0;
    virtual void Flick() = 0;
    virtual void EndFlick() = 0;
    virtual Routine YellowOn() = 0;
    virtual Routine Green() = 0;
    virtual Routine PeopleLights() = 0;

    template <class T>
    static void reflectTimings(TypeBuilder<T>& t) {
        t.field("allPeopleLights",
                static_cast<std::vector<Ref<ViewPeopleSemaphore>> T::*>(&SemaphoreSystem::allPeopleLights))
            .noEmptyEntries()
            .field("greenTime", static_cast<float T::*>(&SemaphoreSystem::greenTime))
            .field("yellowTime", static_cast<float T::*>(&SemaphoreSystem::yellowTime))
            .field("redTime", static_cast<float T::*>(&SemaphoreSystem::redTime))
            .field("peopleTime", static_cast<float T::*>(&SemaphoreSystem::peopleTime))
            .field("flickRate", static_cast<float T::*>(&SemaphoreSystem::flickRate))
            .field("maxFlickCount", static_cast<int T::*>(&SemaphoreSystem::maxFlickCount));
    }
};

template <>
struct EnumNames<SemaphoreSystem::FlickType> {
    static constexpr std::array<std::pair<SemaphoreSystem::FlickType, std::string_view>, 3> values{
        {{SemaphoreSystem::FlickType::CarGreen, "CarGreen"},
         {SemaphoreSystem::FlickType::Arrow, "Arrow"},
         {SemaphoreSystem::FlickType::PeopleGreen, "PeopleGreen"}}};
};

}  // namespace greenlight
