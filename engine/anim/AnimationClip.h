// An animation clip: keyframed moves, turns and scales of transforms found by path, and timed
// events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees, interpolated per component
    LocalScale,
    Float,  // a named float property registered by an AnimationEventReceiver on the target
};

struct AnimationKey {
    float time = 0.0f;
    Vector3 value{};
    // Easing of the segment that ends at this key.
    Ease ease = Ease::Linear;
};

struct AnimationTrack {
    // Path of the target below the animator's object: "" is the object itself, "Body/Sail" a
    // grandchild.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string propertyName;        // for Float tracks
    std::vector<AnimationKey> keys;  // kept sorted by time

    Vector3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;  // the named method called on the animator's object
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }

    AnimationClip& AddPositionKey(std::string_view path, float time, const Vector3& value,
                                  Ease ease = Ease::Linear);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Vector3& eulerDegrees,
                                  Ease ease = Ease::Linear);
    AnimationClip& AddScaleKey(std::string_view path, float time, const Vector3& value,
                               Ease ease = Ease::Linear);
    AnimationClip& AddFloatKey(std::string_view path, std::string_view property, float time,
                               float value, Ease ease = Ease::Linear);
    // An event at `time` seconds (clamped to the clip) calls `function` on the animator's object.
    AnimationClip& AddEvent(float time, std::string_view function);

    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

private:
    AnimationClip& AddKey(std::string_view path, AnimatedProperty property, std::string_view name,
                          float time, const Vector3& value, Ease ease);

    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;  // sorted by time
};

}  // namespace engine
