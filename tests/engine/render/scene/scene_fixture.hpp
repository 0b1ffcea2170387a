#pragma once

// Scenes written as JSON text, loaded with every engine component type the rendering
// components meet (physics for the ground and the bodies), then driven phase by phase
// with a clock the test controls.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_parser.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"

namespace greenlight::testing {

inline void registerSceneTypes() {
    registerPhysicsTypes(ComponentRegistry::global());
    registerRenderTypes(ComponentRegistry::global());
}

// The built, not yet awoken scene, or the error that stopped the load.
inline Result<std::unique_ptr<Scene>> buildSceneText(std::string_view text) {
    registerSceneTypes();
    auto parsed =
        parseSceneText(text, "test.json", FileKind::Scene, [](std::string_view name) -> Result<PrefabRef> {
            return ContentError{"", 0, 0, "", "", "", "", "no prefabs here: " + std::string(name)};
        });
    if (!parsed) return parsed.error();
    static const ContentLibrary kNoFolder{"."};
    return kNoFolder.buildScene(*parsed.value(), -1);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }

    // Loads and awakes the scene; the test fails on a load error.
    Scene& load(std::string_view text) {
        auto built = buildSceneText(text);
        if (!built) throw std::runtime_error(built.error().describe());
        scene = std::move(built.value());
        scene->awakeAll();
        return *scene;
    }

    // One frame of `dt` seconds: starts, then late updates (where cameras, trails and
    // particles work).
    void frame(float dt = 1.0f / 60) {
        Time::beginFrame(dt);
        scene->startPhase();
        scene->updatePhase();
        scene->lateUpdatePhase();
    }

    void physicsStep() {
        Time::beginFixedStep();
        scene->fixedPhase(Time::kFixedStep);
        Time::endFixedStep();
    }

    SceneObject& object(std::string_view name) {
        SceneObject* o = scene->findAny(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    template <class T>
    T& component(std::string_view name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }

    std::unique_ptr<Scene> scene;
};

}  // namespace greenlight::testing
