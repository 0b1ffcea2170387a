// The game's own scenes, run by the built host as a player would: every scene of the
// build list loads without a complaint, the main menu starts level 1, level 1 can be
// driven to its finish, level 2 punishes going straight on, and the garage's ratings
// and vehicle lists agree with the cars the levels actually drive.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_files.hpp"
#include "headless_run.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

using testing::componentFields;
using testing::kContent;
using testing::readContent;

double length(const json& v) {
    return std::sqrt(v[0].get<double>() * v[0].get<double>() + v[1].get<double>() * v[1].get<double>() +
                     v[2].get<double>() * v[2].get<double>());
}

json catalogue() {
    return componentFields(readContent(kContent / "scenes" / "main_menu.json"), "Car_Select")["Car_prefabs"];
}

TEST(GameContent, EverySceneOfTheBuildListLoadsWithoutErrorsOrWarnings) {
    // Missing required references are logged as warnings, so a clean load means every
    // component found everything its scene has to give it.
    const json list = readContent(kContent / "scenes" / "build_list.json");
    ASSERT_EQ(list.size(), 41u);
    EXPECT_EQ(list.front(), "main_menu.json");
    EXPECT_EQ(list[7], "level_07.json");
    EXPECT_EQ(list.back(), "level_40.json");
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].get<std::string>());
        auto r = testing::runHeadless({"--scene", std::to_string(i), "--frames", "2"});
        EXPECT_EQ(r.report["scene"], i);
        EXPECT_EQ(r.report["warnings"], 0) << r.program.err;
        if (i > 0) {
            EXPECT_FALSE(r.report["vehicle"].is_null()) << "a level starts with the player's car";
        }
    }
}

TEST(GameContent, TheMainMenuStartsTheChosenLevelFromAFreshStore) {
    auto r = testing::runHeadless({"--scene", "0", "--seconds", "6"},
                                  "1 tap @Level_selection\n2 tap @Select_Level:1\n3 tap @Lvl_srt\n");
    EXPECT_EQ(r.report["scene"], 1) << r.program.err;
    EXPECT_EQ(r.report["store"]["Level_index_number"], 1);
    ASSERT_FALSE(r.report["vehicle"].is_null());
    EXPECT_GT(r.report["vehicle"]["up"][1].get<double>(), 0.95) << "standing on its wheels at the start";
}

TEST(GameContent, LockedLevelsCannotBeChosen) {
    // Level 2's button lies under its lock image on a fresh store: the tap stops there.
    auto r = testing::runHeadless({"--scene", "0", "--seconds", "3", "--watch", "Lock_imgs_0,Lock_imgs_1"},
                                  "1 tap @Level_selection\n2 tap @Select_Level:2\n");
    EXPECT_EQ(r.report["watch"]["Lock_imgs_0"]["active"], false);
    EXPECT_EQ(r.report["watch"]["Lock_imgs_1"]["active"], true);
    EXPECT_FALSE(r.report["store"].contains("Level_index_number"));
}

TEST(GameContent, FullPedalOnLevelOneReachesTheFinishCollectingCoins) {
    auto r = testing::runHeadless(
        {"--scene", "1", "--seconds", "40", "--watch", "Finish_panel,Gameover_panel"}, "0.5 key up down\n");
    EXPECT_EQ(r.report["watch"]["Finish_panel"]["active"], true);
    EXPECT_EQ(r.report["watch"]["Gameover_panel"]["active"], false)
        << "past the finish the road ends at a wall";
    const json& store = r.report["store"];
    EXPECT_EQ(store["Current_Level_number"], 1);
    EXPECT_EQ(store["Current_Level_number_lock"], 1);
    EXPECT_EQ(store["Level_index_number"], 2);
    ASSERT_TRUE(store.contains("Total_Coin"));
    const int coins = store["Total_Coin"].get<int>();
    EXPECT_GT(coins, 0);
    EXPECT_EQ(coins % 50, 0) << coins;
}

TEST(GameContent, BackingOffLevelOnesStartEndsTheRun) {
    auto r = testing::runHeadless({"--scene", "1", "--seconds", "10", "--watch", "Gameover_panel"},
                                  "0.5 key down down\n");
    EXPECT_EQ(r.report["watch"]["Gameover_panel"]["active"], true);
    EXPECT_TRUE(r.report["vehicle"].is_null()) << "the car fell: " << r.report["vehicle"].dump();
}

// The game's content with level 1 swapped for `level`: the rest is linked, not copied.
std::filesystem::path contentWithLevelOne(const testing::TempDir& dir, const std::string& level) {
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    for (const fs::directory_entry& e : fs::directory_iterator(kContent))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), content / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(kContent / "scenes"))
        if (e.path().filename() != "level_01.json")
            fs::create_symlink(e.path(), content / "scenes" / e.path().filename());
    std::ofstream(content / "scenes" / "level_01.json") << level;
    return content;
}

TEST(GameContent, LeavingTheRoadAfterTheFinishKeepsTheWin) {
    // A short road that ends in the open 20 units past the line: the car crosses it and
    // drops to the fall-out floor.
    testing::TempDir dir;
    const auto content = contentWithLevelOne(dir, R"({"name": "level_01", "objects": [
        {"id": "level", "prefab": "level/level_template", "name": "Level 1", "overrides": {
            "Selected_car": {"transform": {"position": [0, 0.8, 6]}},
            "Finish_line": {"transform": {"position": [0, 0, 50]}},
            "Fall_out_floor": {"transform": {"position": [0, -20, 0]}}}},
        {"id": "Road", "transform": {"position": [0, -0.5, 35]},
         "components": [{"type": "BoxCollider", "fields": {"size": [22, 1, 70]}}]}]})");
    auto r = testing::runHeadless({"--content", content.string(), "--scene", "1", "--seconds", "12",
                                   "--watch", "Finish_panel,Gameover_panel"},
                                  "0.5 key up down\n");
    EXPECT_EQ(r.report["watch"]["Finish_panel"]["active"], true);
    EXPECT_EQ(r.report["watch"]["Gameover_panel"]["active"], false);
    EXPECT_TRUE(r.report["vehicle"].is_null()) << "the floor took it: " << r.report["vehicle"].dump();
    EXPECT_EQ(r.report["store"]["Current_Level_number_lock"], 1);
}

