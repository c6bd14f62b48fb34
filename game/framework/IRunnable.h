// What a reusable step object reports about its run, so pools can tell free objects from busy ones.
#pragma once

namespace game {

class IRunnable {
public:
    virtual ~IRunnable() = default;
    virtual bool IsRunning() const = 0;
    virtual void SetIsRunning(bool running) = 0;
    virtual bool IsExpired() const = 0;
};

}  // namespace game
