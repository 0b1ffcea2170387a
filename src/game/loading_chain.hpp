#pragma once

// The way every menu leaves a scene: a pause in which the panel's own effect plays (the
// delay stage), the loading screen, a fixed wait (the load stage), then a background load
// of the target scene whose progress drives the loading bar. When the load is done the
// engine replaces the scene, which ends the chain with its owner.
//
// Each owner keeps its loading screen, bar and latest load handle as fields of its own
// and names its stages after the menu action; these functions are the stages' bodies.

#include <functional>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/slider.hpp"

namespace greenlight {

// Waits `waitTime` scaled seconds, shows `loadingScreen`, then starts the load stage that
// `loadStage` makes as a new routine on `owner` and ends.
Routine delayStage(Component& owner, float waitTime, Ref<SceneObject> loadingScreen,
                   std::function<Routine()> loadStage);

// Waits `waitTime` scaled seconds, starts loading scene `target()` in the background and
// keeps the handle in `async` (a field of the routine's owner, which outlives the
// routine), then waits frame by frame until the load is done.
Routine loadStage(float waitTime, std::function<int()> target, std::optional<LoadHandle>& async);

// The owners' per-frame step: while `async` holds a load that is not done, the bar shows
// its progress. Nothing else moves the bar.
void followLoad(const std::optional<LoadHandle>& async, const Ref<ui::Slider>& loadingBar);

}  // namespace greenlight
