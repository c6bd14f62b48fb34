// Watches the raft every fixed step and turns what it does into actions worth spirit points,
// chained on the in-game layer and reported to the quests.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/framework/QuestType.h"
#include "game/player/ActionSettings.h"
#include "game/player/CharacterAction.h"

namespace game {

class IActionChain;
class Raft;
struct Localization;

class ActionManager : public BaseComponent, public ActionSettings {
public:
    static inline ActionManager* Instance = nullptr;
    static constexpr std::array<int, 3> EventTypes = {Events::Game::Spawned, Events::Game::Defeat,
                                                      Events::Collidable::Collected};
    static constexpr std::size_t InitialCapacity = 100;
    // Room kept in the lists: a long chain holds every action it has had.
    static constexpr std::size_t ListCapacity = 256;

    ActionManager();
    ~ActionManager() override;

    // Scene references; without a chain the actions are still recognised and reported.
    const Raft* Character = nullptr;
    IActionChain* Chain = nullptr;
    // The texts the entries are named in; without one, the language manager's current record, and
    // without that the entries carry their points alone.
    const Localization* Texts = nullptr;

    // Kept.
    std::vector<CharacterAction*> Actions;
    std::vector<CharacterAction*> CachedActions;
    bool GlideWaveClearing = false;
    bool DiveWaveClearing = false;
    float ChainExpiry = 0.0f;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnFixedStep() override;

    CharacterAction* NewAction();
    void CacheAction(CharacterAction* action);
    void CacheAllActions();
    CharacterAction* FindActiveActionOfType(Enums::ActionType type) const;
    CharacterAction* FindLastActionOfType(Enums::ActionType type) const;
    void ProcessAction(CharacterAction* action, const CharacterAction* last);
    void OnAction(CharacterAction* action, const CharacterAction* last);
    void CompleteChain();
    // Completes the chain once its time is up.
    void TestChainExpiry();

private:
    // "<name> <points>" in a kept buffer, so composing an entry allocates nothing once warm.
    using TextField = std::string Localization::*;
    const std::string& EntryText(TextField name, int points);
    const std::string& EntryText(TextField name, const char* suffix);
    void AddChain(TextField name, int points);
    void ReportQuest(QuestType type, float amount);
    void UpdateGrowingEntry(CharacterAction& action, TextField name, int points);
    int JumpPoints(const CharacterAction& landing, const CharacterAction& jump) const;
    const Localization* CurrentTexts() const;

    // Every record ever made; the lists above point into it.
    std::deque<CharacterAction> _records;
    std::string _text;
};

}  // namespace game
