// The player's progress survives the game being killed at any moment of a session:
// buying and selecting vehicles in the garage, then finishing level 1 and claiming the
// vehicle it offers. After every kill the store opens as it is, and it holds a state the
// game could have reached: no coins spent without the vehicle owned, the current vehicle
// owned, the unlock mark raised with the finished level, and nothing that a kill at an
// earlier moment had already kept is lost.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStartCoins = 20000;
constexpr int kCoinValue = 50;
constexpr int kKilled = 128 + 9;

// Buys vehicles 1 and 2, selects vehicle 1, starts level 1, drives it to the finish and
// claims the offered vehicle, which loads level 2.
constexpr const char* kSession =
    "0.5 tap @Next_Vehicle\n"
    "0.8 tap @Buy_Vehicle\n"
    "1.1 tap @Next_Vehicle\n"
    "1.4 tap @Buy_Vehicle\n"
    "1.7 tap @Pre_Vehicle\n"
    "2.0 tap @Select_Car\n"
    "2.6 tap @Select_Level:1\n"
    "2.9 tap @Lvl_srt\n"
    "5 key up down\n"
    "22 tap @Call_Claim_cars\n"
    "26 tap @Claim_car\n";
constexpr double kSessionSeconds = 32;

std::vector<int> catalogPrices() {
    std::vector<int> prices;
    const json cars = testing::componentFields(
        testing::readContent(testing::kContent / "scenes" / "main_menu.json"), "Car_Select")["Car_prefabs"];
    for (const json& car : cars) prices.push_back(car.value("price", 0));
    return prices;
}

struct StoreState {
    std::string problem;  // why the file does not open as a store; empty when it does
    std::map<std::string, int> keys;

    int value(const std::string& key) const {
        auto it = keys.find(key);
        return it == keys.end() ? 0 : it->second;
    }
    bool owns(int vehicle) const {
        return vehicle == 0 || value("PrchasedVehicle" + std::to_string(vehicle)) == 1;
    }
};

StoreState readStore(const fs::path& file) {
    StoreState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    std::string integrity;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &integrity, nullptr);
    if (integrity != "ok") state.problem = "integrity check: " + integrity;
    char* error = nullptr;
    sqlite3_exec(
        db, "SELECT key, value FROM prefs",
        [](void* out, int, char** values, char**) {
            (*static_cast<std::map<std::string, int>*>(out))[values[0]] = std::stoi(values[1]);
            return 0;
        },
        &state.keys, &error);
    if (error) state.problem += std::string(" prefs: ") + error;
    sqlite3_free(error);
    sqlite3_close(db);
    return state;
}

// Coins picked up in the level: what the balance holds beyond the start less the
// prices of the vehicles owned.
int pickedUpCoins(const StoreState& s, const std::vector<int>& prices) {
    int spent = 0;
    for (std::size_t v = 1; v < prices.size(); ++v)
        if (s.owns(static_cast<int>(v))) spent += prices[v];
    return s.value("Total_Coin") - (kStartCoins - spent);
}

// What is wrong with a state the game could not have reached; empty when nothing is.
std::vector<std::string> unreachable(const StoreState& s, const std::vector<int>& prices) {
    std::vector<std::string> wrong;
    if (!s.problem.empty()) return {"the store does not open: " + s.problem};
    const int picked = pickedUpCoins(s, prices);
    if (picked < 0 || picked % kCoinValue != 0)
        wrong.push_back("coins and owned vehicles disagree: " + std::to_string(picked) +
                        " coins unaccounted for");
    if (!s.owns(s.value("Current_Car")))
        wrong.push_back("the current vehicle " + std::to_string(s.value("Current_Car")) + " is not owned");
    if (s.keys.count("Current_Level_number")) {
        const int finished = s.value("Current_Level_number");
        if (s.value("Current_Level_number_lock") < finished)
            wrong.push_back("the unlock mark is below the finished level");
        if (s.value("Level_index_number") != finished + 1)
            wrong.push_back("the next level is not the one after the finished one");
    }
    return wrong;
}

// What one state keeps that a later one must keep too.
void expectNothingLost(const StoreState& earlier, const StoreState& later, const std::vector<int>& prices,
                       const std::string& when) {
    for (std::size_t v = 1; v < prices.size(); ++v) {
        if (!earlier.owns(static_cast<int>(v))) continue;
        EXPECT_TRUE(later.owns(static_cast<int>(v))) << when << ": vehicle " << v << " is no longer owned";
    }
    EXPECT_GE(later.value("Current_Level_number_lock"), earlier.value("Current_Level_number_lock")) << when;
    EXPECT_GE(pickedUpCoins(later, prices), pickedUpCoins(earlier, prices)) << when;
}

