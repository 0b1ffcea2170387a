/*
 * Tests the opening of links in two ways. While a LinkRecorder exists, accepted links are noted
 * down and no program runs, which suits the checks on a link's form. The fixture tests have no
 * recorder: they put their own xdg-open and xdg-mime scripts on PATH, let real child processes
 * run, then look at the attempt's state and at the file the opener script writes. PATH and the
 * child processes belong to the whole process, so these tests must not run side by side in
 * threads.
 */
#include "engine/device/external_link.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;

TEST(ExternalLinks, TheRecorderGetsExactlyTheUrlAndNothingStarts) {
    // Existing is enough: openExternalLink finds the recorder without being handed it. The space
    // in the link below has to arrive as it is, not escaped.
    LinkRecorder recorder;
    const char* url = "market://search?q=Vorbeck Games";
    EXPECT_TRUE(openExternalLink(url).ok());
    EXPECT_TRUE(openExternalLink("https://example.com/privacy-policy").ok());
    EXPECT_EQ(recorder.links(), (std::vector<std::string>{url, "https://example.com/privacy-policy"}));
}

TEST(ExternalLinks, ARecorderPutsBackTheOneBeforeIt) {
    // Recorders nest like a stack. The inner one takes the links while it lives and its destructor
    // brings the outer one back, so the outer list holds only the last link.
    LinkRecorder outer;
    {
        LinkRecorder inner;
        openExternalLink("https://example.com/inner");
        EXPECT_EQ(inner.links().size(), 1u);
    }
    openExternalLink("https://example.com/outer");
    EXPECT_EQ(outer.links(), std::vector<std::string>{"https://example.com/outer"});
}

struct LinkCase {
    // A std::string and not a char pointer, because one case carries a zero byte in the middle;
    // its length of 22 is given explicitly so that the text does not end there.
    std::string url;
    const char* reason;  // part of the error; null for a link that is accepted
};

TEST(ExternalLinks, LinksAreCheckedBeforeAnythingOpensThem) {
    const LinkCase cases[] = {
        {"http://example.com", nullptr},
        {"https://example.com/a?b=c&d=e#f", nullptr},
        {"market://search?q=Vorbeck Games", nullptr},
        {"mailto:player@example.com", nullptr},
        {"https://example.com/$(reboot);`id`|x", nullptr},  // no shell ever sees it
        {"", "empty"},
        {"--help", "'-'"},
        {"-https://example.com", "'-'"},
        {"https://example.com/\nsecond line", "control character (byte 0x0a) at position 20"},
        {std::string("https://example.com/\0x", 22), "byte 0x00"},
        {"https://example.com/\x7f", "byte 0x7f"},
        {"\thttps://example.com", "byte 0x09"},
        {"example.com/privacy", "no scheme"},
        {"://example.com", "no scheme"},
        {"1http://example.com", "no scheme"},
        {"ht tp://example.com", "no scheme"},
    };
    for (const LinkCase& c : cases) {
        // A new recorder for each case, so an empty list means that this very link was not passed
        // on.
        LinkRecorder recorder;
        const Result<LinkAttempt> result = openExternalLink(c.url);
        if (!c.reason) {
            // What follows << is evaluated only when the check fails, so error() is not called on
            // a good result.
            EXPECT_TRUE(result.ok()) << c.url << ": " << result.error().message;
            EXPECT_EQ(recorder.links(), std::vector<std::string>{c.url});
        } else {
            EXPECT_FALSE(result.ok()) << c.url;
            EXPECT_NE(result.error().message.find(c.reason), std::string::npos)
                << c.url << ": " << result.error().message;
            EXPECT_TRUE(recorder.links().empty()) << c.url;
        }
    }
}

// Puts a stand-in opener first on PATH for one test, so the real start-up path runs
// without a browser.
class StandInOpener : public ::testing::Test {
protected:
    StandInOpener() {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        // PATH becomes the temporary directory alone, so an xdg-open installed on the machine
        // cannot be found. The scripts name /bin/sh in full and can count only on what the shell
        // has built in.
        setenv("PATH", dir.path().c_str(), 1);
    }
    ~StandInOpener() override { setenv("PATH", oldPath_.c_str(), 1); }

