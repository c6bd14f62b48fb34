// Moves an anchor object (with the title) between its narrow-screen and wide-screen places as the
// screen's shape changes, keeping the title where it is on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AspectRatioCameraController : public engine::Component {
public:
    static inline AspectRatioCameraController* Instance = nullptr;

    // Designer-set.
    engine::GameObject* Anchor = nullptr;
    engine::Transform* TitleTransform = nullptr;
    // The anchor's local position on a 4:3 or narrower screen.
    engine::Vector3 NarrowAspectOffset{};

    // Kept: the anchor's local position as built, used on a 16:9 or wider screen.
    engine::Vector3 DefaultAspectOffset{};
    int LastResolutionWidth = 0;
    int LastResolutionHeight = 0;

    ~AspectRatioCameraController() override;

    // 0 on a 16:9 or wider screen, 1 on a 4:3 or narrower one.
    static float AspectRatioFactor();

    void OnCreate() override;
    void OnFixedStep() override;
    void CheckResolution();
};

}  // namespace game
