/*
 * Gives a game scene a fresh set of shared pointers, caches and clocks, and resets them again at
 * its end. Create adds the context first, whose constructor does the clearing, and only then the
 * registry and the bus. Clearing sets the pointers to null and deletes none of the objects behind
 * them.
 */
#include "game/scenes/GameContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/SoundManager.h"
#include "game/camera/AspectRatioCameraController.h"
#include "game/camera/CaptureCamera.h"
#include "game/creatures/IPickupLayer.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/TutorialState.h"
#include "game/hud/GameLayer.h"
#include "game/input/TouchManager.h"
#include "game/input/UIHelper.h"
#include "game/localization/LocalizationManager.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/ActionManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/UpgradesManager.h"
#include "game/screens/GameOverOverlay.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/PromptOverlay.h"
#include "game/screens/ReviewOverlay.h"
#include "game/themes/ThemeManager.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/world/WorldManager.h"

namespace game {

GameContext& GameContext::Create(engine::Scene& scene) {
    GameContext& context = scene.CreateObject("GameContext").AddComponent<GameContext>();
    // The constructor has already run at this point, so its clearing cannot wipe what the registry
    // and the bus set up.
    context.AddRegistryAndBus();
    return context;
}

// Clears without asking who set the pointers, so making a second context beside a live scene would
// cut that scene off from its singletons.
GameContext::GameContext() {
    ClearSharedState();
}

// The old context has to be gone before the next scene's is made; destroyed later, it would null
// the pointers of the new scene.
GameContext::~GameContext() {
    ClearSharedState();
}

void GameContext::AddRegistryAndBus() {
    // Nothing that registers or subscribes may come before these two.
    _registry = &scene().CreateObject("ComponentManager").AddComponent<ComponentManager>();
    _bus =
        &scene().CreateObject("EventManager").AddComponentWith<EventManager>([](EventManager& e) {
            // Set in the initializer, so the bus is marked as global while it is being added and
            // not afterwards.
            e.IsGlobal = true;
        });
}

void GameContext::ClearSharedState() {
    ComponentManager::Instance = nullptr;
    EventManager::SetGlobal(nullptr);
    GameManager::Instance = nullptr;
    TimeManager::Instance = nullptr;
    SoundManager::Instance = nullptr;
    WorldManager::Instance = nullptr;
    MilestoneManager::Instance = nullptr;
    WaveManager::Instance = nullptr;
    CaptureCamera::Instance = nullptr;
    AspectRatioCameraController::Instance = nullptr;
    UpgradesManager::Instance = nullptr;
    QuestManager::Instance = nullptr;
    GameLayer::Instance = nullptr;
    GameOverOverlay::Instance = nullptr;
    ReviewOverlay::Instance = nullptr;
    PromptOverlay::Instance = nullptr;
    OptionsOverlay::Instance = nullptr;
    TutorialOverlay::Instance = nullptr;
    ActionManager::Instance = nullptr;
    ThemeManager::Instance = nullptr;
    LocalizationManager::Instance = nullptr;
    AnalyticsManager::Instance = nullptr;
    AdManager::Instance = nullptr;
    IPickupLayer::Instance = nullptr;
    TouchManager::Current = nullptr;
    // A session's scenes follow each other on one set of clocks, as a platform's do; a scene on
    // its own (tests, tools) starts them from zero.
    if (!engine::SceneManager::Current()) engine::Time::Reset();
    CachedPrefs::ClearCaches();
    // This goes back to true rather than false, so a scene that changed it does not pass its value
    // on to the next.
    TutorialState::InScene = true;
    UIHelper::ResetSwipeDistance();
}

}  // namespace game
