// The ghost raft: a second, harmless raft that stands for a distance to beat. It rides ahead of
// the player, is pulled back as the player nears its distance, crashes with a label when passed,
// and the next ghost to beat takes its place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/ghost/GhostSettings.h"

namespace engine {
class Animator;
class Text3D;
class Transform;
}  // namespace engine

namespace game {

class Floatable;
class IFloatableParticles;
class SocialManager;
struct GhostData;
struct Localization;

class Ghost : public BaseComponent, public GhostSettings {
public:
    static inline Ghost* Instance = nullptr;
    static constexpr std::array<int, 1> EventTypes = {Events::Game::Cleanup};
    // Hit-spray counts when a piece falls into the water.
    static constexpr short RaftCrashParticles = 100;
    static constexpr short SailorCrashParticles = 50;
    // Height above or below the surface within which a passed ghost goes down.
    static constexpr float CrashSurfaceRange = 2.0f;

    // Scene references. The floating body's CharacterState is the ghost's state.
    game::Floatable* Floatable = nullptr;
    engine::Animator* SailorAnimator = nullptr;
    engine::Animator* RaftAnimator = nullptr;
    engine::Text3D* PlayerText = nullptr;
    engine::Text3D* ScoreText = nullptr;
    IFloatableParticles* Particles = nullptr;
    // The visual that the floating body tilts.
    engine::Transform* Body = nullptr;
    // The player's raft: while it is not alive the ghost drifts away.
    const game::Floatable* Character = nullptr;
    // Where ghosts come from; without one, the social manager's instance.
    SocialManager* Social = nullptr;
    // The texts of the labels; without one, the language manager's current.
    const Localization* Texts = nullptr;
    // How many floating labels the pool holds ready; each gets room for the crash texts.
    int LabelPrewarm = 0;

    // Kept.
    float StartScore = 0.0f;
    float TargetScore = 0.0f;
    bool TrackCrashedRaft = false;
    bool TrackCrashedSailor = false;
    const game::GhostData* GhostData = nullptr;

    ~Ghost() override;

    // Also makes the glyphs and room of every text the ghost and its labels may show.
    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnFixedStep() override;

    // Asks for the next ghost and puts it in play; false when there is none to race.
    bool Spawn();
    // Makes the glyphs and room of every name and distance the ghost may show: the bots', the
    // friends' known so far and the player's own.
    void PrewarmTexts();

private:
    void UpdatePosition(float deltaTime);
    engine::Routine Crash();
    void TrackCrashedPiece(engine::Transform* piece, bool& tracked, short particles);
    void TakeOutOfPlay();
    void SetCrashed(bool crashed);
    // Gives the pool's floating labels room for the crash texts.
    void PrewarmLabels();
    bool IsInPlay() const;
    static void Rasterise(engine::Text3D& text, std::string_view sample);
    static float SeaHeightAt(const engine::Vector3& position);

    engine::Yield _crashWait{};
    std::string _scoreText;
};

}  // namespace game
