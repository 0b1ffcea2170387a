/*
 * Runs the two stages of a scene change as coroutines and copies the load's progress to the bar.
 */
#include "game/loading_chain.hpp"

#include "game/shown.hpp"

namespace greenlight {

Routine delayStage(Component& owner, float waitTime, Ref<SceneObject> loadingScreen,
                   std::function<Routine()> loadStage) {
    co_await seconds(waitTime);
    show(loadingScreen);
    owner.startRoutine(loadStage());
}

Routine loadStage(float waitTime, std::function<int()> target, std::optional<LoadHandle>& async) {
    co_await seconds(waitTime);
    // The local handle keeps the loop below on its own load even after another chain has
    // overwritten async.
    LoadHandle handle = scenes::loadAsync(target());
    async = handle;  // a later chain of the same owner replaces it
    while (!handle.isDone()) co_await nextFrame();
}

void followLoad(const std::optional<LoadHandle>& async, const Ref<ui::Slider>& loadingBar) {
    if (!async || async->isDone()) return;
    if (ui::Slider* bar = loadingBar.get()) bar->value = async->progress();
}

}  // namespace greenlight
