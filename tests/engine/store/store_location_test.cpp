/*
 * Checks where the store file is placed for different environments. A small guard sets a variable
 * and restores it on leaving the scope, so the tests can change the process environment without
 * affecting later ones.
 */
#include "engine/store/store_location.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace greenlight {
namespace {

// Sets or clears an environment variable for one test and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // the variable is changed below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

struct LocationCase {
    // No value means the variable is unset, which differs from being set to an empty string.
    std::optional<std::string> dataHome;
    const char* expected;
};

TEST(StoreLocation, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    // Only an absolute XDG_DATA_HOME counts: unset, empty and relative values lead to the same
    // path under HOME.
    const LocationCase cases[] = {
        {"/data/alice", "/data/alice/greenlight/progress.db"},
        {std::nullopt, "/home/alice/.local/share/greenlight/progress.db"},
        {"", "/home/alice/.local/share/greenlight/progress.db"},
        {"relative/share", "/home/alice/.local/share/greenlight/progress.db"},
    };
    ScopedEnvironment home("HOME", "/home/alice");
    for (const LocationCase& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultStorePath(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)");
    }
}

TEST(StoreLocation, ADataFolderHoldsTheStoreFile) {
    EXPECT_EQ(storePathInDataDir("/tmp/run 7"), std::filesystem::path("/tmp/run 7/progress.db"));
}

}  // namespace
}  // namespace greenlight
