/*
 * Tests the handling of output paths: whether a path may be replaced or streamed to, how a
 * finished temporary file moves onto its target, whether two paths mean one file, and how a path
 * is made fit to print. The fixture gives each of its tests a fresh folder holding a subfolder, a
 * FIFO and an old file, and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/OutputPath.h"

namespace {

namespace fs = std::filesystem;
using engine::OutputPath;

class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so pattern names the real folder only
        // after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "folder");
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        std::ofstream(dir / "old.png") << "old";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(OutputPathTest, OnlyRegularFilesInWritableFoldersAreReplaced) {
    struct Case {
        std::string path;
        const char* replace;  // part of ReplaceProblem, "" when it may be replaced
        const char* stream;   // part of StreamProblem
    };
    // The FIFO and /dev/full set the two checks apart: bytes can be streamed into them, but a
    // replacement would put a regular file in their place.
    const Case cases[] = {
        {At("new.png"), "", ""},
        {At("old.png"), "", ""},
        {At("folder"), "a folder", "a folder"},
        {At("fifo"), "a FIFO", ""},
        {"/dev/full", "a device", ""},
        {At("missing/new.png"), "does not exist", "does not exist"},
        {At("old.png") + "/new.png", "is not a folder", "is not a folder"},
        {"", "empty", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string replace = OutputPath::ReplaceProblem(c.path);
        std::string stream = OutputPath::StreamProblem(c.path);
        // Searching for an empty string succeeds in any text, so a case that expects no problem
        // needs an exact comparison.
        if (*c.replace == '\0')
            EXPECT_EQ(replace, "");
        else
            EXPECT_NE(replace.find(c.replace), std::string::npos) << replace;
        if (*c.stream == '\0')
            EXPECT_EQ(stream, "");
        else
            EXPECT_NE(stream.find(c.stream), std::string::npos) << stream;
    }
}

TEST_F(OutputPathTest, ReplaceRefusesSpecialTargetsAndRemovesTheTemporary) {
    // A refused Replace still uses up the temporary file, so each pass makes a new one.
    for (const std::string& target : {At("fifo"), At("folder"), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        std::string tmp = At("shot.png.tmp");
        std::ofstream(tmp) << "png";
        std::string error;
        EXPECT_FALSE(OutputPath::Replace(tmp, target, error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(tmp));
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    std::string tmp = At("shot.png.tmp"), error;
    std::ofstream(tmp) << "new";
    ASSERT_TRUE(OutputPath::Replace(tmp, At("old.png"), error)) << error;
    std::ifstream in(At("old.png"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
}

TEST_F(OutputPathTest, SameFileThroughLinksAndSpellings) {
    fs::create_symlink(dir / "old.png", dir / "link.png");
    EXPECT_TRUE(OutputPath::Same(At("old.png"), At("link.png")));
    // new.png does not exist, so there is no file identity to compare and the path itself has to
    // be resolved.
    EXPECT_TRUE(OutputPath::Same(At("new.png"), At("folder/../new.png")));
    EXPECT_FALSE(OutputPath::Same(At("old.png"), At("new.png")));
    // The working directory belongs to the whole process, so it is put back for later tests.
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    EXPECT_TRUE(OutputPath::Same("not-yet.db", "./not-yet.db"));
    EXPECT_TRUE(OutputPath::Same("not-yet.db", At("not-yet.db")));
    fs::current_path(cwd);
    EXPECT_FALSE(OutputPath::Same("", ""));
}

TEST(OutputPathShown, CutsLongTextAndEscapesControlBytes) {
    EXPECT_EQ(OutputPath::Shown("plain"), "plain");
    EXPECT_EQ(OutputPath::Shown("a\x1b[2Jb\n"), "a\\x1b[2Jb\\x0a");
    // The limit counts the characters kept; the dots come on top, making 13 here.
    EXPECT_EQ(OutputPath::Shown(std::string(1 << 20, 'x'), 10), std::string(10, 'x') + "...");
}

}  // namespace
