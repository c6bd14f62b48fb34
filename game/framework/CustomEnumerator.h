// Base of every reusable step object: running flag, run time and expiry once nobody steps it any
// more.
#pragma once

#include "engine/routine/IRoutine.h"
#include "game/framework/IRunnable.h"

namespace game {

class CustomEnumerator : public engine::IRoutine, public IRunnable {
public:
    CustomEnumerator() = default;
    // Step objects are handed around by reference; a copy would be a second, unrelated run.
    CustomEnumerator(const CustomEnumerator&) = delete;
    CustomEnumerator& operator=(const CustomEnumerator&) = delete;

    bool IsRunning() const override { return _isRunning; }
    void SetIsRunning(bool running) override { _isRunning = running; }
    // Running, yet not stepped for longer than ExpireTime: its routine was stopped, so it may be
    // reused.
    bool IsExpired() const override;

    engine::Yield Current() const override;
    bool Step() override;
    virtual void Reset();

    float ExpireTime = 3.0f;
    float CurrentTime = 0.0f;
    float LastStep = 0.0f;

private:
    bool _isRunning = false;
};

}  // namespace game
