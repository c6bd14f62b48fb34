/*
 * Keeps the live waves in wave coordinates, moves them left and answers how high the sea stands at
 * a point. Each frame ProcessWaves may add one wave past the right end, lowers the waves once the
 * run is lost, then steps them and retires those past the left end. The height queries sum the
 * lift of the waves that cover a point. Waves stays in spawn order, so its back is the newest
 * wave, which sets when and where the next may enter. Records pass between Waves and WaveCache
 * while _records owns them, so their addresses stay valid.
 */
#include "game/ocean/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/framework/MathfExtensions.h"

namespace game {

using engine::Random;
using engine::Vector3;
using Enums::WaveType;

namespace {

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
// The factor is clamped, so a difficulty outside the expected range stops at a or b instead of
// running past them.
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// A profile of 0 or 1 leaves one side of the crest without width; keep both sides real.
constexpr float kMinProfile = 0.01f;
constexpr float kMaxProfile = 0.99f;

}  // namespace

WaveManager::WaveManager() {
    Waves.reserve(10);
    MatchingWaves.reserve(4);
    WaveCache.reserve(10);
    _records.reserve(16);
}

WaveManager::~WaveManager() {
    // Another manager may have registered since, and its registration must survive this
    // destructor.
    if (Instance == this) Instance = nullptr;
}

void WaveManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

float WaveManager::Bell(float t) {
    return MathfExtensions::EaseInOut(1.0f, 0.0f, t, 0.5f, 2.0f, 2.0f);
}

// Without an ocean the origin is zero, so absolute and wave coordinates coincide.
Vector3 WaveManager::OceanOrigin() const {
    if (!Ocean) return {};
    return Ocean->SurfaceOrigin();
}

Vector3 WaveManager::GetPositionFromAbsolutePosition(const Vector3& position) const {
    return position - OceanOrigin();
}

Vector3 WaveManager::GetAbsolutePositionFromPosition(const Vector3& position) const {
    return position + OceanOrigin();
}

// Matches on x alone; depth plays no part in which waves are listed.
const std::vector<WaveData*>& WaveManager::GetWavesAtPosition(const Vector3& position) {
    MatchingWaves.clear();
    for (WaveData* wave : Waves)
        if (wave->Covers(position.x)) MatchingWaves.push_back(wave);
    return MatchingWaves;
}

const std::vector<WaveData*>& WaveManager::GetWavesAtAbsolutePosition(const Vector3& position) {
    return GetWavesAtPosition(GetPositionFromAbsolutePosition(position));
}

namespace {

// The two halves of a wave's lift: across its depth and along its width.
float DepthBell(float z, const WaveData& wave) {
    return WaveManager::Bell(std::fabs(wave.WavePeakPosition.z - z) / wave.WaveDimension.z);
}
float WidthBell(float x, const WaveData& wave) {
    const float dx = wave.WavePeakPosition.x - x;
    const float side = dx >= 0.0f ? wave.WaveProfile : 1.0f - wave.WaveProfile;
    return WaveManager::Bell(std::fabs(dx) / (wave.WaveDimension.x * side));
}

}  // namespace

// Multiplies the two bells, so the full height is reached only at the crest, and the lift fades to
// 0 along the width and across the depth.
Vector3 WaveManager::GetWaveOffsetAtPosition(const Vector3& position, const WaveData& wave) {
    return {0.0f, DepthBell(position.z, wave) * WidthBell(position.x, wave) * wave.WaveDimension.y,
            0.0f};
}

Vector3 WaveManager::GetWaveOffsetAtAbsolutePosition(const Vector3& position,
                                                     const WaveData* wave) const {
    if (!wave) return {};
    return GetWaveOffsetAtPosition(GetPositionFromAbsolutePosition(position), *wave);
}

Vector3 WaveManager::GetWaveOffsetAtPosition(const Vector3& position) const {
    // The same waves in the same order as GetWavesAtPosition, without filling its list.
    Vector3 offset{};
    for (const WaveData* wave : Waves)
        if (wave->Covers(position.x)) offset += GetWaveOffsetAtPosition(position, *wave);
    return offset;
}

Vector3 WaveManager::GetWaveOffsetAtAbsolutePosition(const Vector3& position) const {
    return GetWaveOffsetAtPosition(GetPositionFromAbsolutePosition(position));
}

void WaveManager::SetWaveOffsets(std::vector<OceanVertexPoint>& points) const {
    for (OceanVertexPoint& v : points) v.WaveOffset = {};
    // The sum per point runs over the waves in the same order as GetWaveOffsetAtPosition; each
    // wave's edges are worked out once for the whole grid.
    for (const WaveData* wave : Waves) {
        // Edges count as covered, so the skip test below must stay strict to agree with Covers.
        const float left = wave->LeftEdge(), right = wave->RightEdge();
        // A row of the grid shares one z, so the lift across the depth is made once a row.
        float rowZ = 0.0f, depth = 0.0f;
        // A flag is needed because the first row may lie at z = 0, which the starting rowZ would
        // wrongly match. Points in another order still come out right; the depth is just worked
        // out more often.
        bool rowKnown = false;
        for (OceanVertexPoint& v : points) {
            if (v.Point.x < left || right < v.Point.x) continue;
            if (!rowKnown || v.Point.z != rowZ) {
                rowZ = v.Point.z;
                depth = DepthBell(rowZ, *wave);
                rowKnown = true;
            }
            v.WaveOffset.y += depth * WidthBell(v.Point.x, *wave) * wave->WaveDimension.y;
        }
    }
}

void WaveManager::OffsetWaves(const Vector3& flowOffset) {
    for (WaveData* wave : Waves) wave->WavePeakPosition += flowOffset;
}

// Without readers the factor is a neutral 1, which leaves the scaled values as configured.
float WaveManager::Difficulty(float maxFactor, float minDistance) const {
    return Readers ? Readers->GetDifficultyFactor(maxFactor, minDistance) : 1.0f;
}

// Half the ocean plus half the wave puts the left edge of a symmetric wave right at the ocean's
// end: size 100 and width 20 give x = 60, before the configured offset is added.
Vector3 WaveManager::EntryCrest(float width) const {
    OceanMeshConfig config = Ocean ? Ocean->SurfaceConfig() : OceanMeshConfig{};
    return Vector3{(width + config.Size.x) * 0.5f, 0.0f, 0.0f} + config.WaveOffsetPosition;
}

// Spawning comes before stepping, so a new wave already moves in its first frame. Game over wins
// over drowning, which flattens at half speed; without readers the waves just travel on.
void WaveManager::ProcessWaves(float deltaTime) {
    if (Readers && Readers->RaftAlive()) SpawnWaves();
    if (Readers && Readers->GameState() == Enums::GameState::GameOver)
        FlattenWaves(Config.FlattenWaveSpeed, deltaTime);
    else if (Readers && Readers->RaftDrowned())
        FlattenWaves(0.5f * Config.FlattenWaveSpeed, deltaTime);
    StepWaves(deltaTime);
}

void WaveManager::SpawnWaves() {
    if (!Readers || !Ocean) return;
    if (Readers->MilestoneInProgress()) return;

    const OceanMeshConfig& ocean = Ocean->SurfaceConfig();
    WaveData* last = Waves.empty() ? nullptr : Waves.back();
    // Holds back until the newest wave has cleared its half width plus its gap. With ocean size
    // 100, width 20 and spacing 5, the next spawns once the crest is below 50 - 15 = 35. A
    // negative spacing lets it in sooner, so the two overlap. With no live wave the test is
    // skipped.
    if (last && ocean.Size.x * 0.5f - last->WavePeakPosition.x <=
                    0.5f * last->WaveDimension.x + last->Spacing)
        return;

    float r = Random::Value();
    WaveType type;
    if (!Readers->WaveTutorialComplete()) {
        type = WaveType::Tutorial;
        if (Readers->TapWaveDone() && r < 0.5f &&
            Readers->CharacterVelocity() > Readers->TutorialJumpVelocity())
            type = WaveType::TutorialLaunch;
    } else if (Readers->DiveTutorialComplete()) {
        type = GetRandomWaveType();
    } else if (TutorialGlideWave < 4) {
        // The first wave here is a Tsunami and the next three are Swells; after that the random
        // pool takes over.
        type = TutorialGlideWave == 0 ? WaveType::Tsunami : WaveType::Swell;
        ++TutorialGlideWave;
    } else {
        type = GetRandomWaveType();
    }

    const WaveConfig* c = GetWaveConfig(type);
    // Loading refuses a set of records that lacks a choosable type; an edited list gets no
    // shapeless wave.
    if (!c) return;

    WaveFactors factors = Readers->LevelWaveFactors();
    float w = Random::Range(c->MinWidth, c->MaxWidth);
    float fw = Difficulty(factors.WaveWidthFactor, 0.0f);
    float ratio = Random::Range(c->MinRatio, c->MaxRatio);
    float fh = Difficulty(factors.WaveHeightFactor, 0.0f);
    float gap = Random::Range(c->MinSpacing, c->MaxSpacing);
    float fs = Difficulty(factors.WaveSpacingFactor, 0.0f);
    float profile = Random::Range(c->MinProfile, c->MaxProfile);
    float fp = Difficulty(factors.WaveProfileFactor, 0.0f);

    // Taking a record can't disturb last: it is still in Waves, so it is not in the cache.
    WaveData* wave = GetWaveData();
    wave->WaveType = type;
    float W = w * fw;
    wave->WaveDimension = {W, W * ratio * fh, ocean.WaveDepth};
    wave->Spacing = gap * fs;
    wave->WavePeakPosition = EntryCrest(W);
    wave->WaveVelocity = WaveTravelVelocity;

    // The random draw comes last, so it is made only when the type may stack and the distance is
    // reached.
    if (c->AllowStack && Readers->Distance() >= c->MinStackDistance &&
        Random::Value() <
            c->StackProbability * Difficulty(c->StackProbabilityFactor, c->MinStackDistance)) {
        if (CurrentStack < Config.MaxStack) {
            ++CurrentStack;
            // The negative gap makes the following wave overlap this one: width 20 gives -7, so
            // that wave may enter 7 units early.
            wave->Spacing = -0.35f * W;
        } else {
            // A full stack ends here: this wave keeps its ordinary gap and the count starts again.
            CurrentStack = 0;
        }
    }

    // A type that may not stack is pushed right when the wave before it asked for an overlap. With
    // W = 20 and a previous spacing of -7 it moves 10 + 7 = 17.
    if (!c->AllowStack && last && last->Spacing < 0.0f)
        wave->WavePeakPosition.x += 0.5f * W - last->Spacing;

    // The difficulty may push a profile out of (0, 1), which would leave a side with no width.
    wave->WaveProfile = std::clamp(profile * fp, kMinProfile, kMaxProfile);

    // Must follow the final size and crest, since pitch, volume and position are taken from them.
    ApplyWaveSound(wave);
    Waves.push_back(wave);
}

void WaveManager::SpawnStartWave() {
    TutorialGlideWave = 0;
    CurrentStack = 0;
    const WaveConfig* c = GetWaveConfig(WaveType::Start);
    if (!c) return;
    WaveData* wave = GetWaveData();
    float aspect = Readers ? Readers->AspectRatioFactor() : 0.0f;
    // Difficulty runs up to a maximum of 2, so less 1 it becomes the blend factor: 1.5 gives a
    // width midway between the two limits. Narrow screens then scale that width towards the
    // configured factor.
    float W = Lerp(c->MinWidth, c->MaxWidth, Difficulty(2.0f, 0.0f) - 1.0f) *
              Lerp(1.0f, Config.NarrowAspectStartWaveFactor, aspect);
    wave->WaveType = WaveType::Start;
    wave->WaveDimension = {W, W * c->MaxRatio, Ocean ? Ocean->SurfaceConfig().WaveDepth : 1.0f};
    wave->WavePeakPosition = EntryCrest(W);
    wave->WaveVelocity = WaveTravelVelocity;
    wave->Spacing = c->MaxSpacing;
    wave->WaveProfile = std::clamp(c->MaxProfile, kMinProfile, kMaxProfile);
    ApplyWaveSound(wave);
    Waves.push_back(wave);
}

WaveData* WaveManager::GetStartWave() const {
    for (WaveData* wave : Waves)
        if (wave->WaveType == WaveType::Start) return wave;
    return nullptr;
}

// Measures from the newest wave, taking half its width as the right side whatever its profile.
// With no waves, any position is past.
bool WaveManager::PositionIsPastLastWave(const Vector3& position) const {
    if (Waves.empty()) return true;
    const WaveData* last = Waves.back();
    Vector3 offset = Ocean ? Ocean->SurfaceConfig().WaveOffsetPosition : Vector3{};
    return (last->WavePeakPosition + Vector3{0.5f * last->WaveDimension.x, 0.0f, 0.0f} + offset).x <
           position.x;
}

const WaveConfig* WaveManager::GetWaveConfig(WaveType waveType) const {
    for (const WaveConfig& c : Config.WaveConfigs)
        if (c.WaveType == waveType) return &c;
    return nullptr;
}

// Draws by weight: with weights 1 and 3 the sum is 4, and a random 0.5 gives x = 2, past the first
// span (0 to 1) and inside the second (1 to 4). Both passes must compute the weights alike. An
// empty pool falls through to Swell.
WaveType WaveManager::GetRandomWaveType() const {
    float sum = 0.0f;
    for (const WaveConfig& c : Config.WaveConfigs)
        if (c.RandomPool) sum += c.Probability * Difficulty(c.ProbabilityFactor, 0.0f);
    float x = sum * Random::Value();
    float a = 0.0f;
    for (const WaveConfig& c : Config.WaveConfigs) {
        if (!c.RandomPool) continue;
        float weight = c.Probability * Difficulty(c.ProbabilityFactor, 0.0f);
        if (a <= x && x <= a + weight) return c.WaveType;
        a += weight;
    }
    return WaveType::Swell;
}

void WaveManager::StepWaves(float deltaTime) {
    float leftEnd = -0.5f * (Ocean ? Ocean->SurfaceConfig().Size.x : 0.0f);
    for (std::size_t i = 0; i < Waves.size();) {
        WaveData* wave = Waves[i];
        wave->WavePeakPosition.x += wave->WaveVelocity * deltaTime;
        if (wave->Sound)
            wave->Sound->SetPosition(GetAbsolutePositionFromPosition(wave->WavePeakPosition));
        if (wave->RightEdge() < leftEnd) {
            // Erasing keeps the order that Waves.back() relies on. The next wave slides into slot
            // i, so the index must not advance.
            Waves.erase(Waves.begin() + static_cast<std::ptrdiff_t>(i));
            CacheWaveConfig(wave);
            continue;
        }
        ++i;
    }
}

// Lowers the height by a fixed amount per second and stops at 0, so a wave never turns into a
// trough. Width and travel are untouched.
void WaveManager::FlattenWaves(float flattenSpeed, float deltaTime) {
    for (WaveData* wave : Waves)
        wave->WaveDimension.y = std::max(0.0f, wave->WaveDimension.y - flattenSpeed * deltaTime);
}

// A reused record still holds its old values apart from the sound, so the caller must set every
// other field.
WaveData* WaveManager::GetWaveData() {
    if (!WaveCache.empty()) {
        WaveData* wave = WaveCache.back();
        WaveCache.pop_back();
        return wave;
    }
    _records.push_back(std::make_unique<WaveData>());
    return _records.back().get();
}

// The count covers all records made so far, live ones included, so a repeated call with the same
// number adds nothing. Both lists get room for them all, since any record may sit in either.
void WaveManager::PrewarmWaveRecords(int count) {
    if (static_cast<int>(_records.capacity()) < count)
        _records.reserve(static_cast<std::size_t>(count));
    if (static_cast<int>(WaveCache.capacity()) < count)
        WaveCache.reserve(static_cast<std::size_t>(count));
    if (static_cast<int>(Waves.capacity()) < count) Waves.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(_records.size()) < count) {
        _records.push_back(std::make_unique<WaveData>());
        WaveCache.push_back(_records.back().get());
    }
}

