// Whatever way the host returns, the process-wide state holds nothing of its run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/host.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/store/store_location.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

// Runs the whole host in this process and returns its exit status. The argv entries point into
// args, which is a parameter by value and so lives until runHost has returned.
int runHostWith(std::vector<std::string> args) {
    std::vector<const char*> argv{"greenlight"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    GameHooks hooks;
    hooks.defaultContentDir = GREENLIGHT_CONTENT_DIR;
    return runHost(static_cast<int>(argv.size()), argv.data(), hooks);
}

// The missing input file makes the host return 1 early, so this covers cleanup on the error path,
// while the next test covers the normal one.
TEST(HostExit, AStartErrorAfterTheStoreOpenedLeavesNoPointerToTheRunsLocals) {
    testing::TempDir data;
    const std::string data_dir = data.path().string();
    // The input file is looked at after the store has opened.
    ASSERT_EQ(runHostWith({"--headless", "--data-dir", data_dir, "--input", data_dir + "/no_such_timeline"}),
              1);

    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_TRUE(prefs::writeInt("Total_Coin", 5)) << "a stand-in store, not the closed one of the run";
    // Opening the run's own file again shows where the write above went: had it reached this
    // store, Total_Coin would be counted here.
    auto reopened = ProgressStore::open(storePathInDataDir(data.path()));
    EXPECT_EQ(reopened.store.entries().count("Total_Coin"), 0u) << "nothing reached the run's file";
}

TEST(HostExit, ANormalRunLeavesNoEngineDevicesOrStoreBehind) {
    testing::TempDir data;
    const std::filesystem::path scene = data.path() / "camera.json";
    // The stream is a temporary that closes at the end of this statement, so the scene is fully on
    // disk before the host reads it.
    std::ofstream(scene) << R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})";
    ASSERT_EQ(runHostWith({"--headless", "--data-dir", data.path().string(), "--scene", scene.string(),
                           "--frames", "2"}),
              0);

    EXPECT_EQ(Engine::current(), nullptr);
    // Nothing is compared here; the call itself must work after the run's devices are gone.
    InputDevices::current().keyDown(Key::Up);  // the stand-in devices, not the run's local ones
    EXPECT_TRUE(prefs::writeInt("Total_Coin", 5));
    auto reopened = ProgressStore::open(storePathInDataDir(data.path()));
    EXPECT_EQ(reopened.store.entries().count("Total_Coin"), 0u);
}

}  // namespace
}  // namespace greenlight
