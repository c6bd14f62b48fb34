// The heads-up display of a run and the keeper of its score: distance, spirit points, the chain
// of actions, the milestone and checkpoint lines and the quest banner.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/creatures/IPickupLayer.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/framework/Quest.h"
#include "game/hud/GameLayerSettings.h"
#include "game/player/IActionChain.h"

namespace engine {
// Pointers to these are enough here, so the header stays free of the UI includes; a file that
// reaches into the widgets, as GameLayerView.cpp does, includes their headers itself.
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class Floatable;
class IScoreReporter;
struct Localization;
class MilestoneAsset;

// CreateGameLayer builds the widgets and stores their addresses here, so the scene references are
// plain non-owning pointers that stay null until it fills them. The designer values are a base
// class: they read as the layer's own members, and the builder copies them in by assigning just
// that base part. The chain and pickup interfaces let callers feed the score without knowing this
// class.
class GameLayer : public BaseComponent,
                  public GameLayerSettings,
                  public IActionChain,
                  public IPickupLayer,
                  public engine::AnimationEventReceiver {
public:
    static inline GameLayer* Instance = nullptr;
    // The size is written out, so it must change with the list: an extra entry would not compile,
    // but a removed one would leave a trailing 0 in the array.
    static constexpr std::array<int, 10> EventTypes = {Events::Game::Defeat,
                                                       Events::Game::Start,
                                                       Events::Game::Retry,
                                                       Events::Collidable::CloseCall,
                                                       Events::Character::QuestComplete,
                                                       Events::Character::MasterGlide,
                                                       Events::Character::MasterDive,
                                                       Events::World::StartMilestone,
                                                       Events::World::ApproachMilestone,
                                                       Events::Game::Localize};
    // HudController declares its parameters through these constants; a name spelled out by hand
    // elsewhere would not follow a change here.
    static constexpr const char* ShowParameter = "Show";
    static constexpr int PrewarmedChainTexts = 64;
    static constexpr const char* ShowQuestParameter = "ShowQuest";
    static constexpr const char* ShowCheckpointParameter = "ShowCheckpoint";

    ~GameLayer() override;

    // Scene references (built by CreateGameLayer).
    engine::Animator* Animator = nullptr;
    engine::Text* DistanceText = nullptr;
    engine::Text* PointsText = nullptr;
    engine::Text* DebugText = nullptr;
    engine::Text* BaseChainText = nullptr;
    engine::RectTransform* ChainContent = nullptr;
    // The chain entries; a chain longer than these reuses the ones scrolled far away.
    std::vector<engine::Text*> ChainTexts;
    engine::Text* CheckpointLabelText = nullptr;
    engine::UIImage* CheckpointArrow = nullptr;
    engine::Text* CheckpointDistanceText = nullptr;
    // Built at alpha 0. The animator's clips carry only HudAlpha and CheckpointAlpha, so none of
    // its states reveals this group.
    engine::CanvasGroup* MilestonCanvas = nullptr;
    engine::Text* DiscoveredText = nullptr;
    engine::Text* MilestoneNameText = nullptr;
    engine::CanvasGroup* QuestCanvas = nullptr;
    // This member takes the name of the Quest type inside the class, which is why the declarations
    // below write game::Quest.
    engine::Text* Quest = nullptr;
    engine::UIImage* Tick = nullptr;
    engine::RectTransform* StarGroup = nullptr;
    std::array<engine::UIImage*, 3> Stars{};
    // What the animator fades: the whole layer, and the approaching-checkpoint line.
    engine::CanvasGroup* HudGroup = nullptr;
    engine::CanvasGroup* CheckpointGroup = nullptr;
    // The raft, for the development readout.
    const Floatable* Character = nullptr;
    // Without one the bests are only stored.
    IScoreReporter* Leaderboards = nullptr;
    // The texts the layer writes; without one, the language manager's current record.
    const Localization* Texts = nullptr;

    // Kept.
    int Distance = 0;
    int Birds = 0;
    int Fish = 0;
    float SpiritPoints = 0.0f;
    std::vector<int> ChainPoints;
    engine::Vector2 BaseChainOffset{};
    engine::Vector2 ChainContentOffset{};
    bool IsShowingQuest = false;
    // Starts at -1, which differs from the first Distance of 0, so a comparison of the two sees a
    // change until a distance is recorded here.
    int LastSetDistance = -1;
    float LastSetDistanceTime = 0.0f;

    float Score() const;

    // The chain (the action manager writes it).
    void AddChain(std::string_view text, int points) override;
    int AddActiveChain(std::string_view text, int points) override;
    void UpdateActiveChain(std::string_view text, int points, int index) override;
    void CompleteChain() override;
    // The override hides the settings field of the same name, so the field needs its qualified
    // name here; unqualified, PointsPerBird would mean this function.
    int PointsPerBird() const override { return GameLayerSettings::PointsPerBird; }
    int PointsPerFish() const override { return GameLayerSettings::PointsPerFish; }

    // Only counts the bird; no spirit points are added here.
    void AddBird() override { ++Birds; }
    void AddFish() override { ++Fish; }
    // Goes through SetSpiritPoints, so the total changes in one place whether it is set or added
    // to.
    void AddSpiritPoints(float points) { SetSpiritPoints(SpiritPoints + points); }
    void SetSpiritPoints(float points);
    void SetDistance(int distance);
    void Show();
    void Hide();
    void StopEndChain();
    void StopApproachMilestone();
    void StopQuestComplete();
    void OnQuestHidden();

    void OnCreate() override;
    // Makes the glyphs of everything the layer will write in the player's language.
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnFixedStep() override;

private:
    const Localization* CurrentTexts() const;
    void PrewarmTexts();
    void AddChainText(std::string_view text, int index);
    void MakeChainText();
    engine::Text* Entry(int index) const;
    void OnStart(const MilestoneAsset* milestone);
    void OnDefeat();
    void UpdateQuest(const game::Quest& quest);
    void SetEntry(int index, const engine::Vector2& position, float alpha);
    engine::Routine ScrollChain(engine::Vector2 from, engine::Vector2 to);
    engine::Routine SlideIn(int index);
    engine::Routine SlideOut(int index);
    engine::Routine CloseChain(int count);
    engine::Routine ShowMilestone();
    // Takes just the pointer, so the asset has to outlive the routine's use of it.
    engine::Routine ApproachMilestone(const MilestoneAsset* milestone);
    // Takes its own copy of the quest, so a routine spread over several frames does not depend on
    // the caller's object; UpdateQuest, a plain call, can take a reference.
    engine::Routine QuestComplete(game::Quest quest);

    // Separate handles, so that one kind of routine can be stopped while the others run on.
    engine::RoutineHandle _scrollRoutine{};
    engine::RoutineHandle _endChainRoutine{};
    engine::RoutineHandle _questRoutine{};
    engine::RoutineHandle _approachRoutine{};
    engine::RoutineHandle _milestoneRoutine{};
    std::string _text;
};

}  // namespace game
