/*
 * Keeps the lifetime fish and bird counts in LocalDataHelper and fires a mastery event when a
 * count reaches its threshold. Collected events drive the counting, while the two queries compare
 * the same stored counts with the thresholds, so no separate mastery flag is kept.
 */
#include "game/progression/UpgradesManager.h"

#include "game/creatures/Collectable.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"

namespace game {

UpgradesManager::~UpgradesManager() {
    // Another instance may have taken over the pointer since, and it must stay reachable.
    if (Instance == this) Instance = nullptr;
}

bool UpgradesManager::IsMasterGlider() const {
    return LocalDataHelper::BirdsCollected() >= MasterGliderBirdsCollected;
}

bool UpgradesManager::IsMasterDiver() const {
    return LocalDataHelper::FishCollected() >= MasterDiverFishCollected;
}

void UpgradesManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void UpgradesManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void UpgradesManager::OnEvent(int eventName, const Payload& data) {
    if (eventName != Events::Collidable::Collected) return;
    const Collectable* collectable = data.Get<const Collectable*>();
    if (!collectable) return;
    switch (collectable->CollectableType) {
        case Enums::CollectableType::Fish: {
            const int fish = LocalDataHelper::FishCollected() + 1;
            LocalDataHelper::SetFishCollected(fish);
            // Equality rather than >= limits the event to the pickup that reaches the threshold:
            // with 100, the 100th fish fires it and the 101st does not.
            if (fish == MasterDiverFishCollected)
                EventManager::Global()->Fire(Events::Character::MasterDive);
            break;
        }
        case Enums::CollectableType::Bird: {
            const int birds = LocalDataHelper::BirdsCollected() + 1;
            LocalDataHelper::SetBirdsCollected(birds);
            if (birds == MasterGliderBirdsCollected)
                EventManager::Global()->Fire(Events::Character::MasterGlide);
            break;
        }
    }
}

}  // namespace game
