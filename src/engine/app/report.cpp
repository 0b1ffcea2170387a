/*
 * Collects the state of a run into one JSON object. buildReport reads the scene, the game clock,
 * the progress store, the log counts and the process's resource use, and takes frame totals, phase
 * timings and the names to watch from its caller. Each watched name goes through describeWatched,
 * which looks up the object and describes it.
 */
#include "engine/app/report.hpp"

#include "engine/app/process_stats.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/widget_query.hpp"

namespace greenlight {
namespace {

nlohmann::json vec3(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Objects waiting to be destroyed never match. The "@Type" form takes the first carrier in scene
// order, active or not, while a plain name searches on past inactive objects and falls back to the
// first of them.
SceneObject* findWatched(Scene& scene, const std::string& name) {
    if (name.starts_with('@')) {
        std::string_view type = std::string_view(name).substr(1);
        for (auto& o : scene.objects())
            if (!o->destroyPending() && o->getComponent(type)) return o.get();
        return nullptr;
    }
    SceneObject* inactive = nullptr;
    for (auto& o : scene.objects()) {
        if (o->destroyPending() || o->name() != name) continue;
        if (o->activeInHierarchy()) return o.get();
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

// Milliseconds a physics step costs: Bullet's own step, and the rest of the step phase
// (the engine's sync and contacts, the components' fixed updates).
nlohmann::json stepCost(const Scene& scene) {
    const auto* world = scene.findService<PhysicsWorld>();
    const Engine* engine = Engine::current();
    // With no step taken there is no mean to compute: the null result avoids a division by zero
    // and appears as null in the report.
    if (!world || !engine || world->stepCost().steps == 0) return nullptr;
    const PhysicsWorld::StepCost cost = world->stepCost();
    const double steps = static_cast<double>(cost.steps);
    // With 120 steps, 0.06 s in Bullet and 0.09 s in the whole fixed phase, this gives 0.5 ms for
    // Bullet and 0.25 ms for the rest.
    return {{"steps", cost.steps},
            {"bulletMs", cost.bulletSeconds * 1000 / steps},
            {"oursMs", (engine->fixedPhaseSeconds() - cost.bulletSeconds) * 1000 / steps}};
}

}  // namespace

nlohmann::json describeWatched(Scene& scene, const std::string& name) {
    SceneObject* object = findWatched(scene, name);
    // A missing object still gets an entry, and "found" tells it from one that is merely inactive.
    if (!object) return {{"active", false}, {"found", false}};
    nlohmann::json out = {{"active", object->activeInHierarchy()},
                          {"position", vec3(object->transform().position())}};
    describeWidget(*object, out);
    return out;
}

nlohmann::json buildReport(Scene& scene, const RunTotals& totals, const FrameProfile& profile,
                           const std::vector<std::string>& watch) {
    // Made an object explicitly, because a default json value is null and an empty store would
    // then be reported as null instead of {}.
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : currentProgressStore().entries()) store[key] = value;

    nlohmann::json watched = nlohmann::json::object();
    // Keyed by name, so a name listed twice gives one entry.
    for (const auto& name : watch) watched[name] = describeWatched(scene, name);

    nlohmann::json phases = nlohmann::json::object();
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        phases[std::string(phaseName(phase))] = profile.meanMs(phase);
    }

    // Read after the watched objects are described, so that anything logged on the way is counted.
    LogCounts counts = logCounts();
    // The library builds an object from this list only because each element is a pair starting
    // with a string; one entry of another shape would turn the report into an array.
    return {
        {"scene", scene.buildIndex()},
        {"frames", totals.frames},
        {"time", Time::time()},
        {"unscaledTime", totals.unscaledTime},
        {"timeScale", Time::timeScale()},
        {"store", store},
        {"vehicle", nullptr},
        {"errors", counts.errors},
        {"warnings", counts.warnings},
        {"interstitials", 0},
        {"watch", watched},
        {"profile", phases},
        {"loopSeconds", totals.loopSeconds},
        {"physicsStep", stepCost(scene)},
        {"process", {{"peakMemoryMB", peakMemoryMegabytes()}, {"processorSeconds", processorSeconds()}}},
    };
}

}  // namespace greenlight
