// Polls the gesture handler once a frame and fires the gesture events, ignoring presses on blocking
// interface.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/framework/BaseComponent.h"
#include "game/input/GestureHandler.h"

namespace game {

class TouchManager : public BaseComponent {
public:
    enum class BlockState { Unchecked = 0, Blocking = 1, NonBlocking = 2 };

    static TouchManager* Current;

    ~TouchManager() override;

    // Only takes the Current slot: the dispatcher neither registers nor subscribes.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    bool IsTouching() const;
    engine::Vector3 TouchPosition() const;

    // Free when no element tagged UIBlock is under the position. Asks the interface once per frame;
    // later calls in the same frame get that answer whatever position they pass.
    bool IsUIUnblocked(const engine::Vector3& position);

    // For tests and tools: use this handler instead of choosing one by platform.
    void SetGestureHandler(std::unique_ptr<GestureHandler> handler) {
        _gestureHandler = std::move(handler);
    }
    GestureHandler* Handler() const { return _gestureHandler.get(); }

    engine::Vector2 TouchMoveDelta{};
    TouchData* TouchStart = nullptr;

private:
    void CreateHandler();

    std::unique_ptr<GestureHandler> _gestureHandler;
    BlockState blockState = BlockState::Unchecked;
    bool hasTouchStart = false;
    bool holding = false;
};

}  // namespace game
