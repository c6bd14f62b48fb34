/*
 * Checks where DataFolder puts the game's files by changing environment variables and the
 * process-wide override, then looking at the returned path and the disk. ScopedEnv puts each
 * variable back when its scope ends, and the fixture clears the override before and after each
 * test, so no test sees another's settings. The folders lie under a temporary root.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string at once, because the setenv or unsetenv below may invalidate the
        // pointer getenv returned.
        if (const char* old = getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from one that was set
        // to an empty string.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "datafolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DataFolder::SetOverride({});
    }
    void TearDown() override {
        DataFolder::SetOverride({});
        std::error_code ec;
        // The error_code form does not throw, so a failed cleanup cannot fail the test.
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeOrFallsBackToHome) {
    // Moves the fallback into the temporary root, so the test never creates folders in the real
    // home.
    ScopedEnv home("HOME", (root / "home").c_str());
    struct Case {
        const char* name;
        // nullopt unsets the variable and an empty string sets it to nothing; both must lead to
        // the fallback under HOME.
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"set", (root / "xdg").string(), root / "xdg" / "swellbound"},
        {"unset", std::nullopt, root / "home" / ".local" / "share" / "swellbound"},
        {"empty", std::string(), root / "home" / ".local" / "share" / "swellbound"},
        // Relative values are not valid XDG folders.
        {"relative", std::string("relative/dir"),
         root / "home" / ".local" / "share" / "swellbound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each case starts from the original value.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << "created on demand";
        EXPECT_EQ(DataFolder::DefaultStorePath(), c.expected / "settings.sqlite3");
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
    DataFolder::SetOverride(root / "mine" / "nested");
    // The override is used exactly as given, without the "swellbound" folder that the XDG path
    // gets, and both missing levels are created.
    EXPECT_EQ(DataFolder::Path(), root / "mine" / "nested");
    EXPECT_TRUE(fs::is_directory(root / "mine" / "nested"));
    EXPECT_EQ(DataFolder::DefaultStorePath(), root / "mine" / "nested" / "settings.sqlite3");
    DataFolder::SetOverride({});
    // With the override cleared by an empty path, the environment decides again.
    EXPECT_EQ(DataFolder::Path(), root / "xdg" / "swellbound");
}

}  // namespace