TEST(GameContent, EveryVehicleOfTheCatalogueFinishesLevelOneOnUpAndW) {
    const json vehicles = catalogue();
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        SCOPED_TRACE(vehicles[i]["vehicle"].get<std::string>());
        const int number = static_cast<int>(i);
        auto r =
            testing::runHeadless({"--scene", "1", "--seconds", "60"}, "0.5 key up down\n0.5 key w down\n",
                                 {{"Current_Car", number}, {"PrchasedVehicle" + std::to_string(number), 1}});
        EXPECT_EQ(r.report["store"]["Current_Level_number"], 1);
    }
}

TEST(GameContent, GoingStraightOnOffTheQuayEndsTheRun) {
    // The harbour's quays have no railings: straight on at the first bend is into the water.
    auto r = testing::runHeadless(
        {"--scene", "17", "--seconds", "20", "--watch", "Gameover_panel,ControlPanel,Finish_panel"},
        "0.5 key up down\n");
    EXPECT_EQ(r.report["watch"]["Gameover_panel"]["active"], true);
    EXPECT_EQ(r.report["watch"]["ControlPanel"]["active"], false);
    EXPECT_EQ(r.report["watch"]["Finish_panel"]["active"], false);
    EXPECT_TRUE(r.report["vehicle"].is_null()) << "the crash takes the car away";
    EXPECT_FALSE(r.report["store"].contains("Current_Level_number"));
}

TEST(GameContent, ALevelStartedOfflineWaitsBehindTheNotice) {
    // The notice's retry button reloads the level, which is still offline and held.
    auto held = testing::runHeadless(
        {"--scene", "3", "--offline", "--seconds", "2", "--watch", "Internet_connection_Panel"},
        "1 tap @Try_Again\n");
    EXPECT_EQ(held.report["watch"]["Internet_connection_Panel"]["active"], true);
    EXPECT_EQ(held.report["timeScale"], 0);

    auto online =
        testing::runHeadless({"--scene", "3", "--seconds", "2", "--watch", "Internet_connection_Panel"});
    EXPECT_EQ(online.report["watch"]["Internet_connection_Panel"]["active"], false);
    EXPECT_EQ(online.report["timeScale"], 1);
}

TEST(GameContent, EveryVehicleListFollowsTheGaragesCatalogue) {
    const json cars = catalogue();
    const json level = readContent(kContent / "prefabs" / "level" / "level_template.json");
    ASSERT_GE(cars.size(), 4u);
    json models = json::array();
    for (const json& entry : cars) models.push_back(entry["vehicle"]);
    EXPECT_EQ(componentFields(level, "finishScript")["car_Claim"], models);
    EXPECT_EQ(componentFields(level, "Game_over_handler")["Vehicle_Claim"], models);
    EXPECT_EQ(componentFields(level, "Selected_car")["Select_car"].size(), cars.size());
}

// What one car of the catalogue does on level 1's straight.
struct Drive {
    std::string name;
    double speedEarly = 0;  // units/s after 2 s of full pedal
    // After 8 s, near its top speed and well before the quickest reaches the finish,
    // where the driving controls go away.
    double speedLate = 0;
};

TEST(GameContent, GarageRatingsRankTheCarsAsTheyDrive) {
    const json cars = catalogue();
    std::vector<Drive> drives;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Drive d;
        for (double seconds : {2.0, 8.0}) {
            auto r = testing::runHeadless({"--scene", "1", "--seconds", std::to_string(seconds)},
                                          "0 key up down\n", {{"Current_Car", static_cast<int>(i)}});
            const json& vehicle = r.report["vehicle"];
            ASSERT_TRUE(vehicle.is_object()) << "vehicle " << i;
            d.name = vehicle["name"];
            (seconds < 3 ? d.speedEarly : d.speedLate) = length(vehicle["velocity"]);
        }
        drives.push_back(d);
    }

    for (std::size_t i = 0; i < cars.size(); ++i) {
        // The car driven as vehicle i is the one the garage shows as vehicle i.
        const json model =
            readContent(kContent / "prefabs" / (cars[i]["vehicle"].get<std::string>() + ".json"));
        EXPECT_EQ(model["objects"][0]["name"], drives[i].name) << "vehicle " << i;
    }
    // Ratings a clear step apart (10 points) must rank the cars as the road does.
    for (std::size_t a = 0; a < cars.size(); ++a) {
        for (std::size_t b = 0; b < cars.size(); ++b) {
            if (cars[a]["speed"].get<int>() >= cars[b]["speed"].get<int>() + 10) {
                EXPECT_GT(drives[a].speedLate, drives[b].speedLate)
                    << drives[a].name << " vs " << drives[b].name;
            }
            if (cars[a]["engine"].get<int>() >= cars[b]["engine"].get<int>() + 10) {
                EXPECT_GT(drives[a].speedEarly, drives[b].speedEarly)
                    << drives[a].name << " vs " << drives[b].name;
            }
        }
    }
}

}  // namespace
}  // namespace greenlight
