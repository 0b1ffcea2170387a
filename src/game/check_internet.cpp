#include "game/check_internet.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/device/reachability.hpp"
#include "game/shown.hpp"

namespace greenlight {

void Check_Internet::awake() { holdIfOffline(); }
void Check_Internet::start() { holdIfOffline(); }

// Online, the time scale and the panel are left as they are.
void Check_Internet::holdIfOffline() {
    if (internetReachable()) return;
    Time::setTimeScale(0);
    show(Internet_connection_Panel);
}

void Check_Internet::update() {
    if (Check_internet_var != 1) return;
    const bool online = internetReachable();
    Time::setTimeScale(online ? 1.0f : 0.0f);
    setShown(Internet_connection_Panel, !online);
    Check_internet_var = 0;
}

// The retry button runs before this frame's updates and the reload lands after them,
// so update() sees the request first: a retry that finds the connection restores the
// time scale, which then holds in the reloaded scene.
void Check_Internet::Try_Again() {
    Check_internet_var = 1;
    scenes::load(scenes::activeIndex());
}

}  // namespace greenlight
