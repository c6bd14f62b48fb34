/*
 * Keeps two lists of named functions, searched linearly, where registering a name again replaces
 * its function. Animator calls the events by name as they fire, but looks properties up once, when
 * it binds.
 */
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

void AnimationEventReceiver::RegisterEvent(std::string_view name, std::function<void()> handler) {
    for (auto& e : _events)
        if (e.first == name) {
            e.second = std::move(handler);
            return;
        }
    _events.emplace_back(std::string(name), std::move(handler));
}

void AnimationEventReceiver::RegisterProperty(std::string_view name,
                                              std::function<void(float)> setter) {
    for (auto& p : _properties)
        if (p.first == name) {
            p.second = std::move(setter);
            return;
        }
    _properties.emplace_back(std::string(name), std::move(setter));
}

bool AnimationEventReceiver::InvokeAnimationEvent(std::string_view name) const {
    for (const auto& e : _events)
        if (e.first == name) {
            // An empty handler still counts as found, so no missing receiver is reported.
            if (e.second) e.second();
            return true;
        }
    return false;
}

// The pointer leads into _properties. Register new names before an animator binds, since growing
// the vector can move its entries.
const std::function<void(float)>* AnimationEventReceiver::FindProperty(
    std::string_view name) const {
    for (const auto& p : _properties)
        if (p.first == name && p.second) return &p.second;
    return nullptr;
}

}  // namespace engine
