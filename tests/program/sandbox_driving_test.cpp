// The sandbox driven through the host's command line, as a player's timeline would.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

class SandboxDrive : public ::testing::Test {
protected:
    // Runs the timeline for the given seconds and returns only the vehicle part of the report.
    // Calls within one test share the data directory and overwrite the same timeline file, which
    // works because each run has ended before the next begins.
    nlohmann::json drive(const std::string& timeline, double seconds) {
        auto file = dir / "timeline.txt";
        std::ofstream(file) << timeline;
        auto r = testing::runProgram(GREENLIGHT_BINARY,
                                     {"--headless", "--data-dir", (dir / "data").string(), "--scene",
                                      std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/sandbox.json", "--input",
                                      file.string(), "--seconds", std::to_string(seconds), "--report", "-"});
        EXPECT_EQ(r.status, 0) << r.err;
        auto report = nlohmann::json::parse(r.out);
        EXPECT_EQ(report["errors"], 0) << r.err;
        EXPECT_FALSE(report["vehicle"].is_null());
        return report["vehicle"];
    }
    static double speed(const nlohmann::json& vehicle) {
        const auto& v = vehicle["velocity"];
        // The length of the whole velocity, vertical part included, so a car that is still falling
        // or bouncing does not count as stopped.
        return std::sqrt(v[0].get<double>() * v[0].get<double>() + v[1].get<double>() * v[1].get<double>() +
                         v[2].get<double>() * v[2].get<double>());
    }
    // Degrees, positive to the right of +z.
    static double heading(const nlohmann::json& vehicle) {
        const auto& f = vehicle["forward"];
        // x comes first so that the angle is measured from +z: forward (0, 0, 1) gives 0, (1, 0,
        // 0) gives 90 and (-1, 0, 0) gives -90.
        return std::atan2(f[0].get<double>(), f[2].get<double>()) * 180.0 / 3.14159265358979;
    }
    testing::TempDir dir;
};

TEST_F(SandboxDrive, UpDrivesForwardOnItsWheels) {
    auto car = drive("0.5 key up down\n3.5 key up up\n", 3.5);
    EXPECT_GT(car["velocity"][2].get<double>(), 10.0);
    EXPECT_TRUE(car["grounded"].get<bool>());
    EXPECT_GT(car["position"][2].get<double>(), 10.0);
}

TEST_F(SandboxDrive, WAddsASecondPushToThePedal) {
    double upAlone = speed(drive("0 key up down\n", 1.0));
    double upAndW = speed(drive("0 key up down\n0 key w down\n", 1.0));
    // The two runs are compared by ratio, so the test holds when the car's overall power is
    // retuned.
    EXPECT_GE(upAndW, 1.3 * upAlone) << "Up alone " << upAlone << ", Up+W " << upAndW;
}

TEST_F(SandboxDrive, LeftTurnsTheHeadingLeftWhileDriving) {
    double h = heading(drive("0 key up down\n2 key left down\n2.8 key left up\n", 3.0));
    EXPECT_LT(h, -10.0);
    // atan2 jumps from -180 to 180, so a car that turned left by 190 degrees would read as 170.
    // The two bounds together accept only a clear left turn that stays short of that jump.
    EXPECT_GT(h, -170.0);
}

TEST_F(SandboxDrive, SpaceStopsTheCar) {
    // Three seconds of driving, then 5.5 seconds with Space held until the run ends.
    auto car = drive("0 key up down\n3 key up up\n3 key space down\n", 3.0 + 5.5);
    EXPECT_LT(speed(car), 1.0);
}

}  // namespace
}  // namespace greenlight
