// Every kind of vehicle as a player meets it, run by the built host: the flying car
// lifts, stops and hovers; the motorbike stays upright through a slalom; and the
// vehicle test scene cycles through every template of the catalogue.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless_run.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

const std::filesystem::path kContent = GREENLIGHT_CONTENT_DIR;

json readContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

// The garage's catalogue: the display model of each vehicle number.
json catalogue() {
    const json menu = readContent(kContent / "scenes" / "main_menu.json");
    for (const json& object : menu["objects"])
        for (const json& component : object.value("components", json::array()))
            if (component["type"] == "Car_Select") return component["fields"]["Car_prefabs"];
    ADD_FAILURE() << "no Car_Select in the main menu";
    return json::array();
}

std::string titleOf(const json& entry) {
    return readContent(kContent / "prefabs" /
                       (entry["vehicle"].get<std::string>() + ".json"))["objects"][0]["name"];
}

// One headless run: the report, after checking that it ended normally and logged no error.
json run(const std::vector<std::string>& extra, const std::string& timeline = {}) {
    return testing::runHeadless(extra, timeline).report;
}

json scene(const std::string& file, double seconds, const std::string& timeline = {}) {
    return run({"--scene", (kContent / "scenes" / file).string(), "--seconds", std::to_string(seconds)},
               timeline);
}

double height(const json& report) { return report["vehicle"]["position"][1].get<double>(); }
double speed(const json& vehicle) {
    const json& v = vehicle["velocity"];
    return std::hypot(v[0].get<double>(), v[1].get<double>(), v[2].get<double>());
}

TEST(FlyingCar, LiftsWithTheLeftButtonThenComesToRestAndHoldsItsHeight) {
    const std::string lift = "0.5 mouse left down\n3 mouse left up\n";
    const double start = height(scene("air.json", 0.5, lift));
    const double lifted = height(scene("air.json", 3, lift));
    const json at5 = scene("air.json", 5, lift);
    const double held = height(scene("air.json", 7, lift));
    EXPECT_GT(lifted - start, 4) << "from " << start << " to " << lifted;
    EXPECT_LT(std::fabs(held - height(at5)), 0.5) << "from " << height(at5) << " to " << held;
    EXPECT_GT(held, lifted) << "it keeps rising a little before it stops";
    EXPECT_FALSE(at5["vehicle"]["grounded"].get<bool>()) << "a flyer is never grounded";
}

TEST(FlyingCar, HoversWhereItIsWithNothingPressedAndSinksWithTheRightButton) {
    EXPECT_NEAR(height(scene("air.json", 10)), 0.8, 0.05) << "no gravity pulls it down";
    const std::string climbAndSink =
        "0.5 mouse left down\n2 mouse left up\n3 mouse right down\n4 mouse right up\n";
    EXPECT_LT(height(scene("air.json", 6, climbAndSink)), height(scene("air.json", 3, climbAndSink)) - 2);
}

TEST(FlyingCar, FliesAheadOnlyWithTheThrustKeyHeld) {
    // Up alone is the pedal, which sets the thrust's strength; W lets it thrust.
    const json pedalOnly = scene("air.json", 3, "0.2 key up down\n")["vehicle"];
    EXPECT_GT(speed(pedalOnly), 10) << "in the scene's driving controls the pedal holds W for a flyer";
    const std::string keysOnly = "0.2 key w down\n";
    EXPECT_LT(speed(scene("air.json", 3, keysOnly)["vehicle"]), 1) << "W with the pedal released: no thrust";
}

// The motorbike through a slalom: full pedal, steering right and left in turn every
// second. It leans into each turn and stands up again, never falling over.
TEST(Motorbike, StaysUprightThroughASlalom) {
    std::string timeline =
        "0 key n down\n0.05 key n up\n0.1 key n down\n0.15 key n up\n0.2 key n down\n"
        "0.25 key n up\n0.3 key n down\n0.35 key n up\n0.5 key up down\n";
    for (int i = 0; i < 8; ++i) {
        const double t = 2.5 + i;
        const char* side = i % 2 ? "left" : "right";
        timeline += std::to_string(t) + " key " + side + " down\n" + std::to_string(t + 0.7) + " key " +
                    side + " up\n";
    }
    double largestLean = 0;
    for (double seconds = 2.5; seconds <= 11; seconds += 0.5) {
        const json report = scene("vehicles.json", seconds, timeline);
        const json& bike = report["vehicle"];
        ASSERT_TRUE(bike.is_object());
        ASSERT_EQ(bike["name"], "SPORT BIKE");
        const double leanDegrees =
            std::acos(std::min(1.0, bike["up"][1].get<double>())) * 180 / 3.14159265358979;
        largestLean = std::max(largestLean, leanDegrees);
        EXPECT_LT(leanDegrees, 50) << "at " << seconds << " s";
        EXPECT_GT(speed(bike), 8) << "still riding at " << seconds << " s";
    }
    EXPECT_GT(largestLean, 8) << "it leans into the turns";
}

TEST(VehicleTestScene, TheButtonCyclesThroughEveryTemplateOfTheCatalogueAndEachDrives) {
    const json cars = catalogue();
    ASSERT_GE(cars.size(), 9u);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(titleOf(cars[i]));
        std::string timeline;
        for (std::size_t press = 0; press < i; ++press)
            timeline += std::to_string(0.1 * press) + " tap @changeCarNumber\n";
        timeline += "1.5 key up down\n1.5 key w down\n";
        const json vehicle = scene("vehicles.json", 4, timeline)["vehicle"];
        ASSERT_TRUE(vehicle.is_object());
        EXPECT_EQ(vehicle["name"], titleOf(cars[i]));
        EXPECT_GT(speed(vehicle), 3);
        EXPECT_GT(vehicle["up"][1].get<double>(), 0.9) << "upright";
    }
}

}  // namespace
}  // namespace greenlight
