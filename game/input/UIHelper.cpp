/*
 * Answers two screen questions for input code, both from state shared by the whole process: a
 * swipe distance worked out once and a single hit list that is refilled in place. Neither is
 * guarded by a lock, so calls are expected from one thread at a time.
 */
#include "game/input/UIHelper.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/ui/UIEventSystem.h"
#include "game/input/GestureConstants.h"

namespace game {

namespace {
// Zero means not worked out yet.
float g_swipeDistance = 0.0f;

// At least the ten hits the game expects, and room for as many as the ray cast can report.
constexpr std::size_t kHitListCapacity =
    std::max<std::size_t>(10, engine::UIEventSystem::kHitCapacity);

struct SharedQuery {
    std::vector<engine::UIHit> hits;
    engine::Vector2 pointerPosition{};
    SharedQuery() { hits.reserve(kHitListCapacity); }
};

SharedQuery& Query() {
    // Built on the first call, so the list's room is reserved once and later queries reuse it.
    static SharedQuery q;
    return q;
}
}  // namespace

float UIHelper::SwipeDistance() {
    // A density of 0 makes the product 0, and the maximum then yields the default distance.
    if (g_swipeDistance == 0.0f)
        g_swipeDistance = std::max(engine::Screen::Dpi() * Constants::UI::SwipeDistanceInch,
                                   Constants::UI::DefaultSwipeDistance);
    return g_swipeDistance;
}

void UIHelper::ResetSwipeDistance() {
    g_swipeDistance = 0.0f;
}

const std::vector<engine::UIHit>& UIHelper::UIObjectsAtScreenPosition(
    const engine::Vector2& position) {
    SharedQuery& q = Query();
    q.pointerPosition = position;
    if (engine::UIEventSystem::Current())
        engine::UIEventSystem::RaycastAll(q.pointerPosition, q.hits);
    return q.hits;
}

}  // namespace game
