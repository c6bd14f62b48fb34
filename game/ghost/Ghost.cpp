/*
 * Puts a raft on the sea that stands for a stored score and wrecks it when the player passes that
 * score. OnFixedStep drives the cycle through Floatable's CharacterState: Dead tries to spawn
 * while a run is playing, Alive slides the raft back as the distance nears the score, and Crashed
 * makes splashes for the pieces until the Crash routine parks the raft as Dead again. A Cleanup
 * event cuts the Alive state short. Creation lays out the texts ahead of time, so that work does
 * not fall in the middle of a run.
 */
#include "game/ghost/Ghost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/services/GamesService.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/creatures/IRewardLabel.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Floatable.h"
#include "game/player/IFloatableParticles.h"
#include "game/social/GhostData.h"
#include "game/social/SocialManager.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::CharacterState;

namespace {

// std::atan gives radians, while the splash slope is passed on in degrees.
constexpr float kRadToDeg = 57.29578f;

}  // namespace

Ghost::~Ghost() {
    // A newer ghost may have taken over Instance, and destroying this one must not clear that.
    if (Instance == this) Instance = nullptr;
}

void Ghost::OnCreate() {
    Instance = this;
    BaseComponent::OnCreate();
    // Built once and awaited by each crash.
    _crashWait = engine::Yield::WaitSeconds(CrashDuration);
    // Room for the distance line, so a new ghost writes it without allocating.
    _scoreText.reserve(64);
    // Starts out of play; the first Spawn comes from OnFixedStep.
    if (Floatable) {
        Floatable->CharacterState = CharacterState::Dead;
        Floatable->StopAndDisable();
    }
    transform().SetLocalPosition(DeadPosition);
    // Before the renderer gives every world text its painter's copy.
    PrewarmTexts();
    PrewarmLabels();
}

// Lays out the names a ghost may carry (bots, friends and the player's own "Me"), one after
// another on the same label, then puts back what the label should show.
void Ghost::PrewarmTexts() {
    const Localization* texts = LocalizationManager::TextsFor(Texts);
    const SocialManager* social = Social ? Social : SocialManager::Instance;
    if (PlayerText) {
        if (social) {
            for (const game::GhostData& bot : social->GhostData)
                Rasterise(*PlayerText, bot.PlayerName);
            if (social->Friends)
                for (const engine::GamesFriend& f : *social->Friends)
                    Rasterise(*PlayerText, f.UserName);
        }
        if (texts) Rasterise(*PlayerText, texts->Me);
        // The loop above overwrote the label, so a ghost in play gets its name back and otherwise
        // the label is emptied.
        PlayerText->SetText(GhostData && IsInPlay() ? std::string_view(GhostData->PlayerName)
                                                    : std::string_view());
    }
    // A score already showing is left alone. The sample holds the ten digits and the unit, the
    // characters a non-negative score line is made of.
    if (ScoreText && ScoreText->GetText().empty()) {
        std::string sample = "0123456789";
        if (texts) sample += texts->Metre;
        Rasterise(*ScoreText, sample);
        ScoreText->SetText({});
    }
}

void Ghost::PrewarmLabels() {
    ComponentManager* registry = ComponentManager::Instance;
    const Localization* texts = LocalizationManager::TextsFor(Texts);
    if (!registry || !texts || TextKey.empty()) return;
    // The pool's labels were sized for pickups; the crash texts are longer.
    std::vector<game::Poolable*> taken;
    const int key = PoolableKeyFactory::Get(TextKey);
    // All labels are taken before any is deactivated; one given back at once could be handed out
    // again, and the same label would be prepared LabelPrewarm times.
    for (int i = 0; i < LabelPrewarm; ++i)
        taken.push_back(registry->GetPooledComponent<game::Poolable>(key));
    for (game::Poolable* label : taken) {
        if (auto* text = label->gameObject().GetComponent<engine::Text3D>()) {
            Rasterise(*text, texts->NewTopScore);
            Rasterise(*text, texts->DefeatPlayer);
            text->SetText({});
        }
        label->Deactivate();
    }
}

void Ghost::Rasterise(engine::Text3D& text, std::string_view sample) {
    text.SetText(sample);
    text.Layout();
}

// False while crashing too, so a wreck does not count as in play.
bool Ghost::IsInPlay() const {
    return Floatable && Floatable->CharacterState == CharacterState::Alive;
}