    void installOpener(int exitStatus = 0) {
        const fs::path opener = dir / "xdg-open";
        // The script writes the number of its arguments on one line and the first argument on the
        // next. The stream is a temporary, so the file is closed by the end of the statement,
        // before anything can run it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << seen.string()
                              << "\"\nexit " << exitStatus << "\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    // A stand-in xdg-mime that names `application` for every scheme ("" names none).
    void installMimeQuery(const std::string& application) {
        const fs::path query = dir / "xdg-mime";
        std::ofstream(query) << "#!/bin/sh\nprintf '%s' '" << application << "'\n";
        fs::permissions(query, fs::perms::owner_all);
    }
    // The attempt's state once its opener has finished, within a generous limit.
    static LinkAttempt::State settled(const LinkAttempt& attempt) {
        // Up to 1000 waits of 10 ms, about ten seconds. After that the state is still Pending,
        // which fails the caller's comparison.
        for (int i = 0; i < 1000 && attempt.state() == LinkAttempt::State::Pending; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return attempt.state();
    }

    // True once no child of this process is left, finished or not, within a generous limit.
    static bool allChildrenReaped() {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            siginfo_t info{};
            // WNOWAIT leaves a finished child in place, so this check does not reap it on behalf
            // of the code under test. WNOHANG returns at once while children still run; only
            // ECHILD means that none is left.
            if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    testing::TempDir dir;
    // Has to stay below dir, which its initialiser uses.
    fs::path seen = dir / "seen";
    std::string oldPath_;
};

TEST_F(StandInOpener, GetsTheUrlAsItsOnlyArgumentAndIsReaped) {
    installOpener();
    const std::string url = "https://example.com/a b?c=$(touch pwned)&d=`id`";
    const Result<LinkAttempt> result = openExternalLink(url);
    ASSERT_TRUE(result.ok()) << result.error().message;

    // Also guarantees that the script has finished writing before its file is read.
    ASSERT_TRUE(allChildrenReaped());
    std::ifstream in(seen);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    // A shell expanding the link would have run touch, so the file is looked for in the working
    // directory and beside the scripts.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(StandInOpener, AMissingOpenerIsReported) {
    // No script was installed, so nothing can be started, and that comes back as an error in the
    // result itself and not as a failed attempt.
    const Result<LinkAttempt> result = openExternalLink("https://example.com");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("xdg-open"), std::string::npos) << result.error().message;
}

TEST_F(StandInOpener, TheAttemptTellsWhetherTheOpenerManaged) {
    // xdg-open exits 3 when it finds no browser, 0 when it handed the page to one.
    for (int status : {0, 3}) {
        SCOPED_TRACE(status);
        installOpener(status);
        const Result<LinkAttempt> result = openExternalLink("https://example.com/privacy.html");
        // The result is good for both exit statuses: it says that the opener was started, and how
        // it ended shows later in the attempt's state.
        ASSERT_TRUE(result.ok()) << result.error().message;
        if (status == 0) {
            EXPECT_EQ(settled(result.value()), LinkAttempt::State::Opened);
        } else {
            EXPECT_EQ(settled(result.value()), LinkAttempt::State::Failed);
            EXPECT_NE(result.value().failure().find("exit status 3"), std::string::npos)
                << result.value().failure();
        }
        // The opener must be gone before the next pass rewrites its script.
        ASSERT_TRUE(allChildrenReaped());
    }
}

TEST_F(StandInOpener, ALinkNoApplicationOfTheDesktopOpensIsNotHandedToTheOpener) {
    // An app-store link on a desktop: without an application for "market:", a browser
    // would only show an error page.
    installOpener();
    for (const char* answer : {"", "store.desktop"}) {
        SCOPED_TRACE(answer);
        installMimeQuery(answer);
        // Removed so that finding the file afterwards speaks for this pass only.
        fs::remove(seen);
        const Result<LinkAttempt> result = openExternalLink("market://search?q=Vorbeck Games");
        ASSERT_TRUE(result.ok()) << result.error().message;
        const LinkAttempt::State state = settled(result.value());
        // Waits for the children first; otherwise an opener still running could write its file
        // after the check that it is absent.
        ASSERT_TRUE(allChildrenReaped());
        if (*answer) {
            EXPECT_EQ(state, LinkAttempt::State::Opened);
            EXPECT_TRUE(fs::exists(seen));
        } else {
            EXPECT_EQ(state, LinkAttempt::State::Failed);
            EXPECT_NE(result.value().failure().find("nothing on this computer opens market: links"),
                      std::string::npos)
                << result.value().failure();
            EXPECT_FALSE(fs::exists(seen)) << "the opener never ran";
        }
    }
    // The opener is still installed, so only the missing query can make this fail. The https tests
    // above have no xdg-mime either and still open their links.
    fs::remove(dir / "xdg-mime");
    const Result<LinkAttempt> noQuery = openExternalLink("market://search?q=Vorbeck Games");
    ASSERT_TRUE(noQuery.ok()) << noQuery.error().message;
    EXPECT_EQ(settled(noQuery.value()), LinkAttempt::State::Failed) << "no xdg-mime to ask: nothing opens it";
}

}  // namespace
}  // namespace greenlight
