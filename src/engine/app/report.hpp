#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace greenlight {

class FrameProfile;
class Scene;
class SceneObject;

struct RunTotals {
    long long frames = 0;
    double unscaledTime = 0;
    double loopSeconds = 0;  // of real time spent running frames, start-up left out
};

// The host's JSON report at exit: scene, frames, clocks, every store key, log counts, the
// watched objects and "profile", the mean milliseconds per frame of each phase. The game
// adds "vehicle" and "interstitials" (see GameHooks).
nlohmann::json buildReport(Scene& scene, const RunTotals& totals, const FrameProfile& profile,
                           const std::vector<std::string>& watch);

// One watched name: an object name (an active object wins over inactive ones of the
// same name) or "@Type" for the first object carrying that component type.
nlohmann::json describeWatched(Scene& scene, const std::string& name);

}  // namespace greenlight
