/*
 * Checks how pictures of the game are taken, named, saved and shared. The fixture builds a small
 * scene over a headless renderer and sends saved files to a scratch data folder. A test feeds
 * keys, fires an event or calls the camera directly, then runs frames, because a capture is
 * finished by the frame loop and not by the call that asks for it. Other tests cover the file
 * names under different time zones, a series of screen sizes, and the hand-over of a picture to
 * the desktop's opener.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/models/MeshBuilder.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "engine/time/Time.h"
#include "game/camera/CaptureCamera.h"
#include "game/camera/ScreenshotManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
using game::CaptureCamera;
using game::ScreenshotManager;

// Keeps an environment variable for the test and puts it back afterwards.
class EnvGuard {
public:
    // The old value is copied into a string, because the pointer from getenv may no longer hold
    // after the variable is changed. A null value removes the variable for the test. The name is
    // kept only as a pointer, so it has to outlive the guard.
    EnvGuard(const char* name, const char* value) : _name(name) {
        const char* old = std::getenv(name);
        _had = old != nullptr;
        if (_had) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
        ::tzset();
    }
    // A variable that was not set before is removed, not left empty. Nested guards undo their
    // changes in reverse order, so the inner one for TZ gives back the value of the outer one.
    ~EnvGuard() {
        if (_had)
            ::setenv(_name, _old.c_str(), 1);
        else
            ::unsetenv(_name);
        ::tzset();
    }

private:
    const char* _name;
    std::string _old;
    // Tells a variable that was empty apart from one that was not set.
    bool _had = false;
};

// Feeds scripted keys at the start of each frame, as the window would.
struct KeyFeed : engine::FrameHooks {
    // Pairs of a key name and whether it goes down. They are sent in one frame and then forgotten,
    // so a test has to script the release itself.
    std::vector<std::pair<std::string, bool>> next;
    void PollPlatform() override {
        // The new input frame has to begin before the keys arrive, so that they count as changes
        // of this frame.
        engine::InputState::BeginFrame();
        for (auto& [name, down] : next) engine::InputState::OnKey(name.c_str(), down);
        next.clear();
    }
};

// Records the ratio sent with each aspect event, in the order the events arrive.
struct AspectProbe : game::BaseComponent {
    std::vector<float> seen;
    void SubscribeEvents() override {
        static const int ids[] = {game::Events::UI::AspectRatio};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    void OnEvent(int, const game::Payload& p) override { seen.push_back(p.Get<float>()); }
};

class CaptureCameraTest : public ::testing::Test {
protected:
    // The data folder is redirected before the capture camera is made, since its ImagePath already
    // points there. What an earlier run may have left is deleted first, because the tests count
    // files.
    void SetUp() override {
        engine::InputState::Reset();
        dir = fs::temp_directory_path() / ("swellbound capture;" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::DataFolder::SetOverride(dir);
        // This size is also the size of the saved pictures, which the tests read back as 320 by
        // 200.
        renderer = engine::Renderer::CreateHeadless(320, 200);
        // No registry: the camera needs only the bus, and nothing here is pooled.
        game::testing::StartContext(scene, false);
        scene.CreateObject("Events").AddComponentWith<game::EventManager>(
            [](game::EventManager& e) { e.IsGlobal = true; });
        auto& camObj = scene.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.transform().SetPosition({0, 0, -10});
        camera = &camObj.AddComponentWith<engine::Camera>([](engine::Camera& c) {
            c.ClearFlags = engine::CameraClear::SolidColor;
            c.BackgroundColor = engine::Color(1, 0, 0, 1);
            // The camera leaves out the share layer, so the logo on layer 5 shows up only while a
            // share picture is drawn.
            c.CullingMask = ~CaptureCamera::ShareLayerMask;
        });
        engine::MeshBuilder b;
        b.Box({}, {1, 1, 1}, engine::Color::White());
        auto& logo = scene.CreateObject("ShareLogo");
        logo.SetLayer(5);
        logo.AddComponent<engine::MeshRenderer>(b.Build("logo"), engine::Material::Create());
        capture = &scene.CreateObject("Capture").AddComponent<CaptureCamera>();
        // The key feed is added before the renderer.
        loop.AddHooks(keys);
        loop.AddHooks(*renderer);
    }
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        fs::remove_all(dir);
        engine::InputState::Reset();
    }
    // Lists the saved screenshots without the share picture. With the error code passed in, a
    // folder that does not exist yet gives an empty list instead of an exception.
    std::vector<fs::path> Screenshots() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".png" && e.path().filename() != "share.png")
                files.push_back(e.path());
        return files;
    }
    // Looks at what the last drawing pass was given, so it shows whether the logo was drawn
    // without comparing pixels.
    bool LastListHasLogo() {
        for (const auto& item : renderer->LastDrawList())
            if (item.renderable->gameObject().Name() == "ShareLogo") return true;
        return false;
    }
    fs::path dir;
    // Members are destroyed in reverse order, so the scene with its mesh renderer goes before the
    // renderer does. The loop refers to the scene and is therefore declared after it.
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    KeyFeed keys;
    engine::Camera* camera = nullptr;
    CaptureCamera* capture = nullptr;
};

TEST(CaptureCameraNames, ScreenshotsAreNamedByLocalTicksAndSeriesByStampAndSize) {
    EnvGuard tz("TZ", "UTC");
    // The expected names count steps of 100 ns since the start of year 1. The 1234567 microseconds
    // added below are therefore 12345670 steps, and 3723 s are 1 h 2 min 3 s in the stamp.
    auto y2k = std::chrono::system_clock::from_time_t(946684800);  // 2000-01-01 00:00:00 UTC
    EXPECT_EQ(CaptureCamera::ScreenshotFileName(y2k), "630822816000000000.png");
    EXPECT_EQ(CaptureCamera::ScreenshotFileName(y2k + std::chrono::microseconds(1234567)),
              "630822816012345670.png");
    EXPECT_EQ(ScreenshotManager::Stamp(y2k + std::chrono::seconds(3723)), "20000101010203");
    EXPECT_EQ(ScreenshotManager::SeriesFileName("20000101010203", 1920, 1080),
              "20000101010203_1920x1080.png");
    {
        // The sign in TZ is the reverse of the usual one, so UTC-02 lies east. Two hours are 7200
        // s, or 72000000000 steps, which is the difference between the two names.
        EnvGuard east("TZ", "UTC-02");  // two hours ahead of UTC: local ticks are larger
        EXPECT_EQ(CaptureCamera::ScreenshotFileName(y2k), "630822888000000000.png");
        EXPECT_EQ(ScreenshotManager::Stamp(y2k), "20000101020000");
    }
}

TEST_F(CaptureCameraTest, KeysAndTheEventSaveTimestampedScreenshotsInTheDataFolder) {
    EXPECT_EQ(capture->ImagePath, (dir / "share.png").string());
    // The key goes down for one frame and up in the next, and this must leave exactly one picture.
    keys.next = {{"c", true}};
    loop.RunFrame(1.0f / 60);
    keys.next = {{"c", false}};
    loop.RunFor(0.1f);
    auto files = Screenshots();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[0].string(), capture->LastScreenshotPath());
    engine::Image img;
    ASSERT_TRUE(img.ReadPng(files[0].string()));
    EXPECT_EQ(img.Width(), 320);
    EXPECT_EQ(img.Height(), 200);
    // A pixel near the corner is clear of the box, so it holds the red background.
    EXPECT_EQ(img.GetPixel(5, 5), engine::Color(1, 0, 0, 1))
        << "headless pictures hold the camera's clear colour";

    game::EventManager::Global()->Fire(game::Events::Keys::SaveScreenshot);
    loop.RunFor(0.1f);
    // The second picture gets a name of its own from the later time, so both files remain.
    EXPECT_EQ(Screenshots().size(), 2u);
    keys.next = {{"f12", true}};  // only C is a screenshot key
    loop.RunFor(0.1f);
    EXPECT_EQ(Screenshots().size(), 2u);
}

TEST_F(CaptureCameraTest, ShareWritesShareDotPngOnceAtATimeWithTheShareLayerAndRestoresTheMask) {
    EnvGuard noDisplay("DISPLAY", nullptr);  // the desktop share then only logs the path
    engine::Log::SetLevel(engine::LogLevel::Warning);
    capture->ShareScreenshot();
    // Both calls come before a frame has run, so the first is still pending. SharesDone has to be
    // 1 afterwards, not 2.
    capture->ShareScreenshot();  // ignored: a capture is in progress
    EXPECT_TRUE(capture->Capturing);
    loop.RunFrame(1.0f / 60);
    EXPECT_TRUE(LastListHasLogo()) << "the share picture shows layer 5";
    EXPECT_FALSE(capture->Capturing);
    EXPECT_EQ(capture->SharesDone(), 1);
    // The mask is widened only for the share picture, so it has to be back at its old value when
    // the frame ends.
    EXPECT_EQ(camera->CullingMask, ~CaptureCamera::ShareLayerMask);
    EXPECT_EQ(camera->TargetTexture, nullptr);
    ASSERT_TRUE(fs::exists(dir / "share.png"));

    // A camera that already draws layer 5 keeps it after sharing.
    camera->CullingMask = ~0;
    renderer->SetScreenSize(640,
                            400);  // the screen turned: the kept textures keep their first size
    capture->ShareScreenshot();
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(capture->SharesDone(), 2);
    EXPECT_EQ(camera->CullingMask, ~0);
    engine::Image img;
    ASSERT_TRUE(img.ReadPng((dir / "share.png").string()));
    EXPECT_EQ(img.Width(), 320);
    std::size_t files = 0;
    // Counts every regular file, so a temporary file left behind would show as well as a second
    // picture.
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "sharing again replaces share.png";
    engine::Log::SetLevel(engine::LogLevel::Info);
}

TEST_F(CaptureCameraTest, ShareWhoseWriteFailsSharesNothingNotEvenTheOlderPicture) {
    EnvGuard noDisplay("DISPLAY", nullptr);
    // The failed write below is expected, so logging is turned off for this test and set back to
    // Info at the end.
    engine::Log::SetLevel(engine::LogLevel::Off);
    capture->ShareScreenshot();
    loop.RunFrame(1.0f / 60);
    ASSERT_EQ(capture->SharesDone(), 1);
    // Kept to show later that the failed attempt did not touch the picture already there.
    const auto firstWrite = fs::last_write_time(dir / "share.png");

    // The picture is written through share.png.tmp; a folder in its place makes the write fail.
    fs::create_directory(dir / "share.png.tmp");
    capture->ShareScreenshot();
    loop.RunFrame(1.0f / 60);
    EXPECT_FALSE(capture->Capturing) << "a failed share does not block the next one";
    EXPECT_EQ(capture->SharesDone(), 1) << "the older share.png is not handed out again";
    EXPECT_EQ(fs::last_write_time(dir / "share.png"), firstWrite);

    // The folder is empty, so remove can delete it, and the next share can write its temporary
    // file again.
    fs::remove(dir / "share.png.tmp");
    capture->ShareScreenshot();
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(capture->SharesDone(), 2);
    engine::Log::SetLevel(engine::LogLevel::Info);
}

TEST_F(CaptureCameraTest, ScreenshotManagerPausesStepsAndCapturesEachResolution) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Present before the series starts, so that it hears the event for the first size too.
    auto& probe = scene.CreateObject("Probe").AddComponent<AspectProbe>();
    auto& manager = scene.CreateObject("Screenshots")
                        .AddComponentWith<ScreenshotManager>([](ScreenshotManager& m) {
                            m.Resolutions = {{800, 600}, {1024, 512}};
                        });
    // Each press is followed by a frame with the key up, so that the next press of the same key
    // counts as a new one.
    keys.next = {{"p", true}};
    loop.RunFrame(1.0f / 60);
    keys.next = {{"p", false}};
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // While the game is paused this key lets it run for a single frame. The time scale reads 1
    // after the release frame and is back at 0 one frame later.
    keys.next = {{"[", true}};
    loop.RunFrame(1.0f / 60);
    keys.next = {{"[", false}};
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "one frame runs";
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "then the game stops again";
    // Pressing the pause key again while stopped returns the scale to 1 for good.
    keys.next = {{"p", true}};
    loop.RunFrame(1.0f / 60);
    keys.next = {{"p", false}};
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Starts the series, which sets the screen to each listed size in turn and saves one picture
    // of it.
    keys.next = {{"o", true}};
    loop.RunFrame(1.0f / 60);
    keys.next = {{"o", false}};
    // The 0.3 s are inside the half second between two sizes, so only the first picture exists.
    // The next 0.5 s bring the total to 0.8 s and let the second one be taken.
    loop.RunFor(0.3f);
    EXPECT_EQ(engine::Renderer::ScreenWidth(), 800);
    ASSERT_EQ(manager.SeriesFiles().size(), 1u) << "the next size waits half a second of real time";
    loop.RunFor(0.5f);
    EXPECT_EQ(engine::Renderer::ScreenWidth(), 1024);
    ASSERT_EQ(manager.SeriesFiles().size(), 2u);
    EXPECT_NE(manager.SeriesFiles()[1].find("_1024x512.png"), std::string::npos);
    EXPECT_EQ(fs::path(manager.SeriesFiles()[0]).parent_path(), dir);
    // One event per size: 800 / 600 is about 1.333, and 1024 / 512 is exactly 2.
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_FLOAT_EQ(probe.seen[0], 800.0f / 600.0f);
    EXPECT_FLOAT_EQ(probe.seen[1], 2.0f);
    engine::Log::SetLevel(engine::LogLevel::Info);
}

TEST(ShareSheet, RunsTheOpenerWithoutAShellOrOnlyLogs) {
    // The folder name holds a space, a semicolon and a command substitution, characters that a
    // shell would act on instead of passing them through.
    fs::path dir = fs::temp_directory_path() /
                   ("swellbound share $(touch pwned);" + std::to_string(::getpid()));
    fs::create_directories(dir / "bin");
    fs::path image = dir / "share.png";
    // The picture has not been written yet, so the result is Missing and no opener is looked for.
    EXPECT_EQ(engine::ShareSheet::ShareImage(image.string(), ""),
              engine::ShareSheet::Result::Missing);
    std::ofstream(image) << "png";

    fs::path log = dir / "args.txt";
    fs::path opener = dir / "bin" / "xdg-open";
    // Shell built-ins only: PATH holds nothing but the fake opener.
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"${0%/bin/xdg-open}/args.txt\"\n";
    // The script needs the execute permission to be found and started as a program.
    fs::permissions(opener, fs::perms::owner_all);
    {
        EnvGuard path("PATH", (dir / "bin").c_str());
        EnvGuard display("DISPLAY", ":99");
        EXPECT_EQ(engine::UrlLauncher::FindOpener(), opener.string());
        EXPECT_EQ(engine::ShareSheet::ShareImage(image.string(), "hi"),
                  engine::ShareSheet::Result::Opened);
        // The opener runs as a process of its own, so its output may come later. The wait ends
        // when the file appears, or after 200 pauses of 10 ms, about 2 s.
        for (int i = 0; i < 200 && !fs::exists(log); ++i) ::usleep(10000);
    }
    std::ifstream in(log);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1") << "the folder reaches the opener as one argument";
    // The opener is given the folder that holds the picture, not the picture itself.
    EXPECT_EQ(arg, dir.string());
    // A shell would have run the touch command in the name and left this file in one of the two
    // places.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
    {
        // With no opener to be found on PATH the share falls back to the log, although the picture
        // exists.
        EnvGuard path("PATH", "/nonexistent");
        engine::Log::SetLevel(engine::LogLevel::Off);
        EXPECT_EQ(engine::ShareSheet::ShareImage(image.string(), ""),
                  engine::ShareSheet::Result::Logged);
        engine::Log::SetLevel(engine::LogLevel::Info);
    }
    fs::remove_all(dir);
}

}  // namespace
