/*
 * Runs AudioSystem on SDL's dummy driver and on a driver name that does not exist, so no sound
 * hardware is needed. Each test sets SDL_AUDIODRIVER before it starts the audio system, because
 * the variable must be in place when SDL picks its driver. The tests cover the pace of the
 * buffers, the fallback to the null device, and an opening in the background while frames go on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Collect is handed over as a plain function, so what it gathers has to live at file scope.
std::string g_lines;
int g_count = 0;
void Collect(LogLevel, const char* line) {
    g_lines += line;
    g_lines += '\n';
    ++g_count;
}

// Runs with SDL_AUDIODRIVER set for the test, then puts the old value back.
class DriverEnv {
public:
    explicit DriverEnv(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        _had = old != nullptr;
        // Copied, because the setenv below may invalidate the pointer that getenv returned.
        if (old) _old = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverEnv() {
        if (_had)
            ::setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Tells an unset variable from one set to an empty string, so that the destructor can restore
    // either.
    bool _had = false;
    std::string _old;
};

}  // namespace

TEST(SdlAudioDevice, TheDummyDriverPullsBuffersInRealTime) {
    // Declared before audio and so destroyed after it: the driver setting holds until the audio
    // system is gone.
    DriverEnv env("dummy");
    AudioSystem audio;
    audio.Start(false);
    ASSERT_FALSE(audio.UsingNullDevice()) << audio.DeviceName();
    EXPECT_STREQ(audio.DeviceName(), "dummy");
    // Poll rather than sleep a fixed time, so that a loaded machine only makes the test slower.
    auto start = std::chrono::steady_clock::now();
    while (audio.Device()->BuffersRendered() < 8 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long long rendered = audio.Device()->BuffersRendered();
    ASSERT_GE(rendered, 8) << "the dummy driver did not pull buffers";
    // Real time: 8 buffers of 1 024 frames at 48 kHz take at least about 0.15 s, never an instant.
    EXPECT_GT(elapsed, 0.1) << "buffers were pulled faster than real time";
}

TEST(SdlAudioDevice, NoDeviceIsOneLineAndTheNullDevice) {
    DriverEnv env("no-such-driver");
    g_lines.clear();
    g_count = 0;
    Log::SetSink(&Collect);
    AudioSystem audio;
    audio.Start(false);
    // Removed before audio is destroyed, so the count covers only its construction and start, not
    // its shutdown.
    Log::SetSink(nullptr);
    EXPECT_TRUE(audio.UsingNullDevice());
    EXPECT_EQ(g_count, 1) << g_lines;
    EXPECT_NE(g_lines.find("null device"), std::string::npos) << g_lines;
}

TEST(SdlAudioDevice, OpenedInTheBackgroundTheDeviceTakesOverFromTheNullDevice) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        DriverEnv env(c.driver);
        AudioSystem audio;
        audio.Start(false, AudioSystem::DeviceOpen::InBackground);
        // The null device plays at once, whatever the driver does meanwhile.
        ASSERT_NE(audio.Device(), nullptr);
        auto start = std::chrono::steady_clock::now();
        while (audio.DeviceOpening() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            audio.EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The loop also ends at its deadline, so this tells a finished opening from a timeout.
        ASSERT_FALSE(audio.DeviceOpening()) << "the device did not open within 10 s";
        EXPECT_EQ(audio.UsingNullDevice(), !c.opens) << audio.DeviceName();
        if (c.opens) {
            EXPECT_STREQ(audio.DeviceName(), "dummy");
        }
    }
}
