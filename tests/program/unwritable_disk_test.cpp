// A data folder the game cannot write to: the player plays with the progress saved
// there, is told plainly that nothing will be saved this time and why, and finds the
// file as it was afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

json runGame(const fs::path& data, const std::vector<std::string>& environment, const fs::path& timeline,
             std::string* err) {
    auto r = testing::runProgram(GREENLIGHT_BINARY,
                                 {"--headless", "--data-dir", data.string(), "--input", timeline.string(),
                                  "--seconds", "2", "--report", "-"},
                                 {environment});
    // Not fatal, so the caller still receives the error text and the report.
    EXPECT_EQ(r.status, 0) << r.err;
    *err = r.err;
    // With exceptions turned off, output that is not JSON gives a discarded value, which the
    // is_object() check in the test catches.
    return json::parse(r.out, nullptr, false);
}

TEST(UnwritableDisk, ThePlayerPlaysWithTheSavedProgressAndIsToldNothingIsSaved) {
    struct Case {
        const char* fault;
        const char* reason;
    };
    for (const Case& c : {Case{"GREENLIGHT_FAULT_READ_ONLY=1", "the disk is read-only"},
                          Case{"GREENLIGHT_FAULT_FULL=1", "the disk is full"}}) {
        testing::TempDir dir;
        const fs::path data = dir / "data";
        // Written by the test process itself, which does not load the fault library, so the folder
        // still accepts it. The bytes are taken before the game runs.
        testing::prepareStore(data, {{"Total_Coin", 4200}, {"Current_Level_number_lock", 6}});
        const std::string saved = bytesOf(data / "progress.db");
        // The temporary stream closes at the end of the statement, so the timeline is complete
        // before the game starts. It lies beside the data folder, out of reach of the faults.
        std::ofstream(dir / "buy.txt") << "0.5 tap @Next_Vehicle\n0.8 tap @Buy_Vehicle\n";

        std::string err;
        // The faults apply only below GREENLIGHT_FAULT_DIR. In a sanitizer build AddressSanitizer
        // would refuse to start behind another preloaded library, hence verify_asan_link_order=0.
        const json report =
            runGame(data,
                    {"LD_PRELOAD=" GREENLIGHT_FAULTS_LIBRARY, "GREENLIGHT_FAULT_DIR=" + data.string(),
                     c.fault, "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"},
                    dir / "buy.txt", &err);
        ASSERT_TRUE(report.is_object()) << c.fault << err;
        EXPECT_NE(err.find("Progress will not be saved this time"), std::string::npos) << c.fault << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.fault << err;
        // The run plays on from the saved progress: the purchase is made with the saved coins.
        EXPECT_EQ(report["store"]["Total_Coin"], 4200 - 1500) << c.fault;
        EXPECT_EQ(report["store"]["PrchasedVehicle1"], 1) << c.fault;
        // The purchase does not touch this value, so 6 shows that the run started from the saved
        // store and not from a new one.
        EXPECT_EQ(report["store"]["Current_Level_number_lock"], 6) << c.fault;

        // The report above showed 2700 coins, but that purchase lived only in the running game;
        // the file must not have changed by a byte.
        EXPECT_EQ(bytesOf(data / "progress.db"), saved) << c.fault;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << c.fault;
        std::ofstream(dir / "idle.txt") << "";
        // No faults this time and no input, so the report shows what the disk holds: 4200 coins,
        // not 2700.
        const json later = runGame(data, {}, dir / "idle.txt", &err);
        EXPECT_EQ(later["store"]["Total_Coin"], 4200) << c.fault << ": the next run finds the saved progress";
        EXPECT_EQ(later["warnings"], 0) << c.fault << err;
    }
}

}  // namespace
}  // namespace greenlight
