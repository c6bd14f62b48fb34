// Shows every model of the low-polygon kit on a sea-coloured plane under the sky, with fog towards
// the horizon.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/models/MeshBuilder.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "examples/common/ExampleOptions.h"
#include "game/models/Models.h"

using namespace engine;
using game::Models;

namespace {

// Bobs and rocks its object gently, so the flat shading shows every face.
class Bob : public Component {
public:
    // Peak offset in local units on either side of the starting height, so 0.05 moves the object
    // through 0.1 in total.
    float Amplitude = 0.05f;
    float Speed = 1.2f;
    float Phase = 0.0f;
    // Peak tilt about z in degrees. The roll runs at 0.8 of the bobbing rate, so tilt and height
    // drift out of step instead of repeating the same pose on every bob.
    float Roll = 3.0f;
    // Turning rate per axis in degrees per second; the zero default leaves the object's heading
    // alone.
    Vector3 Spin{};
    // Records the pose the object was placed in, which OnUpdate then works from. Placement has to
    // be finished before the first frame, because a position or angle set later is overwritten by
    // the next update.
    void OnFirstFrame() override {
        _base = transform().LocalPosition();
        _euler = transform().LocalEulerAngles();
    }
    void OnUpdate() override {
        // The angle comes from the game clock rather than from a running sum, so the height at a
        // given time does not depend on the frame rate.
        float t = static_cast<float>(Time::GameTime()) * Speed + Phase;
        transform().SetLocalPosition(_base + Vector3{0, std::sin(t) * Amplitude, 0});
        // Only the spin accumulates in _euler. The roll is added to the value handed to the
        // transform and never stored, otherwise each frame's tilt would pile up on the last.
        _euler += Spin * Time::DeltaTime();
        transform().SetLocalEulerAngles(_euler + Vector3{0, 0, std::sin(t * 0.8f) * Roll});
    }

private:
    Vector3 _base{};
    Vector3 _euler{};
};

// Builds the sea from an 80 by 44 grid of points, which gives 79 * 43 cells of two triangles, 6794
// in all. The points start at x = -64 and z = -14 and reach z = 54.8.
std::shared_ptr<Mesh> SeaPlane() {
    MeshBuilder b;
    const int nx = 80, nz = 44;
    const float sx = 1.6f, sz = 1.6f, x0 = -nx * sx * 0.5f, z0 = -14.0f;
    // Hashes the grid indices into a height between -0.11 and 0.11. The result depends on i and j
    // alone, so neighbouring triangles that ask for the same corner get the same height and the
    // surface has no cracks. The arithmetic stays unsigned because its overflow wraps, where
    // signed overflow would be undefined.
    auto h = [](int i, int j) {
        unsigned k = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j) * 19349663u;
        k ^= k >> 13;
        k *= 0x5bd1e995u;
        k ^= k >> 15;
        return (static_cast<float>(k & 0xFFFF) / 65535.0f - 0.5f) * 0.22f;
    };
    // Shifts odd rows by half a cell, 0.8, so that points sit between those of the next row and
    // the triangles come out nearly even-sided. Heights end up between -0.16 and 0.06.
    auto P = [&](int i, int j) {
        float x = x0 + static_cast<float>(i) * sx + (j % 2 ? sx * 0.5f : 0.0f);
        return Vector3{x, h(i, j) - 0.05f, z0 + static_cast<float>(j) * sz};
    };
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            Vector3 a = P(i, j), bb = P(i + 1, j), c = P(i, j + 1), d = P(i + 1, j + 1);
            // The diagonal follows the row shift. On an even row c lies halfway between a and bb,
            // at x offsets 0.8 against 0 and 1.6, so the short diagonal is bb to c. On an odd row
            // d lies between a and bb, so it is a to d. Using one split for both would give long
            // slivers on every other row.
            if (j % 2 == 0) {
                b.Triangle(a, c, bb, Color::Hex(0x2F8FC6), {0, 1, 0});
                b.Triangle(bb, c, d, Color::Hex(0x2A83B8), {0, 1, 0});
            } else {
                b.Triangle(a, c, d, Color::Hex(0x2F8FC6), {0, 1, 0});
                b.Triangle(a, d, bb, Color::Hex(0x2A83B8), {0, 1, 0});
            }
        }
    // The returned colour starts from its own base and ignores the two blues passed to Triangle.
    // The n.x term dominates: n.x = 0.1 adds 0.16 to the brightness, while the sine ripple adds at
    // most 0.04 either way.
    b.Recolor([](const Vector3& c, const Vector3& n) {
        float k = 0.9f + n.x * 1.6f + std::sin(c.x * 1.7f + c.z * 0.9f) * 0.04f;
        Color base = Color::Hex(0x2C8CC4);
        return Color(base.r * k, base.g * k, base.b * k, 1.0f);
    });
    return b.Build("Sea");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows the low-polygon models"};
    bool headless = false;
    float duration = 0.0f;
    std::vector<std::string> shots;
    std::string windowSize = "1280x720";
    std::string view = "all";
    app.add_flag("--headless", headless, "no window, no GL");
    app.add_option("--duration", duration, "stop after this many seconds (headless default 5)");
    app.add_option("--screenshot-at", shots,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    app.add_option("--window", windowSize, "window size WxH");
    app.add_option("--view", view,
                   "all (every model), raft or items (close-ups), game (the game's side view)")
        ->check(CLI::IsMember({"all", "raft", "game", "items"}));
    // The macro returns from main by itself on a bad option or on --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    examples::ScreenshotSchedule pending;
    int ww = 1280, wh = 720;
    // Bad screenshot or size text ends the run with code 2 before a window is opened; failing to
    // get a renderer gives code 1 further down.
    if (!pending.Parse(shots, "models") || !examples::ParseWindowSize(windowSize, ww, wh, "models"))
        return 2;
    // A headless run has no window to close, so it needs a time limit. With a window, a duration
    // of 0 means running until the user quits.
    if (headless && duration <= 0.0f) duration = 5.0f;

    Window window;
    std::unique_ptr<Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound models", ww, wh);
    if (!renderer) return 1;

    RenderSettings::SkyTopColor = Color::Hex(0x3A7BD5);
    // The horizon and the fog share one colour, so distant parts of the sea and the mountains fade
    // into the sky without a visible edge.
    RenderSettings::SkyHorizonColor = Color::Hex(0xCFE6F2);
    RenderSettings::SkyBottomColor = Color::Hex(0x9CC9E0);
    RenderSettings::FogColor = Color::Hex(0xCFE6F2);
    RenderSettings::FogStartDistance = 12.0f;
    RenderSettings::FogEndDistance = 75.0f;
    RenderSettings::AmbientColor = Color(0.5f, 0.54f, 0.6f);

    Scene scene;
    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    float fov = 42.0f;
    // The option check lets only four names through, so the last branch is the "all" view, which
    // keeps the 42 degree field of view.
    if (view == "raft") {
        camObj.transform().SetPosition({-0.6f, 1.3f, -3.2f});
        camObj.transform().SetLocalEulerAngles({8.0f, 12.0f, 0.0f});
        fov = 40.0f;
    } else if (view == "items") {
        camObj.transform().SetPosition({-1.2f, 1.3f, -3.6f});
        camObj.transform().SetLocalEulerAngles({6.0f, -14.0f, 0.0f});
        fov = 45.0f;
    } else if (view == "game") {
        camObj.transform().SetPosition({1.5f, 0.9f, -9.5f});
        camObj.transform().SetLocalEulerAngles({2.0f, 0.0f, 0.0f});
        fov = 38.0f;
    } else {
        camObj.transform().SetPosition({0.6f, 1.55f, -7.4f});
        camObj.transform().SetLocalEulerAngles({7.0f, 0.0f, 0.0f});
    }
    camObj.AddComponentWith<Camera>([&](Camera& c) {
        c.FieldOfView = fov;
        // Must reach past the farthest model, Mountain Far at (42, 0, 80), which is about 97 units
        // from the default camera.
        c.FarClipPlane = 200.0f;
    });
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({48.0f, 35.0f, 0.0f});
    sun.AddComponentWith<Light>([](Light& l) { l.Intensity = 0.85f; });

    GameObject& world = scene.CreateObject("World");
    Models::CreateModel(world, "Sea", SeaPlane());

    // The raft's parts hang under one root and the Bob sits on that root, so they move as a single
    // body.
    GameObject& raftRoot = world.CreateChild("RaftRoot");
    Models::CreateRaft(raftRoot);
    raftRoot.AddComponentWith<Bob>([](Bob& b) { b.Amplitude = 0.04f; });

    // Sets the whole pose before the first frame, when Bob records it as its rest pose. A bob of 0
    // adds no component and leaves the model still.
    auto place = [&](const char* name, std::shared_ptr<Mesh> mesh, Vector3 pos, Vector3 euler,
                     float scale, float bob) -> GameObject& {
        GameObject& o = Models::CreateModel(world, name, std::move(mesh));
        o.transform().SetLocalPosition(pos);
        o.transform().SetLocalEulerAngles(euler);
        o.transform().SetLocalScale({scale, scale, scale});
        if (bob > 0.0f)
            o.AddComponentWith<Bob>([&](Bob& b) {
                b.Amplitude = bob;
                // Taking the phase from x keeps neighbours out of step: the bomb starts at 2.7
                // radians and the bird at -2.4.
                b.Phase = pos.x;
            });
        return o;
    };
    place("Bomb", Models::Bomb(), {2.7f, 0.12f, 0.6f}, {0, 20, 0}, 1.0f, 0.05f);
    place("Bird", Models::Bird(), {-2.4f, 1.9f, 0.5f}, {0, -15, 0}, 1.6f, 0.12f);
    place("Fish", Models::Fish(), {-1.7f, 0.55f, -0.5f}, {0, 0, 30}, 1.8f, 0.0f);
    place("Iceberg", Models::Iceberg(), {5.6f, 0.0f, 4.5f}, {0, 30, 0}, 1.3f, 0.0f);
    place("Mountain", Models::Mountain(0), {-20.0f, 0.0f, 58.0f}, {0, 0, 0}, 3.4f, 0.0f);
    place("Ridge", Models::Mountain(1), {16.0f, 0.0f, 52.0f}, {0, 0, 0}, 3.0f, 0.0f);
    place("Mountain Far", Models::Mountain(0), {42.0f, 0.0f, 80.0f}, {0, 120, 0}, 4.2f, 0.0f);

    // A child of the world rather than of the raft root, so the emitter stays at the waterline
    // while the raft bobs and rocks.
    GameObject& spray = world.CreateChild("Spray");
    spray.transform().SetLocalPosition({1.05f, 0.05f, -0.1f});
    auto& ps = spray.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        // At 60 particles a second living at most 0.9 seconds, about 54 are alive at once, well
        // below this cap. Raising the rate or the lifetime far enough would make the cap matter.
        p.SetMaxParticles(300);
        p.Main.StartLifetime = MinMaxCurve(0.5f, 0.9f);
        p.Main.StartSpeed = MinMaxCurve(1.0f, 2.2f);
        p.Main.StartSize = MinMaxCurve(0.05f, 0.11f);
        p.Main.GravityModifier = 0.45f;
        p.Main.StartColor = Color(1, 1, 1, 0.9f);
        p.Emission.RateOverTime = 60.0f;
        p.Shape.Angle = 35.0f;
        p.Shape.Radius = 0.15f;
        p.ColorOverLifetime.Enabled = true;
        p.SizeOverLifetime.Enabled = true;
        p.SizeOverLifetime.End = 0.4f;
    });
    (void)ps;

    FrameLoop loop(scene);
    if (!headless) loop.AddHooks(window);
    loop.AddHooks(*renderer);

    examples::FrameClock clock(headless);
    int frames = 0;
    while (true) {
        float dt = clock.NextDelta();
        // The clock still shows the previous frame here, so dt is added to get the time of the
        // frame about to run. The request goes in before RunFrame so that this frame can serve it.
        double t = Time::UnscaledTime() + dt;
        pending.RequestDue(*renderer, t);
        loop.RunFrame(dt);
        ++frames;
        // Both exits are tested after the frame, so even a very short duration runs one frame and
        // the statistics below have something to report.
        if (window.QuitRequested()) break;
        if (duration > 0.0f && Time::UnscaledTime() >= duration) break;
    }
    const RenderStats& st = renderer->Stats();
    Log::Info("models: %d frames, %d draw calls, %d triangles in the last frame", frames,
              st.drawCalls, st.triangles);
    return 0;
}