// The caller must already have taken the wave out of Waves, or the record could be handed out
// again while still live.
void WaveManager::CacheWaveConfig(WaveData* wave) {
    if (wave->Sound) {
        // Stopping hands the sound back to its pool, so the pointer must be dropped for the next
        // use of the record to fetch its own.
        wave->Sound->Stop();
        wave->Sound = nullptr;
    }
    WaveCache.push_back(wave);
}

void WaveManager::ApplyWaveSound(WaveData* wave) {
    if (wave->Sound || !SoundPool) return;
    IWaveSound* sound = SoundPool->GetSound(Config.WaveSoundKey);
    if (!sound) return;
    wave->Sound = sound;
    sound->SetPosition(GetAbsolutePositionFromPosition(wave->WavePeakPosition));
    // Places the height between the configured limits: with limits 0 and 4, a height of 1 gives t
    // = 0.25, so pitch and volume lie a quarter of the way up. They are set once here and don't
    // follow later flattening.
    float t = Clamp01((wave->WaveDimension.y - Config.BaseHeight) /
                      (Config.MaxHeight - Config.BaseHeight));
    sound->SetPitch(Lerp(Config.BasePitch, Config.MaxPitch, t));
    sound->SetVolume(Lerp(Config.BaseVolume, Config.MaxVolume, t));
    sound->Play();
}

// The shape is copied as given: the profile isn't clamped and no sound is fetched. As the newest
// wave, it also governs when the spawner adds the next one.
WaveData* WaveManager::AddWave(const WaveData& shape) {
    WaveData* wave = GetWaveData();
    *wave = shape;
    Waves.push_back(wave);
    return wave;
}

float AspectRatioFactor(int width, int height) {
    if (width <= 0 || height <= 0) return 0.0f;
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    // Blends between the two ratios: 1600 by 1000 is 1.6, which gives about 0.4.
    return Clamp01((1.77778f - ratio) / (1.77778f - 1.33333f));
}

}  // namespace game