void Ghost::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void Ghost::OnEvent(int eventName, const Payload& data) {
    BaseComponent::OnEvent(eventName, data);
    // Only a living ghost is removed here; a crashed one is parked by its own Crash routine.
    if (eventName == Events::Game::Cleanup && Floatable &&
        Floatable->CharacterState == CharacterState::Alive)
        TakeOutOfPlay();
}

// Without a wave manager the sea is flat at height 0.
float Ghost::SeaHeightAt(const Vector3& position) {
    return WaveManager::Instance
               ? WaveManager::Instance->GetWaveOffsetAtAbsolutePosition(position).y
               : 0.0f;
}

void Ghost::OnFixedStep() {
    if (!Floatable) return;
    WorldManager* world = WorldManager::Instance;
    switch (Floatable->CharacterState) {
        case CharacterState::Dead:
            // A ghost chosen while no run is playing would be measured from the last run's
            // distance and ride off while the raft is down, so the next comes with the next run.
            if (world && world->GameState == Enums::GameState::Playing) Spawn();
            break;
        case CharacterState::Alive: {
            // Strictly less: a ghost with a score of 100 is passed at 101 metres, not at 100.
            const bool passed =
                world && TargetScore < static_cast<float>(world->DistanceInMeters());
            const Vector3 p = transform().LocalPosition();
            // A passed ghost crashes only when close to the water's surface. Until then it gets no
            // move from here and the test is repeated on the next step.
            if (passed && std::fabs(p.y - SeaHeightAt(p)) <= CrashSurfaceRange)
                StartRoutine(Crash());
            else if (!passed)
                UpdatePosition(engine::Time::FixedDeltaTime());
            break;
        }
        case CharacterState::Crashed: {
            TrackCrashedPiece(RaftAnimator ? &RaftAnimator->transform() : nullptr, TrackCrashedRaft,
                              RaftCrashParticles);
            TrackCrashedPiece(SailorAnimator ? &SailorAnimator->transform() : nullptr,
                              TrackCrashedSailor, SailorCrashParticles);
            break;
        }
        default:
            break;
    }
}

// On false nothing has been changed and the state is still Dead, so OnFixedStep simply tries again
// on the next step.
bool Ghost::Spawn() {
    SocialManager* social = Social ? Social : SocialManager::Instance;
    WorldManager* world = WorldManager::Instance;
    if (!social || !world) return false;
    const int distance = world->DistanceInMeters();
    const game::GhostData* data = social->GetGhostData(distance);
    if (!data) return false;
    // A pointer to the record, not a copy: Crash and PrewarmTexts read through it later, so the
    // record has to stay alive until then.
    GhostData = data;
    Floatable->Disable = false;
    Floatable->Velocity = 0.0f;
    // Clears the crash flag that the previous ghost's wreck left set on the animators.
    SetCrashed(false);
    Vector3 p = SpawnPosition;
    // Starts on the wave as it stands at the spawn point, not at a fixed height.
    p.y = SeaHeightAt(SpawnPosition);
    transform().SetLocalPosition(p);
    StartScore = static_cast<float>(distance);
    if (PlayerText) PlayerText->SetText(data->PlayerName);
    // Holds any 64-bit integer with its sign (20 characters). to_chars writes no terminator, so
    // the returned end gives the length.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, data->Score).ptr;
    _scoreText.assign(digits, end);
    if (const Localization* texts = LocalizationManager::TextsFor(Texts))
        _scoreText.append(texts->Metre);
    if (ScoreText) ScoreText->SetText(_scoreText);
    TargetScore = static_cast<float>(data->Score);
    Floatable->CharacterState = CharacterState::Alive;
    return true;
}

