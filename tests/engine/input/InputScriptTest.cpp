/*
 * Checks timed input scripts on their way from text to game: parsing, playback through the frame
 * loop, and recording a live session back into a script. Parsing fills an InputScript, a player
 * hooked into a FrameLoop feeds its actions to InputState, and an Observer component logs what
 * game code sees in a frame. The replay test compares two such logs, one from live events and one
 * from the recorded file. InputState and Time are static, so they are reset around each test and
 * again between those two runs. Bad scripts and paths must come back as false with an error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputScripting.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"

namespace {

using engine::InputAction;
using engine::InputScript;
using engine::InputState;
using Kind = engine::InputAction::Kind;

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        InputState::Reset();
        // The test's name is part of the path, so two tests of one run do not share files.
        _dir = std::filesystem::temp_directory_path() /
               ("swellbound-input-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        // The listener is static too. A test that returns early at a failed ASSERT does not reach
        // its Stop call, so a listener still in place is taken off here before the state is reset.
        InputState::SetListener(nullptr);
        InputState::Reset();
        engine::Time::Reset();
        std::filesystem::remove_all(_dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (_dir / name).string();
        // The temporary stream closes at the end of this statement, so the script is complete
        // before its path is returned.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path _dir;
};

TEST_F(InputScriptTest, ParsesEveryActionWithCommentsAndBlankLines) {
    const char* text =
        "# a hand-written session\n"
        "\n"
        "0 down 640 360\n"
        "0.5   move 650.5 300   # drag up\n"
        "1.25 up 650 300\r\n"
        "2 key S\n"
        "3 keydown left shift\n"
        "3 keyup left shift\n";
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "session.txt", s, error)) << error;
    const auto& a = s.Actions();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].kind, Kind::Down);
    EXPECT_EQ(a[0].x, 640.0f);
    EXPECT_EQ(a[0].y, 360.0f);
    EXPECT_EQ(a[1].kind, Kind::Move);
    EXPECT_EQ(a[1].x, 650.5f);
    EXPECT_DOUBLE_EQ(a[2].time, 1.25);
    EXPECT_EQ(a[2].line, 5);
    EXPECT_EQ(a[3].kind, Kind::Key);
    EXPECT_STREQ(a[3].name, "s");  // key names are lower case
    EXPECT_EQ(a[4].kind, Kind::KeyDown);
    // A key name may contain a space, so it is not cut after its first word.
    EXPECT_STREQ(a[4].name, "left shift");
    EXPECT_EQ(a[5].kind, Kind::KeyUp);
}

TEST_F(InputScriptTest, BadLinesGiveOneLineWithFileAndLineNumber) {
    struct Case {
        const char* line;
        const char* expected;  // part of the message
    };
    // Words such as nan and inf are numbers to strtod, yet they must be refused: a time of nan
    // compares false with any other time and would slip past a check for falling times.
    const Case cases[] = {
        {"abc down 1 2", "time 'abc'"},
        {"-1 down 1 2", "time '-1'"},
        {"nan down 1 2", "time 'nan'"},
        {"1e999 down 1 2", "time '1e999'"},
        {"1", "missing action"},
        {"1 jump 1 2", "unknown action 'jump'"},
        {"1 down", "needs a position"},
        {"1 down 5", "needs a position"},
        {"1 down x 5", "X 'x'"},
        {"1 move 5 inf", "Y 'inf'"},
        {"1 move 1e39 5", "X '1e39'"},  // finite as a double, infinite as a pixel position
        {"1 up 5 6 7", "unexpected text"},
        {"1 key", "needs a key name"},
        {"1 keydown aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "too long"},
        {"0.5 down 1 2", "earlier than the line before"},
        {"1 key spacebar", "unknown key name 'spacebar'"},
        {"1 keyup left shfit", "unknown key name 'left shfit'"},
        // Control bytes come back escaped, never raw into the terminal.
        {"1 \x1b[2Jdown 1 2", "unknown action '\\x1b[2Jdown'"},
        {"1 key \x07", "unknown key name '\\x07'"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        const std::string text = std::string("# header\n1 move 0 0\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::Parse(text, "bad.txt", s, error)) << c.line;
        EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.line << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(s.Actions().empty());
    }
}

TEST_F(InputScriptTest, MissingFileOrFolderIsReportedNotThrown) {
    InputScript s;
    std::string error;
    const std::string path = (_dir / "absent.txt").string();
    EXPECT_FALSE(InputScript::Load(path, s, error));
    EXPECT_NE(error.find(path), std::string::npos);
    // On Linux a folder can be opened as a stream and fails only when read, so the message has to
    // name this case instead of passing it off as an empty script.
    EXPECT_FALSE(InputScript::Load(_dir.string(), s, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

// Records, per frame, what the game could see of the pointer and keys.
struct Observer : engine::Component {
    // Has to be set before the first update, since OnUpdate writes through it. The tests do so in
    // the AddComponentWith callback, and the vector stays theirs.
    std::vector<std::string>* log = nullptr;
    // Asks for edges and held state separately, so a press and release within one frame shows both
    // edges and no "held". The line starts with the frame count, 1 in the first frame after
    // Time::Reset, so an event that slips by one frame changes the log.
    void OnUpdate() override {
        std::ostringstream s;
        s << engine::Time::FrameCount() << ":";
        if (InputState::GetMouseButtonDown(0)) s << " down";
        if (InputState::GetMouseButton(0)) s << " held";
        if (InputState::GetMouseButtonUp(0)) s << " up";
        if (InputState::GetKeyDown("s")) s << " s-pressed";
        if (InputState::GetKey("s")) s << " s-held";
        if (InputState::GetKeyUp("s")) s << " s-released";
        const engine::Vector2 p = InputState::MousePosition();
        s << " @" << p.x << "," << p.y;
        log->push_back(s.str());
    }
};

TEST_F(InputScriptTest, PlayerFeedsEachActionAtTheFirstFrameStartingAtItsTime) {
    // The height of 500 decides the expected positions: script coordinates run down from the top
    // and the observed ones up from the bottom, so 20 becomes 480 and 40 becomes 460.
    InputState::SetScreen(1000, 500, 96.0f);
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("0 down 10 20\n0.25 move 30 40\n0.5 up 30 40\n0.5 key s\n", "t",
                                   script, error));
    engine::Scene scene;
    std::vector<std::string> log;
    scene.CreateObject("observer").AddComponentWith<Observer>([&](Observer& o) { o.log = &log; });
    engine::FrameLoop loop(scene);
    engine::InputScriptPlayer player(std::move(script));
    loop.AddHooks(player);
    loop.RunFor(0.7f, 10);  // frames start at 0, 0.1, ... 0.6

    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0], "1: down held @10,480");
    EXPECT_EQ(log[1], "2: held @10,480");
    EXPECT_EQ(log[2], "3: held @10,480");
    EXPECT_EQ(log[3], "4: held @30,460");  // 0.25 lands in the frame starting at 0.3
    // The frame starting at 0.5 takes both actions of that time. A "key" action is a whole tap, so
    // press and release show together.
    EXPECT_EQ(log[5], "6: up s-pressed s-released @30,460");
    EXPECT_EQ(log[6], "7: @30,460");
    EXPECT_TRUE(player.Finished());
}

TEST_F(InputScriptTest, RecordingReplaysToTheSameFrames) {
    InputState::SetScreen(800, 600, 96.0f);
    const std::string path = (_dir / "rec.txt").string();
    // A live session: the "platform" feeds pointer and key events at chosen frames.
    struct FakePlatform : engine::FrameHooks {
        int frame = 0;
        void PollPlatform() override {
            // Drops the edges of the previous frame, so it has to come before the events are fed;
            // the other way round a press would be wiped before the game could see it.
            InputState::BeginFrame();
            // The counter starts at 0, so case 1 runs in the second frame, whose log line begins
            // with "2:".
            switch (frame++) {
                case 1:
                    InputState::OnMouseButton(0, true, 100.25f, 200);
                    break;
                case 2:
                    InputState::OnMouseMove(110, 190);
                    InputState::OnMouseMove(120, 180);  // only the last move of a frame matters
                    break;
                case 3:
                    InputState::OnKey("S", true);
                    break;
                case 5:
                    InputState::OnKey("s", false);
                    InputState::OnMouseButton(0, false, 120, 180);
                    InputState::OnMouseButton(1, true, 120, 180);  // not part of the script format
                    break;
                case 6:
                    // Still held when the session ends. The recording then closes with this
                    // keydown, and no keyup is added for it.
                    InputState::OnKey("left shift", true);
                    break;
                default:
                    break;
            }
        }
    };

    std::vector<std::string> live;
    {
        engine::Time::Reset();
        engine::Scene scene;
        scene.CreateObject("observer").AddComponentWith<Observer>([&](Observer& o) {
            o.log = &live;
        });
        engine::FrameLoop loop(scene);
        FakePlatform platform;
        loop.AddHooks(platform);
        std::string error;
        // Has to start before RunFor, so that the script covers the session from its first frame.
        ASSERT_TRUE(engine::InputScripting::Record(loop, path, error)) << error;
        loop.RunFor(1.0f, 60);
        // Ends the recording. The file is read back only after this has succeeded.
        ASSERT_TRUE(engine::InputScripting::Stop(loop));
    }

    std::vector<std::string> replay;
    {
        engine::Time::Reset();
        // The live run ended with left shift held, and that state is static, so it would carry
        // over into the replay. The screen gets the same size as before because observed y
        // positions depend on its height.
        InputState::Reset();
        InputState::SetScreen(800, 600, 96.0f);
        engine::Scene scene;
        scene.CreateObject("observer").AddComponentWith<Observer>([&](Observer& o) {
            o.log = &replay;
        });
        // No FakePlatform is added to this loop, so the script is the one source of events.
        engine::FrameLoop loop(scene);
        std::string error;
        ASSERT_TRUE(engine::InputScripting::PlayScript(loop, path, error)) << error;
        loop.RunFor(1.0f, 60);
        EXPECT_TRUE(engine::InputScripting::Player()->Finished());
        engine::InputScripting::Stop(loop);
    }
    // The logs can match although the press of button 1 is not in the script, because Observer
    // does not look at that button.
    EXPECT_EQ(live, replay);

    InputScript recorded;
    std::string error;
    ASSERT_TRUE(InputScript::Load(path, recorded, error)) << error;
    std::vector<Kind> kinds;
    for (const auto& a : recorded.Actions()) kinds.push_back(a.kind);
    // The two moves of one frame have become a single Move. Events of one frame keep the order in
    // which they were fed, so KeyUp stands before Up.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::KeyDown, Kind::KeyUp,
                                        Kind::Up, Kind::KeyDown}));
    // A fraction of a pixel survives the way through the text file.
    EXPECT_EQ(recorded.Actions()[0].x, 100.25f);
    EXPECT_STREQ(recorded.Actions()[5].name, "left shift");
}

TEST_F(InputScriptTest, BadScriptIsRefusedBeforeAnythingPlays) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    std::string error;
    EXPECT_FALSE(engine::InputScripting::PlayScript(
        loop, Write("bad.txt", "0 down 1 2\n1 wiggle\n"), error));
    EXPECT_NE(error.find("bad.txt:2: unknown action 'wiggle'"), std::string::npos) << error;
    EXPECT_EQ(engine::InputScripting::Player(), nullptr);
}

TEST_F(InputScriptTest, RecordingNeverOverwritesThePlayedScript) {
    const std::string text = "0 down 1 2\n1 up 1 2\n";
    const std::string path = Write("session.txt", text);
    // The same file under another spelling: the extra "." makes the two strings differ, so
    // comparing path texts alone would miss the clash.
    const std::string sameFile = (_dir / "." / "session.txt").string();
    // Both orders are tried, since the clash has to be noticed by whichever call comes second.
    for (bool recordFirst : {false, true}) {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        std::string error;
        if (recordFirst) {
            std::filesystem::remove(path);  // recording creates it afresh
            ASSERT_TRUE(engine::InputScripting::Record(loop, path, error)) << error;
            EXPECT_FALSE(engine::InputScripting::PlayScript(loop, sameFile, error));
        } else {
            ASSERT_TRUE(engine::InputScripting::PlayScript(loop, path, error)) << error;
            EXPECT_FALSE(engine::InputScripting::Record(loop, sameFile, error));
            // The refusal has to come before the file is opened for writing, which would already
            // empty it, so the content is compared as well.
            std::ifstream in(path);
            std::stringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), text);
        }
        EXPECT_NE(error.find("session.txt"), std::string::npos) << error;
        // Ends this round's playback or recording before its loop goes out of scope and the next
        // round builds a new one.
        engine::InputScripting::Stop(loop);
    }
}

TEST_F(InputScriptTest, RecorderReportsAnUnwritablePath) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    std::string error;
    // The parent folder does not exist and is not created, so the failure shows when recording
    // starts and not at the end of a session.
    EXPECT_FALSE(
        engine::InputScripting::Record(loop, (_dir / "no-such-dir" / "rec.txt").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
