/*
 * Turns timeline text into events and checks their fields, their order and the errors for bad
 * lines. Parsing gives either a list sorted by time or an error with file, line and message, so
 * each test checks ok() before it takes the value. Formatting is tested by parsing its output
 * again and comparing the two lists. Loading from disk is tested for what it must refuse.
 */
#include "engine/app/input_timeline.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

TEST(InputTimeline, ReadsEveryKindOfEventSortedByTime) {
    auto result = parseTimeline(
        "# drive, then steer with the wheel\n"
        "3.5 key up up\n"
        "0.5 key up down\n"
        "\n"
        "1 pointer 2 move 100.5 200\n"
        "1 mouse left down\n"
        "2 tap @Select_Level:7\n"
        "2 press Lvl_srt\n"
        "2.5 release Lvl_srt\n",
        "drive.txt");
    ASSERT_TRUE(result.ok()) << result.error().message;
    const auto& e = result.value();
    // The nine lines hold seven events; the comment and the blank line give none.
    ASSERT_EQ(e.size(), 7u);
    // The 0.5 line stands after the 3.5 line in the text, so this shows the sorting, as does the
    // last event at 3.5.
    EXPECT_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].kind, TimelineEvent::Kind::Key);
    EXPECT_EQ(e[0].name, "up");
    EXPECT_EQ(e[0].action, TimelineEvent::Action::Down);
    // Equal times keep file order.
    EXPECT_EQ(e[1].kind, TimelineEvent::Kind::Pointer);
    EXPECT_EQ(e[1].pointerId, 2);
    EXPECT_EQ(e[1].action, TimelineEvent::Action::Move);
    EXPECT_FLOAT_EQ(e[1].x, 100.5f);
    EXPECT_EQ(e[2].kind, TimelineEvent::Kind::Mouse);
    EXPECT_EQ(e[3].kind, TimelineEvent::Kind::Tap);
    EXPECT_EQ(e[3].name, "@Select_Level:7");
    EXPECT_EQ(e[4].kind, TimelineEvent::Kind::Press);
    EXPECT_EQ(e[5].kind, TimelineEvent::Kind::Release);
    EXPECT_EQ(e[6].time, 3.5);
    EXPECT_EQ(e[6].action, TimelineEvent::Action::Up);
}

TEST(InputTimeline, ReadsTheGamepadsButtonsAxesAndPlugging) {
    auto result = parseTimeline("0 pad connect\n1 pad start down\n1 pad lefttrigger 0.5\n2 pad disconnect\n",
                                "pad.txt");
    ASSERT_TRUE(result.ok()) << result.error().message;
    const auto& e = result.value();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, TimelineEvent::Kind::Pad);
    EXPECT_EQ(e[0].name, "connect");
    EXPECT_EQ(e[1].name, "start");
    EXPECT_EQ(e[1].action, TimelineEvent::Action::Down);
    // An axis line has no down or up. It is read as a move, with the axis value in x.
    EXPECT_EQ(e[2].action, TimelineEvent::Action::Move);
    EXPECT_FLOAT_EQ(e[2].x, 0.5f);
    EXPECT_EQ(e[3].name, "disconnect");
}

TEST(InputTimeline, FormatReadsBackTheSameEvents) {
    auto first = parseTimeline(
        "0.25 key space down\n1 pointer 0 down 10 20\n2 tap Next_btn\n3 mouse right up\n"
        "4 mouse left down 300 400\n4.5 mouse move 320.5 410\n"
        "6 pad connect\n6 pad a down\n6.5 pad righttrigger 0.75\n7 pad lefty -1\n",
        "a");
    ASSERT_TRUE(first.ok());
    std::string written;
    // Each formatted event gets its line end here, because the parser reads one event per line.
    for (const auto& e : first.value()) written += formatTimelineEvent(e) + "\n";
    auto second = parseTimeline(written, "b");
    ASSERT_TRUE(second.ok()) << written;
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(second.value().size(), first.value().size());
    for (std::size_t i = 0; i < first.value().size(); ++i) {
        const auto& a = first.value()[i];
        const auto& b = second.value()[i];
        EXPECT_DOUBLE_EQ(a.time, b.time);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.action, b.action);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        // The list holds mouse events both with and without a position, such as the right button
        // at 3 s and the left one at 4 s, so losing the flag would show.
        EXPECT_EQ(a.hasPosition, b.hasPosition);
    }
    EXPECT_TRUE(first.value()[4].hasPosition);
    EXPECT_EQ(first.value()[5].action, TimelineEvent::Action::Move);
}

TEST(InputTimeline, FilesThatAreNoTimelineAreRefusedBeforeReading) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // A folder has no text to read and /dev/zero never ends, so the kind of file has to be checked
    // before its contents.
    for (const std::filesystem::path& file : {folder, std::filesystem::path("/dev/zero")}) {
        auto loaded = loadTimeline(file);
        ASSERT_FALSE(loaded.ok()) << file;
        EXPECT_NE(loaded.error().describe().find("not a regular file"), std::string::npos)
            << loaded.error().describe();
    }
    testing::TempDir dir;
    const std::filesystem::path big = dir / "endless.txt";
    std::ofstream(big) << "0 key up down\n";
    // Resizing extends the file to one byte over the limit without writing 16 MiB here, so this is
    // the smallest size that must be refused.
    std::filesystem::resize_file(big, kMaxTimelineBytes + 1);
    auto loaded = loadTimeline(big);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().describe().find("larger than 16 MiB"), std::string::npos)
        << loaded.error().describe();
}

TEST(InputTimeline, ErrorsNameTheFileLineAndProblem) {
    // The line is the one the error must report, counted from 1. In the row with two events the
    // first is good, so the expected number is 2.
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"soon key up down\n", 1, "time"},
        {"1 key up\n", 1, "down|up"},
        {"0 key up down\n1 key up sideways\n", 2, "sideways"},
        {"1 mouse back down\n", 1, "back"},
        {"1 pointer x down 1 2\n", 1, "pointer id"},
        {"1 pointer 0 down 1\n", 1, "X Y"},
        {"1 jump\n", 1, "jump"},
        {"1 tap\n", 1, "TARGET"},
        {"-1 key up down\n", 1, "time"},
        {"1 pad turbo down\n", 1, "turbo"},
        {"1 pad a\n", 1, "down|up"},
        {"1 pad leftx 2\n", 1, "-1 to 1"},
        {"1 pad connect now\n", 1, "nothing more"},
    };
    for (const auto& c : cases) {
        auto result = parseTimeline(c.text, "bad.txt");
        // Stops at the first text that is accepted, since there would be no error to look into
        // below.
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error().file, "bad.txt");
        EXPECT_EQ(result.error().line, c.line) << c.text;
        EXPECT_NE(result.error().message.find(c.mentions), std::string::npos) << result.error().message;
    }
}

}  // namespace
}  // namespace greenlight
