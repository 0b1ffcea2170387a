/*
 * Renews the signal zone mark on every stay report and clears it on exit.
 */
#include "traffic/semaphore_system.hpp"

#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {

void SemaphoreSystem::onTriggerStay(Component& other) { markInSignalZone(other, true); }
void SemaphoreSystem::onTriggerExit(Component& other) { markInSignalZone(other, false); }

}  // namespace greenlight
