#include "game/scenes/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Raft.h"
#include "game/screens/GameOverOverlay.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// The pilot's own finger id, so that it never takes a person's finger over.
constexpr long long kFinger = 7001;
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void Autopilot::OnCreate() {
    // splitmix64 seeding: any seed, including 0, gives a well-mixed state.
    _state = Seed + 0x9E3779B97F4A7C15ull;
}

float Autopilot::NextRandom(float min, float max) {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    return min + (max - min) * unit;
}

// Window pixels, as the platform feeds them.
void Autopilot::Press(float x, float y) {
    engine::InputState::OnTouch(kFinger, 0, x, y);
    _touching = true;
    _pressX = x;
    _pressY = y;
}

void Autopilot::Release() {
    // Up where it went down: a button only takes a click that ends on it.
    if (_touching) engine::InputState::OnTouch(kFinger, 2, _pressX, _pressY);
    _touching = false;
    _tapping = false;
    _glided = false;
}

void Autopilot::StartTap(float now) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    Press(0.5f * w, 0.5f * h);
    _tapping = true;
    _nextTap = now + NextRandom(MinTapInterval, MaxTapInterval);
}

void Autopilot::PollPlatform() {
    engine::InputState::BeginFrame();
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    // A tap lasts one frame: it went down last frame and comes up now.
    if (_tapping) {
        Release();
        return;
    }
    Decide(now);
}

bool Autopilot::OnLaunchStretch(WaveManager& waves) const {
    // The raft is thrown off a wave while held on the last quarter of its width before the crest;
    // the hold must have lasted a moment by then, so the pilot presses a little before it.
    const engine::Vector3 p = Character->transform().LocalPosition();
    const std::vector<WaveData*>& under = waves.GetWavesAtAbsolutePosition(p);
    if (under.empty() || !waves.Ocean) return false;
    const WaveData& wave = *under.back();
    if (wave.WaveDimension.y < MinLaunchWaveHeight) return false;
    const float crest = wave.WavePeakPosition.x + waves.Ocean->FlowOffset().x;
    const float start = crest - 0.25f * wave.WaveDimension.x - LaunchLead;
    return start < p.x && p.x < crest - 0.5f;
}

void Autopilot::Decide(float now) {
    WorldManager* world = WorldManager::Instance;
    WaveManager* waves = WaveManager::Instance;
    if (!world || !waves || !Character) return;

    if (world->GameState == Enums::GameState::GameOver) {
        Release();
        const GameOverOverlay* screen = GameOverOverlay::Instance;
        // A player reads the results, then presses Retry; without the screen the next run starts
        // directly.
        if (screen && !screen->IsShown()) return;
        if (_gameOverAt < 0.0f) _gameOverAt = now;
        if (now - _gameOverAt < RetryPause) return;
        _gameOverAt = -1.0f;
        _launchHeight = NextRandom(MinLaunchHeight, MaxLaunchHeight);
        const engine::RectTransform* retry =
            screen && screen->RetryButton
                ? screen->RetryButton->GetComponent<engine::RectTransform>()
                : nullptr;
        if (retry) {
            const engine::Vector2 c = retry->ScreenRect().Center();
            Press(c.x, static_cast<float>(engine::Screen::Height()) - c.y);
            // Up again next frame, like a tap.
            _tapping = true;
        } else {
            world->StartNextRun(nullptr);
        }
        return;
    }
    if (world->GameState != Enums::GameState::Playing ||
        Character->CharacterState != Enums::CharacterState::Alive) {
        Release();
        return;
    }

    // What a player sees: the raft's height over the water, its nose against the slope under it.
    const engine::Vector3 p = Character->transform().Position();
    const float ahead = waves->GetWaveOffsetAtAbsolutePosition({p.x + 1.0f, 0.0f, p.z}).y;
    const float behind = waves->GetWaveOffsetAtAbsolutePosition({p.x - 1.0f, 0.0f, p.z}).y;
    const float slope = 0.5f * (ahead - behind);
    const float slopeAngle = std::atan(slope) * kRadiansToDegrees;
    const float depth = Character->DeltaPosition.y;
    const float height = Character->transform().LocalPosition().y;
    const bool gliding = Character->GravityFactor < 1.0f;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (_launchHeight <= 0.0f) _launchHeight = NextRandom(MinLaunchHeight, MaxLaunchHeight);

    if (_touching) {
        if (gliding) {
            if (!_glided) {
                _glided = true;
                _glideStart = now;
            }
            // Fly level (a drag either way costs speed or height) and let go just above the
            // water, onto the back of a wave rather than into a face.
            if (-depth < LandingHeight && slope <= RisingSlope) Release();
            if (now - _glideStart > MaxGlideTime && -depth < 2.0f * LandingHeight) Release();
        } else if (_glided || now - _holdStart > MaxLaunchHold) {
            // The glide has ended, or the launch never became one.
            Release();
        }
        return;
    }

    // Out of a dive: tap the nose up until the raft breaks the surface.
    if (depth > DiveDepth) {
        if (now >= _nextTap) StartTap(now);
        return;
    }
    // Climbing a face towards its crest: hold in time to be thrown off it, or, high and rising
    // anyway, hold to glide on.
    if ((OnLaunchStretch(*waves) && depth < 1.0f) ||
        (height > _launchHeight && Character->Velocity > 0.5f && depth < 0.5f)) {
        Press(0.5f * w, 0.5f * h);
        _holdStart = now;
        return;
    }
    // On the water: keep the nose with the slope.
    if (depth > -1.0f && Character->BodyAngle < slopeAngle - NoseSlack && now >= _nextTap)
        StartTap(now);
}

Autopilot& AddAutopilot(engine::Scene& scene, std::uint64_t seed) {
    Raft* raft = scene.FindComponent<Raft>();
    return scene.CreateObject("Autopilot").AddComponentWith<Autopilot>([&](Autopilot& a) {
        a.Character = raft;
        a.Seed = seed;
    });
}

}  // namespace game
