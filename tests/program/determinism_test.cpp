// Level 1 played headless from a fresh store, with the same keys at the same times,
// ends in the stored state: the vehicle, the clocks and every store key
// (support/state_digest.hpp says how to store a meant change).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_program.hpp"
#include "support/state_digest.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using testing::StateSnapshot;

double number(const nlohmann::json& v) { return v.is_boolean() ? double(v.get<bool>()) : v.get<double>(); }

TEST(Determinism, LevelOnePlayedTheSameWayEndsInTheStoredState) {
    testing::TempDir data;
    const std::filesystem::path keys = data.path() / "keys.txt";
    // Full throttle with a flick of the wheel either way; the level is finished by 10 s.
    std::ofstream(keys) << "0.5 key up down\n"
                           "3.0 key left down\n3.1 key left up\n"
                           "3.6 key right down\n3.7 key right up\n";
    auto run =
        testing::runProgram(GREENLIGHT_BINARY, {"--headless", "--content", GREENLIGHT_CONTENT_DIR,
                                                "--data-dir", data.path().string(), "--scene", "1", "--input",
                                                keys.string(), "--frames", "600", "--report", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);

    StateSnapshot state;
    state.add("scene", number(report["scene"]));
    state.add("time", number(report["time"]));
    state.add("timeScale", number(report["timeScale"]));
    for (const auto& [key, value] : report["store"].items()) state.add("store " + key, number(value));
    const nlohmann::json& vehicle = report["vehicle"];
    ASSERT_TRUE(vehicle.is_object()) << "no vehicle at the end of the run";
    for (const char* vector : {"position", "velocity", "forward"}) {
        const nlohmann::json& v = vehicle[vector];
        state.add(std::string("vehicle ") + vector, {number(v[0]), number(v[1]), number(v[2])});
    }
    state.add("vehicle grounded", number(vehicle["grounded"]));

    const std::string moved = testing::compareWithStored(
        state, std::filesystem::path(__FILE__).parent_path() / "digests" / "level_1_run.json", "Level 1");
    EXPECT_TRUE(moved.empty()) << moved;
}

}  // namespace
}  // namespace greenlight
