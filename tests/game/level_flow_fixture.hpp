#pragma once

// Levels and menus built in code for the level-flow tests: an engine over a content
// folder that holds the whole build list (main menu and levels 1–40, each a placeholder)
// and five display-model prefabs, a fresh in-memory progress store, and frames of a
// tenth of a second so that every wait of the menus is a whole number of frames.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_store.hpp"
#include "game/game_over_handler.hpp"
#include "game/progress_keys.hpp"
#include "game/register_game_flow.hpp"
#include "platform/ads/ads_manager.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

inline constexpr float kFrame = 0.1f;  // seconds of game time per test frame
inline constexpr int kClaimableVehicles = 5;

inline int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

// "Vehicle 3 model": the root of display-model prefab vehicle_3.
inline std::string modelName(int vehicle) { return "Vehicle " + std::to_string(vehicle) + " model"; }

// Collects the error lines logged while it lives.
class ErrorCapture {
public:
    ErrorCapture() {
        setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorCapture() { setLogSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    std::vector<std::string> lines;
};

class LevelFlowTest : public ::testing::Test {
protected:
    TempDir content;
    ProgressStore store = ProgressStore::inMemory();
    ScopedProgressStore useStore{store};
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices

    LevelFlowTest() {
        registerGameFlowTypes(ComponentRegistry::global());
        writeContent();
        engine.emplace(content.path());
        loop.emplace(*engine, devices);
    }
    ~LevelFlowTest() override { engine.reset(); }

    // A scene built in code under the given build number; adopt() makes it the active one.
    static std::unique_ptr<Scene> sceneNumber(int buildIndex) {
        return std::make_unique<Scene>("scene " + std::to_string(buildIndex), buildIndex);
    }
    Scene& adopt(std::unique_ptr<Scene> scene) {
        engine->setScene(std::move(scene));
        return engine->scene();
    }
    Scene& active() { return engine->scene(); }
    // Whether the active scene's object of that name is switched on.
    bool shown(const char* name) {
        SceneObject* o = active().findAny(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return o && o->activeSelf();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) loop->runFrame(kFrame);
    }
    void runFor(float seconds) { frames(framesFor(seconds)); }

    // Runs frames until the scene has been replaced by a load; false after a generous
    // real-time limit (the load parses on a background thread).
    bool runUntilSceneReplaced(const Scene& old) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (&engine->scene() == &old && std::chrono::steady_clock::now() < deadline) {
            loop->runFrame(kFrame);
            std::this_thread::yield();
        }
        return &engine->scene() != &old;
    }

    // The display-model prefabs vehicle_0 … vehicle_4, in catalogue order.
    std::vector<PrefabRef> claimModels() {
        std::vector<PrefabRef> models;
        for (int v = 0; v < kClaimableVehicles; ++v) {
            auto prefab = engine->content().prefab("vehicle_" + std::to_string(v));
            EXPECT_TRUE(prefab.ok()) << prefab.error().describe();
            models.push_back(prefab.ok() ? prefab.value() : nullptr);
        }
        return models;
    }

    static void own(std::initializer_list<int> vehicles) {
        for (int v : vehicles) prefs::writeInt(ownedVehicleKey(v), 1);
    }
    static std::vector<int> ownedVehicles() {
        std::vector<int> owned;
        for (int v = 0; v < kClaimableVehicles; ++v)
            if (isVehicleOwned(v)) owned.push_back(v);
        return owned;
    }

private:
    void write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative) << text;
    }
    void writeContent() {
        std::string list = "[\"main_menu.json\"";
        write("scenes/main_menu.json",
              R"({"name": "main_menu", "objects": [{"id": "menu", "name": "Main menu"}]})");
        for (int level = 1; level <= 40; ++level) {
            std::string file = "level_" + std::to_string(level) + ".json";
            list += ", \"" + file + "\"";
            write("scenes/" + file, R"({"name": "level )" + std::to_string(level) +
                                        R"(", "objects": [{"id": "level", "name": "Level )" +
                                        std::to_string(level) + R"("}]})");
        }
        write("scenes/build_list.json", list + "]");
        for (int v = 0; v < kClaimableVehicles; ++v)
            write("prefabs/vehicle_" + std::to_string(v) + ".json",
                  R"({"name": "vehicle", "objects": [{"id": "model", "name": ")" + modelName(v) + R"("}]})");
    }
};

}  // namespace greenlight::testing
