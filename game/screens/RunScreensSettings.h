// The designer values of the screens around a run: the title, the loader, the title's fade in the
// game scene and the pause screen; read from data/IntroLayer.json, data/LoaderOverlay.json and
// data/PauseOverlay.json.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace game {

// The game's name in the world, where the loader shows it and the game scene keeps it.
struct TitleSettings {
    std::string Text = "Swellbound";
    engine::Vector3 Position{};
    // Height of a line in world units, and the pixel size it is drawn at.
    float CharacterSize = 3.0f;
    int FontSize = 96;
};

struct LoaderSettings {
    // Seconds the title takes to fade in before the game scene starts loading.
    float FadeDuration = 2.0f;
    // The loader's view of the title (the game camera's place and tilt come from its own records).
    float CameraFieldOfView = 44.0f;
    engine::Color BarColor = engine::Color::White();
    engine::Color BarTrackColor{1.0f, 1.0f, 1.0f, 0.25f};
};

struct IntroSettings {
    // After Game.Start: seconds before the title fades, and the fade's length.
    float WaitDuration = 0.5f;
    float FadeDuration = 1.0f;
};

struct PauseSettings {
    bool AutoPause = true;
    // Alpha of an unfinished quest and of an unearned star.
    float FadeAlpha = 0.35f;
    // Seconds the screen takes to fade in or out (real time: the game is stopped).
    float ShowDuration = 0.25f;
    // The music's level while paused, in dB.
    float PausedMusicVolume = -80.0f;
};

struct RunScreensSettings {
    TitleSettings Title;
    LoaderSettings Loader;
    IntroSettings Intro;
    PauseSettings Pause;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown,
// mistyped or out-of-range field.
RunScreensSettings LoadRunScreensSettings(const std::filesystem::path& folder);

}  // namespace game
