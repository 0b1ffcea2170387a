/*
 * Hands the engine host this game's type registration, report, autopilot and content directory,
 * then returns the host's result as the exit code.
 */
#include "autopilot/register_autopilot.hpp"
#include "engine/app/host.hpp"
#include "register_game.hpp"

int main(int argc, char** argv) {
    greenlight::GameHooks hooks;
    hooks.registerTypes = greenlight::registerGameTypes;
    hooks.extendReport = greenlight::extendReport;
    hooks.makeAutopilot = greenlight::makeLevelAutopilot;
    hooks.defaultContentDir = GREENLIGHT_CONTENT_DIR;
    return greenlight::runHost(argc, argv, hooks);
}
