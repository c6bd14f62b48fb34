// What live particles cost a windowed frame: the same scene drawn with and without a system of
// 5 000 live particles (soft round sprites, the default size) at 1280x720, in turns, and the
// difference in frame time printed. Run under xvfb-run for the software renderer's figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kParticles = 5000;

double MillisPerFrame(FrameLoop& loop, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0f / 60.0f);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           frames;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetLevel(LogLevel::Warning);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    Window window;
    WindowOptions options;
    options.title = "particle frame";
    options.vsync = false;
    if (!window.Open(options)) return 2;
    auto renderer = Renderer::CreateForWindow(window);
    Scene scene;
    auto& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 1.5f, -8});
    camObj.transform().SetLocalEulerAngles({8, 0, 0});
    camObj.AddComponent<Camera>();
    scene.CreateObject("Sun").AddComponent<Light>().transform().SetLocalEulerAngles({50, 30, 0});

    auto& fx = scene.CreateObject("Spray");
    ParticleSystem& ps = fx.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.SetMaxParticles(kParticles);
        p.Main.StartLifetime = 2.0f;
        p.Main.StartSpeed = 0.2f;
        p.Main.StartColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
        p.Shape.Shape = ParticleShape::Box;
        p.Shape.BoxSize = {10.0f, 4.0f, 2.0f};
        p.Emission.RateOverTime = kParticles;  // keeps every slot full
    });
    FrameLoop loop(scene);
    loop.AddHooks(window);
    loop.AddHooks(*renderer);
    MillisPerFrame(loop, 120);  // fill the system and warm the programs

    double with = 0.0, without = 0.0;
    int live = 0;
    for (int turn = 0; turn < 3; ++turn) {
        fx.SetActive(true);
        with += MillisPerFrame(loop, frames);
        live = ps.ParticleCount();
        fx.SetActive(false);
        without += MillisPerFrame(loop, frames);
    }
    with /= 3.0;
    without /= 3.0;
    std::printf(
        "{\"liveParticles\":%d,\"frameMillisWith\":%.3f,\"frameMillisWithout\":%.3f,"
        "\"particleMillis\":%.3f}\n",
        live, with, without, with - without);
    return 0;
}