// Places the raft by how much of the gap between spawn distance and target score has been covered.
// Spawned at 100 m with a score of 300, it heads for the midpoint between SpawnPosition.x and
// EndPosition when the player is at 200 m.
void Ghost::UpdatePosition(float deltaTime) {
    engine::Transform& t = transform();
    Vector3 p = t.LocalPosition();
    // Once the player is down, progress no longer matters and the ghost moves at its own constant
    // rate.
    if (Character && Character->CharacterState != CharacterState::Alive) {
        p.x += PlayerDefeatVelocity * deltaTime;
        t.SetLocalPosition(p);
        return;
    }
    if (SailorAnimator)
        SailorAnimator->SetFloat(game::Floatable::VelocityAnimationParameter, Floatable->Velocity);
    const WorldManager* world = WorldManager::Instance;
    // Without a world the progress is 0, which keeps the target at the spawn point.
    const float meters = world ? world->Distance() * world->MetersPerPoint : StartScore;
    const float span = TargetScore - StartScore;
    // A score at or below the starting distance would divide by zero or run backwards, so it
    // counts as fully covered.
    const float progress = span > 0.0f ? (meters - StartScore) / span : 1.0f;
    const float target = MathfExtensions::Lerp(SpawnPosition.x, EndPosition, progress);
    const float dx = target - p.x;
    // It only ever falls back towards the player; the world's scroll never pushes it forward.
    if (dx < 0.0f) {
        // Both values are negative, so max takes the shorter move. With Velocity 5 and a step of
        // 0.02 the limit is -0.1: a dx of -3 moves -0.1, a dx of -0.05 moves all the way.
        p.x += std::max(dx, -Velocity * deltaTime);
        t.SetLocalPosition(p);
    }
}

engine::Routine Ghost::Crash() {
    Floatable->PlayHitSound();
    // Set before the wait, so the following fixed steps track the pieces and neither move the
    // ghost nor start another crash.
    Floatable->CharacterState = CharacterState::Crashed;
    if (PlayerText) PlayerText->SetText({});
    if (ScoreText) ScoreText->SetText({});
    Floatable->StopAndDisable();
    // Arms both pieces, so each can splash the first time it is under water.
    TrackCrashedRaft = TrackCrashedSailor = true;
    const Vector3 at = transform().LocalPosition();
    if (Particles) Particles->SpawnHitParticles(at);
    SetCrashed(true);
    if (Body) Body->SetLocalRotation(engine::Quaternion::Identity());

    ComponentManager* registry = ComponentManager::Instance;
    const Localization* texts = LocalizationManager::TextsFor(Texts);
    if (registry && texts && !TextKey.empty()) {
        game::Poolable* label =
            registry->GetPooledComponent<game::Poolable>(PoolableKeyFactory::Get(TextKey));
        label->transform().SetLocalPosition(at);
        // A pooled label of another kind is placed but not animated. Passing one's own ghost
        // announces a new top score, passing another's a defeated player.
        if (auto* reward = dynamic_cast<IRewardLabel*>(label))
            reward->Animate(GhostData && GhostData->IsMe ? texts->NewTopScore
                                                         : texts->DefeatPlayer);
    }

    // The pieces go on splashing during this wait, since the state is still Crashed.
    co_await _crashWait;
    transform().SetLocalPosition(DeadPosition);
    Floatable->CharacterState = CharacterState::Dead;
}

// Splashes once each time a piece goes under. The splash disarms it, and it must rise more than 1
// unit above the sea to be armed again, so a piece bobbing 0.5 above and below the surface does
// not splash over and over.
void Ghost::TrackCrashedPiece(engine::Transform* piece, bool& tracked, short particles) {
    if (!piece) return;
    const Vector3 p = piece->Position();
    const float h = SeaHeightAt(p);
    if (tracked && h > p.y) {
        tracked = false;
        // The slope comes from a second sample 2 units further along x: a sea 2 units higher there
        // gives atan(1), or 45 degrees.
        const float slope =
            std::atan((SeaHeightAt(p + Vector3{2.0f, 0.0f, 0.0f}) - h) / 2.0f) * kRadToDeg;
        if (Particles) Particles->SpawnCrashParticles({p.x, h, p.z}, slope, particles);
    }
    if (!tracked && p.y - h > 1.0f) tracked = true;
}

// Removes the ghost at once, with no sound, particles or wait. The state becomes Dead, so the next
// ghost can spawn when a run is playing.
void Ghost::TakeOutOfPlay() {
    Floatable->CharacterState = CharacterState::Dead;
    Floatable->StopAndDisable();
    transform().SetLocalPosition(DeadPosition);
    if (PlayerText) PlayerText->SetText({});
    if (ScoreText) ScoreText->SetText({});
}

void Ghost::SetCrashed(bool crashed) {
    if (SailorAnimator) SailorAnimator->SetBool(game::Floatable::CrashAnimationParameter, crashed);
    if (RaftAnimator) RaftAnimator->SetBool(game::Floatable::CrashAnimationParameter, crashed);
}

}  // namespace game
