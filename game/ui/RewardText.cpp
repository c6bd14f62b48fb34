/*
 * Runs a reward label from pool to pool. RegisterPrototypes stores the recipe under the settings'
 * key, and Prewarm parks copies made from it. Animate sets the text and starts a routine that
 * moves and fades the label each frame, then deactivates it.
 */
#include "game/ui/RewardText.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/ui/RewardTextSettings.h"

namespace game {

void RewardText::OnCreate() {
    FloatingText = gameObject().GetComponent<engine::Text3D>();
    KeyedPoolable::OnCreate();
}

void RewardText::Animate(std::string_view text) {
    if (FloatingText) FloatingText->SetText(text);
    StartRoutine(DoAnimate());
}

engine::Routine RewardText::DoAnimate() {
    // The drift is measured from here, so the label must be in place before Animate is called.
    const engine::Vector3 start = transform().LocalPosition();
    float elapsed = 0.0f;
    while (elapsed < Duration) {
        elapsed += engine::Time::DeltaTime();
        // Capped at 1 so that a long last frame cannot overshoot. With a duration of 1 and 0.25
        // seconds elapsed, the label has moved a quarter of the offset and its alpha is 0.75.
        const float t = std::min(elapsed / Duration, 1.0f);
        transform().SetLocalPosition(start + OffsetPosition * t);
        if (FloatingText) FloatingText->SetAlpha(1.0f - t);
        co_await engine::Yield::NextFrame();
    }
    Deactivate();
}

void RewardText::RegisterPrototypes(const RewardTextSettings& settings) {
    // The settings are captured by value, so the recipe does not depend on the caller's record.
    // The text is added before RewardText, whose OnCreate looks for it.
    engine::Templates::Register(ComponentManager::PrototypeFolder, settings.Key,
                                [settings](engine::GameObject& o) {
                                    o.AddComponentWith<engine::Text3D>([&](engine::Text3D& t) {
                                        t.CharacterSize = settings.CharacterSize;
                                        t.FontSize = settings.FontSize;
                                        t.color = settings.Color;
                                    });
                                    o.AddComponentWith<RewardText>([&](RewardText& r) {
                                        r.SetUniqueKey(settings.Key);
                                        r.OffsetPosition = settings.OffsetPosition;
                                        r.Duration = settings.Duration;
                                    });
                                });
}

void RewardText::Prewarm(const RewardTextSettings& settings) {
    if (!ComponentManager::Instance) return;
    // Holds all the labels before any goes back, so that the pool cannot hand out one label twice.
    std::vector<RewardText*> taken;
    const int key = PoolableKeyFactory::Get(settings.Key);
    for (int i = 0; i < settings.Prewarm; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<RewardText>(key));
    for (RewardText* r : taken) {
        // Each label lays a sample out once, so its layout has room before the first pickup.
        if (r->FloatingText) {
            r->FloatingText->SetText("+0123456789");
            r->FloatingText->Layout();
            r->FloatingText->SetText("");
        }
        r->Deactivate();
    }
}

}  // namespace game
