/*
 * Checks the text of log lines, the counts of warnings and errors, and where lines go. A
 * LogCapture collects the lines as entries while it lives; without one they reach standard error.
 * Counts and threshold are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include "engine/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { resetLogCounts(); }
    // One test raises the threshold to Error; left there, it would hide the lower levels from
    // later tests.
    void TearDown() override { setLogThreshold(LogLevel::Debug); }
};

TEST_F(LogTest, LinesNameTheLevelAndTheContextPath) {
    LogCapture log;
    Scene scene;
    SceneObject& car = scene.createObject("Car");
    SceneObject& wheels = scene.createObject("Wheels", &car.transform());
    SceneObject& fl = scene.createObject("FL", &wheels.transform());
    logError("pool without a collider", &fl);
    logWarning("slow frame");
    logInfo("loaded");
    logDebug("coin");
    ASSERT_EQ(log.entries.size(), 4u);
    EXPECT_EQ(log.entries[0].line, "error: pool without a collider (context: Car/Wheels/FL)");
    EXPECT_EQ(log.entries[1].line, "warning: slow frame");
    EXPECT_EQ(log.entries[2].line, "info: loaded");
    EXPECT_EQ(log.entries[3].line, "debug: coin");
    EXPECT_EQ(log.entries[0].level, LogLevel::Error);
}

// The threshold filters output, not counting: two errors are captured, yet the hidden warning is
// counted too.
TEST_F(LogTest, CountsWarningsAndErrorsEvenBelowTheThreshold) {
    LogCapture log;
    setLogThreshold(LogLevel::Error);
    logWarning("hidden");
    logError("shown");
    logError("shown too");
    logInfo("hidden");
    EXPECT_EQ(log.entries.size(), 2u);
    LogCounts counts = logCounts();
    EXPECT_EQ(counts.warnings, 1);
    EXPECT_EQ(counts.errors, 2);
    resetLogCounts();
    EXPECT_EQ(logCounts().errors, 0);
}

TEST_F(LogTest, WithoutASinkLinesGoToStandardError) {
    ::testing::internal::CaptureStderr();
    logError("to stderr");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "error: to stderr\n");
}

}  // namespace
}  // namespace greenlight::testing
