// Our achievements screen: each achievement the service holds with its description, the
// unlocked ones ticked.
#pragma once

#include <array>
#include <cstddef>

#include "game/screens/SocialPanel.h"

namespace engine {
class UIImage;
}

namespace game {

class SocialManager;

class AchievementsOverlay : public SocialPanel {
public:
    static constexpr int Rows = 6;
    static inline AchievementsOverlay* Instance = nullptr;

    struct Row {
        engine::Text* Title = nullptr;
        engine::Text* Description = nullptr;
        engine::UIImage* Tick = nullptr;
        engine::UIImage* Locked = nullptr;
    };
    std::array<Row, Rows> Entries{};
    engine::Text* Empty = nullptr;
    // Where the achievements come from; without one, the social manager's instance.
    SocialManager* Social = nullptr;

    ~AchievementsOverlay() override;
    void OnCreate() override;
    // The list may arrive while the screen is up.
    void OnUpdate() override;

protected:
    void Refresh(const SocialScreenText& words, const Localization* texts) override;

private:
    const SocialScreenText* _words = nullptr;
    std::size_t _shownCount = 0;
};

AchievementsOverlay& CreateAchievementsOverlay(engine::Scene& scene,
                                               const SocialScreenTexts& texts);

}  // namespace game
