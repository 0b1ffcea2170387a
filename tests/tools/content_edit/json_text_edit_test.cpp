// Value-by-value edits of a content file's text: only the named value changes, missing
// members are added in the file's one-line style, and comments, strings that look like
// JSON and the layout around them survive; a bad path leaves the text as it was.

#include "content_edit/json_text_edit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace greenlight {
namespace {

// One edit that must succeed: setting `value` at `path` in `before` has to give exactly `after`.
// The name becomes part of the test's name, so it must be unique in its suite and hold only
// characters that a test name allows.
struct EditCase {
    const char* name;
    std::string before;
    JsonPath path;
    Json value;
    std::string after;
};

class JsonTextEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(JsonTextEdits, ChangeOnlyTheNamedValue) {
    const EditCase& c = GetParam();
    JsonTextEdit edit(c.before);
    const Status written = edit.set(c.path, c.value);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(edit.text(), c.after);
    // The result must also still parse. Without exceptions bad text gives a discarded value, which
    // the check can report, and comments are ignored because several cases contain them.
    EXPECT_FALSE(Json::parse(edit.text(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true)
                     .is_discarded());
}

// Paths mix member names with std::size_t indices counted from 0. The expected texts also fix the
// finer rules: 30000.0 is written as 30000, a missing object on the way such as yDrive is created
// around the new member, the blank inside "{ }" stays behind it, and an object given as the value
// replaces the old one instead of merging, so bounciness disappears.
INSTANTIATE_TEST_SUITE_P(
    Paths, JsonTextEdits,
    ::testing::Values(EditCase{"ReplacesANumberInPlace",
                               "{\n  // tuning\n  \"a\": {\"b\": 1 /* keep */, \"c\": [1, 2]}\n}\n",
                               {"a", "b"},
                               30000.0,
                               "{\n  // tuning\n  \"a\": {\"b\": 30000 /* keep */, \"c\": [1, 2]}\n}\n"},
                      EditCase{"ReplacesAnArrayElement",
                               "{\"c\": [1,\n  2 ]}",
                               {"c", std::size_t{1}},
                               0.25,
                               "{\"c\": [1,\n  0.25 ]}"},
                      EditCase{"AddsAfterTheLastMember",
                               "{\"objects\": [{\"id\": \"w\", \"fields\": {\"x\": 1}}]}",
                               {"objects", std::size_t{0}, "fields", "limit"},
                               0.2,
                               "{\"objects\": [{\"id\": \"w\", \"fields\": {\"x\": 1, \"limit\": 0.2}}]}"},
                      EditCase{"AddsNestedMembersIntoAnEmptyObject",
                               "{\"a\": { }}",
                               {"a", "yDrive", "positionSpring"},
                               500.0,
                               "{\"a\": {\"yDrive\": {\"positionSpring\": 500} }}"},
                      EditCase{"SkipsStringsThatLookLikeJson",
                               "{\"s\": \"a // not a comment { [\", \"q\": \"say \\\"n\\\"\", \"n\": 1}",
                               {"n"},
                               2.0,
                               "{\"s\": \"a // not a comment { [\", \"q\": \"say \\\"n\\\"\", \"n\": 2}"},
                      EditCase{"FindsKeysPastComments",
                               "{/* a */ \"a\" /* b */ : /* c */ 1 // d\n}",
                               {"a"},
                               false,
                               "{/* a */ \"a\" /* b */ : /* c */ false // d\n}"},
                      EditCase{"ReplacesAWholeObject",
                               "{\"l\": {\"limit\": 0.1, \"bounciness\": 0}}",
                               {"l"},
                               Json{{"limit", 0.5}},
                               "{\"l\": {\"limit\": 0.5}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// One edit that must be refused. Only a part of the message is compared, so its wording around
// that part may change.
struct BadEditCase {
    const char* name;
    std::string text;
    JsonPath path;
    std::string message;  // part of the error
};

class JsonTextBadEdits : public ::testing::TestWithParam<BadEditCase> {};

TEST_P(JsonTextBadEdits, SayWhyAndLeaveTheTextAlone) {
    const BadEditCase& c = GetParam();
    JsonTextEdit edit(c.text);
    // The value plays no part here: each case fails because of its path or its text.
    const Status written = edit.set(c.path, 1.0);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find(c.message), std::string::npos) << written.error().message;
    EXPECT_EQ(edit.text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, JsonTextBadEdits,
    ::testing::Values(
        BadEditCase{"PastTheEndOfAnArray", "{\"c\": [1, 2]}", {"c", std::size_t{2}}, "c[2] does not exist"},
        BadEditCase{"ThroughANumber", "{\"a\": 1}", {"a", "b"}, "a is not an object"},
        BadEditCase{"IndexIntoAnObject", "{\"a\": {}}", {"a", std::size_t{0}}, "a is not an array"},
        BadEditCase{"MissingArrayOnTheWay",
                    "{\"a\": {}}",
                    {"a", "list", std::size_t{0}, "x"},
                    "names an element of an array that is missing"},
        BadEditCase{"UnclosedComment", "{\"a\": 1 /* no end", {"a"}, "comment is not closed"},
        BadEditCase{"BrokenText", "{\"a\": 1,\n  \"b\" 2}", {"b"}, "2:7: expected ':'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InlineJson, WritesTheContentFilesOneLineStyle) {
    // The members come out sorted by name, not in the order given, and a whole number loses its
    // decimal point.
    EXPECT_EQ(inlineJson(Json{{"positionSpring", 30000.0}, {"positionDamper", 2500.5}}),
              "{\"positionDamper\": 2500.5, \"positionSpring\": 30000}");
    EXPECT_EQ(inlineJson(Json::array({1.0, -2.0, 0.5})), "[1, -2, 0.5]");
    // 0.6f widened to double is about 0.600000024; floatJson has to give the short number that a
    // person would write for the float.
    EXPECT_EQ(inlineJson(floatJson(0.6f)), "0.6");
    EXPECT_EQ(inlineJson(Json("a\"b")), "\"a\\\"b\"");
}

}  // namespace
}  // namespace greenlight
