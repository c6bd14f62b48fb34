/*
 * Builds clips through chained calls and samples their tracks. The typed key methods all go
 * through AddKey, which finds or creates the track for a path, property and name and inserts the
 * key in time order; AddEvent keeps events ordered the same way. Sample depends on that order to
 * find the two keys around a time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
// Clips shorter than this are poses: they reach their end on the first update.
constexpr float kMinLength = 1e-4f;
}  // namespace

Vector3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Few keys per track: a linear scan finds the segment.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    const float span = b.time - a.time;
    const float f = EaseFraction(b.ease, span > 0.0f ? (time - a.time) / span : 1.0f);
    return a.value + (b.value - a.value) * f;
}

// The floor keeps the length above zero, because Animator divides by it.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::max(length, kMinLength)), _loop(loop) {}

AnimationClip& AnimationClip::AddKey(std::string_view path, AnimatedProperty property,
                                     std::string_view name, float time, const Vector3& value,
                                     Ease ease) {
    AnimationTrack* track = nullptr;
    for (auto& t : _tracks)
        if (t.path == path && t.property == property && t.propertyName == name) track = &t;
    if (!track) {
        _tracks.push_back(AnimationTrack{std::string(path), property, std::string(name), {}});
        track = &_tracks.back();
    }
    time = std::clamp(time, 0.0f, _length);
    AnimationKey key{time, value, ease};
    // upper_bound places a key after others of the same time. Two keys at 0.5 s therefore make a
    // jump: the first ends the segment before, the second starts the one after.
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    track->keys.insert(at, key);
    return *this;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time,
                                             const Vector3& value, Ease ease) {
    return AddKey(path, AnimatedProperty::LocalPosition, {}, time, value, ease);
}
AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time,
                                             const Vector3& eulerDegrees, Ease ease) {
    return AddKey(path, AnimatedProperty::LocalEulerAngles, {}, time, eulerDegrees, ease);
}
AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, const Vector3& value,
                                          Ease ease) {
    return AddKey(path, AnimatedProperty::LocalScale, {}, time, value, ease);
}
AnimationClip& AnimationClip::AddFloatKey(std::string_view path, std::string_view property,
                                          float time, float value, Ease ease) {
    // The float travels in x, the component Animator::Apply hands to the setter.
    return AddKey(path, AnimatedProperty::Float, property, time, {value, 0.0f, 0.0f}, ease);
}

AnimationClip& AnimationClip::AddEvent(float time, std::string_view function) {
    time = std::clamp(time, 0.0f, _length);
    AnimationEvent e{time, std::string(function)};
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    _events.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
