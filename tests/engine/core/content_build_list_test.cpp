// The build list: scene paths come from it, and a broken list says what is wrong.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// Indices count from 0, and -1 and 2 are the nearest ones outside a list of two. The test writes
// only the list, so scenePath resolves a name without needing the scene file to exist.
TEST(ContentBuildListTest, ScenePathsOutsideTheListAreErrors) {
    ContentFolder content;
    content.write("scenes/build_list.json", R"(["menu.json", "one.json"])");
    EXPECT_EQ(content.library().sceneCount(), 2);
    EXPECT_EQ(content.library().scenePath(1).value(), content.root() / "scenes" / "one.json");
    for (int index : {-1, 2}) {
        auto path = content.library().scenePath(index);
        ASSERT_FALSE(path);
        EXPECT_THAT(path.error().describe(),
                    HasSubstr("build_list.json: there is no scene " + std::to_string(index) +
                              " in the build list (0 to 1)"));
    }
}

// A null text leaves the file unwritten, which is a different error from a file holding an empty
// array. Entries are numbered from 0, so the 3 after "a.json" is entry 1.
TEST(ContentBuildListTest, BrokenListsSayWhatIsWrong) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* expected;
    };
    for (const Case& c :
         {Case{"missing", nullptr, "scenes/build_list.json: no such file"},
          Case{"not a list", R"({"scenes": []})",
               "expected a non-empty array of scene file names, got object"},
          Case{"empty", "[]", "expected a non-empty array"},
          Case{"number entry", R"(["a.json", 3])",
               "entry 1: expected a file name relative to the scenes folder, got number"},
          Case{"escaping entry", R"(["../secret.json"])",
               "entry 0: expected a file name relative to the scenes folder, got \"../secret.json\""},
          Case{"syntax", "[\"a.json\",\n ]", "build_list.json:2:2: syntax error"}}) {
        // A fresh folder for each case keeps one case's list from being found by the next, above
        // all by the one that needs it missing.
        ContentFolder content;
        if (c.text) content.write("scenes/build_list.json", c.text);
        // sceneCount has no way to report an error, so a broken list counts as 0 scenes; buildList
        // gives the reason.
        EXPECT_EQ(content.library().sceneCount(), 0) << c.what;
        auto list = content.library().buildList();
        ASSERT_FALSE(list) << c.what;
        EXPECT_THAT(list.error().describe(), HasSubstr(c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace greenlight::testing
