/*
 * Gives each test its own engine, with helpers to load a scene from text, run frames and look up
 * objects and components by name. Loading again replaces the scene, so whatever was looked up
 * before must be looked up again. Failures to load or find something throw with the reason,
 * because GoogleTest's fatal assertions work only in functions that return void.
 */
#pragma once

// Scenes for the helper tests, written as JSON text with every engine type the helpers
// meet, run through the engine's whole frame (physics included) at a fixed frame time.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/register_audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_parser.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"
#include "engine/ui/register_ui.hpp"
#include "helpers/register_helpers.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

class HelpersTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Comes before the engine, which is built from its path and is destroyed first.
    TempDir contentDir;
    Engine engine{contentDir.path()};

    // The clock and the registry are shared by the tests: time is reset here, and the same types
    // are registered anew for each test, before it loads a scene.
    HelpersTest() {
        Time::reset();
        ComponentRegistry& registry = ComponentRegistry::global();
        registerPhysicsTypes(registry);
        registerRenderTypes(registry);
        registerUiTypes(registry);
        registerAudioTypes(registry);
        registerHelpersTypes(registry);
    }
    // Some tests pause or slow the shared clock, and the next one must not inherit that.
    ~HelpersTest() override { Time::setTimeScale(1); }

    Scene& load(std::string_view text) {
        auto parsed = parseSceneText(
            text, "test.json", FileKind::Scene, [](std::string_view name) -> Result<PrefabRef> {
                return ContentError{"", 0, 0, "", "", "", "", "no prefabs here: " + std::string(name)};
            });
        if (!parsed) throw std::runtime_error(parsed.error().describe());
        auto built = engine.content().buildScene(*parsed.value(), -1);
        if (!built) throw std::runtime_error(built.error().describe());
        engine.setScene(std::move(built.value()));
        return engine.scene();
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Rounds to the nearest frame: 0.55 s gives 33 frames even if the division lands just below
    // 33.
    void runFor(float seconds, float dt = kFrame) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    SceneObject& object(std::string_view name) {
        SceneObject* o = engine.scene().findAny(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    template <class T>
    T& component(std::string_view name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
};

}  // namespace greenlight::testing
