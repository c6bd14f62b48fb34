// The three quests of the player's level: their progress from what happens in a run, their stored
// best, the level's rise, and each quest's text in the player's language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/progression/QuestAsset.h"
#include "game/progression/QuestData.h"
#include "game/progression/QuestProgress.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class Collectable;
class Collidable;
struct Localization;

class QuestManager : public BaseComponent {
public:
    static inline QuestManager* Instance = nullptr;
    static constexpr std::array<int, 4> EventTypes = {
        Events::Collidable::Avoided, Events::Character::QuestAction, Events::Collidable::Collected,
        Events::Game::Spawned};
    static constexpr const char* Singular = "A";
    static constexpr const char* SingularVowel = "AN";
    static constexpr const char* Plural = "S";
    static constexpr const char* PluralLower = "s";
    static constexpr const char* PercentFormat = " ({0}%)";

    ~QuestManager() override;

    // Designer-set.
    std::vector<QuestAsset> LevelQuests;
    QuestAsset EmptyQuests;
    std::vector<std::string> Vowels{"a", "e", "i", "o", "u"};
    bool Log = false;
    bool ResetLevel = false;
    // The texts quests are written in; without one (or without a language manager) every text is
    // empty.
    const Localization* Texts = nullptr;

    // Kept.
    std::array<game::QuestProgress, 3> QuestProgress{};
    QuestAsset CurrentLevelQuests;

    void Apply(const QuestSettings& settings);

    int Completed() const;
    int CompletedOnRun() const;
    bool DidCompleteAll() const;

    void LoadQuests();
    const QuestAsset& GetCurrentQuest() const;
    static float LoadQuestProgress(int index);
    void ProgressLevel();
    void StoreProgress();
    void ResetSingleRunQuests();

    void CheckQuest(const Quest& quest, game::QuestProgress& progress,
                    const Collectable& collectable);
    void CheckQuest(const Quest& quest, game::QuestProgress& progress,
                    const Collidable& collidable);
    void CheckQuest(const Quest& quest, game::QuestProgress& progress, const Quest& action);
    void AdvanceQuestProgress(const Quest& quest, game::QuestProgress& progress, float amount);
    void SetQuestProgress(const Quest& quest, game::QuestProgress& progress, float amount);

    std::string GetQuestText(const Quest& quest) const;
    // The same text into `out`, which keeps its room: screens that rewrite a quest line often
    // allocate nothing once warm.
    void QuestTextInto(std::string& out, const Quest& quest) const;
    void UpdateQuestText(engine::Text& text, engine::RectTransform* tick, const Quest& quest,
                         const game::QuestProgress& progress) const;
    std::string Numerize(int amount, std::string_view text) const;
    std::string Pluralize(int amount, std::string_view text) const;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnFixedStep() override;

private:
    const Localization* CurrentTexts() const;

    mutable std::string _text;
    mutable std::string _wrapped;
    mutable std::string _percent;
};

}  // namespace game
