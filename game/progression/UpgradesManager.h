// Glide and dive mastery: counts every bird and fish ever collected and announces the moment a
// mastery is reached.
#pragma once

#include <array>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/progression/UpgradesData.h"

namespace game {

class UpgradesManager : public BaseComponent, public UpgradesSettings {
public:
    static inline UpgradesManager* Instance = nullptr;
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collected};

    ~UpgradesManager() override;

    bool IsMasterGlider() const;
    bool IsMasterDiver() const;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
