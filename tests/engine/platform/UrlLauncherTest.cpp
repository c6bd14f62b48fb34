/*
 * Checks which strings count as web addresses and what opening one does, with a stub xdg-open
 * script standing in for the desktop's own. The fixture writes the script into a temporary folder,
 * and EnvGuard points PATH and DISPLAY at the wanted setup for the length of one block, inside
 * which OpenURL is called. The script runs as a separate process, so its args.txt carries the
 * evidence back: its two lines show how the address was passed, and its absence shows that no
 * opener ran.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/UrlLauncher.h"

namespace {

namespace fs = std::filesystem;
using engine::UrlLauncher;

// Sets an environment variable for the test and puts it back afterwards.
class EnvGuard {
public:
    // Keeps the name pointer without copying it, so the name must outlive the guard; the string
    // literals used here do.
    EnvGuard(const char* name, const char* value) : _name(name) {
        const char* old = std::getenv(name);
        _had = old != nullptr;
        // Copied before setenv runs, because the pointer from getenv may no longer be valid once
        // the variable changes.
        if (_had) _old = old;
        ::setenv(name, value, 1);
    }
    ~EnvGuard() {
        if (_had)
            ::setenv(_name, _old.c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

TEST(UrlLauncher, OnlyWebAddressesWithAHostAreAddresses) {
    for (const char* yes : {"https://example.org/privacy", "http://example.org",
                            "HTTPS://Example.org/a?b=c#d", "https://x"})
        EXPECT_TRUE(UrlLauncher::IsWebAddress(yes)) << yes;
    // Several of these contain a valid address but still fail: a leading space, a leading option,
    // or a space or newline further on is enough to refuse the whole string.
    for (const char* no :
         {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "--help https://example.org",
          "ftp://example.org", "https://", "https:///path", "http:example.org",
          "https://example.org/a b", "https://example.org/\n--new-window", "mailto:a@b.c",
          " https://example.org", "httpsx://example.org"})
        EXPECT_FALSE(UrlLauncher::IsWebAddress(no)) << no;
}

// A fake opener on the PATH writes down how many arguments it got and the first one.
class UrlLauncherOpener : public ::testing::Test {
protected:
    // The folder name holds spaces, a command substitution and a semicolon, so a path passed
    // through a shell unquoted would break or create a file named pwned. The process id keeps
    // parallel runs apart.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("swellbound url $(touch pwned);" + std::to_string(::getpid()));
        fs::create_directories(dir / "bin");
        log = dir / "args.txt";
        const fs::path opener = dir / "bin" / "xdg-open";
        // Shell built-ins only: PATH holds nothing but the fake opener.
        std::ofstream(opener)
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"${0%/bin/xdg-open}/args.txt\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        engine::Log::SetLevel(engine::LogLevel::Off);
    }
    void TearDown() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        fs::remove_all(dir);
    }
    // Waits (bounded) for the detached opener to write its file.
    bool OpenerRan() const {
        // At most 300 rounds of 10 ms, so about 3 s, and it stops as soon as the file exists.
        for (int i = 0; i < 300 && !fs::exists(log); ++i) ::usleep(10000);
        return fs::exists(log);
    }

    fs::path dir;
    fs::path log;
};

TEST_F(UrlLauncherOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    // ${IFS} stands in for a space, which the address check would refuse, yet a shell would still
    // expand it and run touch.
    const std::string address = "https://example.org/p?q=$(touch${IFS}pwned);`touch${IFS}pwned`";
    {
        EnvGuard path("PATH", (dir / "bin").c_str());
        EnvGuard display("DISPLAY", ":99");
        EXPECT_EQ(UrlLauncher::OpenURL(address), UrlLauncher::Result::Opened);
        ASSERT_TRUE(OpenerRan()) << "the opener did not run within 3 s";
    }
    std::ifstream in(log);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, address);
    // Looks in the fixture's folder and in the working directory, where a relative touch would
    // have left its file.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(UrlLauncherOpener, RefusesWhatIsNotAWebAddressAndOnlyLogsWithoutADisplay) {
    {
        EnvGuard path("PATH", (dir / "bin").c_str());
        EnvGuard display("DISPLAY", ":99");
        for (const char* bad : {"file:///etc/passwd", "--version", "/usr/bin/xterm"})
            EXPECT_EQ(UrlLauncher::OpenURL(bad), UrlLauncher::Result::Refused) << bad;
    }
    {
        // The opener can be found here, so the empty DISPLAY is what leads to Logged; the next
        // block reverses this, with a display set but no opener on the PATH.
        EnvGuard path("PATH", (dir / "bin").c_str());
        EnvGuard display("DISPLAY", "");
        EXPECT_EQ(UrlLauncher::OpenURL("https://example.org"), UrlLauncher::Result::Logged);
    }
    {
        EnvGuard path("PATH", "/nonexistent");
        EnvGuard display("DISPLAY", ":99");
        EXPECT_EQ(UrlLauncher::OpenURL("https://example.org"), UrlLauncher::Result::Logged);
    }
    ::usleep(100000);
    // An opener would run detached, so the 100 ms pause gives a wrongly started one time to write
    // its file before the absence is checked.
    EXPECT_FALSE(fs::exists(log)) << "the opener ran for a refused or undisplayable address";
}

}  // namespace