std::string describe(const StoreState& s) {
    std::ostringstream text;
    for (const auto& [key, value] : s.keys) text << key << "=" << value << " ";
    return text.str();
}

class KilledSession : public ::testing::Test {
protected:
    // A run of the session on a store of its own, started with the coins to spend.
    testing::ProgramResult run(const fs::path& data, std::vector<std::string> faults, double killAfter = 0) {
        testing::prepareStore(data, {{"Total_Coin", kStartCoins}});
        faults.insert(faults.end(),
                      {"LD_PRELOAD=" GREENLIGHT_FAULTS_LIBRARY, "GREENLIGHT_FAULT_DIR=" + data.string(),
                       // the preloaded library is not built with the sanitizers
                       "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"});
        return testing::runProgram(GREENLIGHT_BINARY,
                                   {"--headless", "--data-dir", data.string(), "--input", timeline.string(),
                                    "--seconds", std::to_string(kSessionSeconds), "--report", "-"},
                                   {faults, killAfter});
    }

    // The game itself opens what the kill left: no complaint, the same progress.
    void expectTheGameOpens(const fs::path& data, const StoreState& state, const std::string& when) {
        auto opened = testing::runProgram(
            GREENLIGHT_BINARY, {"--headless", "--data-dir", data.string(), "--frames", "1", "--report", "-"});
        ASSERT_EQ(opened.status, 0) << when << opened.err;
        const json report = json::parse(opened.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << when;
        EXPECT_EQ(report["warnings"], 0) << when << opened.err;
        for (const auto& [key, value] : state.keys)
            EXPECT_EQ(report["store"][key], value) << when << " " << key;
    }

    void SetUp() override { std::ofstream(timeline) << kSession; }

    testing::TempDir dir;
    fs::path timeline = dir / "session.txt";
    std::vector<int> prices = catalogPrices();
};

TEST_F(KilledSession, AKillAtAnyDiskSyncLeavesAStateTheGameCouldReach) {
    const fs::path syncLog = dir / "syncs.txt";
    auto whole = run(dir / "whole", {"GREENLIGHT_FAULT_SYNC_LOG=" + syncLog.string()});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const StoreState finished = readStore(dir / "whole" / "progress.db");
    ASSERT_TRUE(finished.owns(1) && finished.owns(2)) << describe(finished);
    ASSERT_EQ(finished.value("Current_Level_number_lock"), 1) << describe(finished);
    ASSERT_GT(pickedUpCoins(finished, prices), 0) << describe(finished);
    EXPECT_TRUE(unreachable(finished, prices).empty()) << describe(finished);

    int syncs = 0;
    std::ifstream log(syncLog);
    for (std::string line; std::getline(log, line);) ++syncs;
    ASSERT_GT(syncs, 8) << "the session should sync at every purchase, selection, pickup and finish";

    StoreState previous;
    for (int at = 1; at <= syncs; ++at) {
        const std::string when = "killed at sync " + std::to_string(at) + " of " + std::to_string(syncs);
        const fs::path data = dir / ("kill" + std::to_string(at));
        auto killed = run(data, {"GREENLIGHT_FAULT_KILL_AT_SYNC=" + std::to_string(at)});
        ASSERT_EQ(killed.status, kKilled) << when << killed.err;
        const StoreState state = readStore(data / "progress.db");
        for (const std::string& problem : unreachable(state, prices))
            ADD_FAILURE() << when << ": " << problem << " in " << describe(state);
        expectNothingLost(previous, state, prices, when);
        expectTheGameOpens(data, state, when);
        previous = state;
    }
}

TEST_F(KilledSession, AKillAtARandomMomentLeavesAStateTheGameCouldReach) {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> moment(0.02,
                                                  0.6);  // seconds of wall time; the session takes about 0.5
    for (int kill = 1; kill <= 12; ++kill) {
        const double after = moment(random);
        const std::string when = "killed after " + std::to_string(after) + " s";
        const fs::path data = dir / ("random" + std::to_string(kill));
        auto killed = run(data, {}, after);
        const StoreState state = readStore(data / "progress.db");
        for (const std::string& problem : unreachable(state, prices))
            ADD_FAILURE() << when << ": " << problem << " in " << describe(state);
        if (killed.status == kKilled) expectTheGameOpens(data, state, when);
    }
}

}  // namespace
}  // namespace greenlight
