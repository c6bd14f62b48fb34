// Mixed into a component that answers animation events by name (and exposes animatable float
// properties).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A component on the animator's object derives from this too and registers its methods, usually in
// OnCreate:  RegisterEvent("OnAttackPeak", [this] { OnAttackPeak(); });
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    void RegisterEvent(std::string_view name, std::function<void()> handler);
    // A float a clip's Float track can drive on this object (an alpha, a fill amount...).
    void RegisterProperty(std::string_view name, std::function<void(float)> setter);

    // Calls the handler registered under this name; false when there is none.
    bool InvokeAnimationEvent(std::string_view name) const;
    const std::function<void(float)>* FindProperty(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::function<void()>>> _events;
    std::vector<std::pair<std::string, std::function<void(float)>>> _properties;
};

}  // namespace engine
