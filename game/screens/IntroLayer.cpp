/*
 * One flag decides both reactions to events: the first start sets it and launches the title's
 * fade, and from then on back is ignored here.
 */
#include "game/screens/IntroLayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/framework/EventManager.h"

namespace game {

void IntroLayer::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void IntroLayer::OnEvent(int eventName, const Payload& /*data*/) {
    switch (eventName) {
        case Events::Game::Start:
            // Later starts find the title already gone, so they must not launch a second fade.
            if (_started) break;
            _started = true;
            StartRoutine(FadeTitle());
            break;
        case Events::Keys::Back:
            // From the title a desktop player leaves; once a run is on, back belongs to the pause.
            if (!_started) engine::Platform::Quit();
            break;
        default:
            break;
    }
}

engine::Routine IntroLayer::FadeTitle() {
    co_await engine::Yield::WaitSeconds(WaitDuration);
    // With a duration of 1, alpha is 0.75 after 0.25 s. A duration of 0 skips the loop and so the
    // division.
    for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
        if (Title) Title->SetColor({1.0f, 1.0f, 1.0f, 1.0f - elapsed / FadeDuration});
        co_await engine::Yield::NextFrame();
    }
    if (Title) {
        Title->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        Title->gameObject().SetActive(false);
    }
}

}  // namespace game
