// Animator component: parameters by name drive a state machine whose clips pose child transforms
// and raise events.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class AnimationEventReceiver;
class Transform;

// Updates once per rendered frame in its late hook, after the game's per-frame code has set the
// parameters. Every transform property that some clip of the controller animates belongs to the
// animator: while the playing state does not animate it, it is held at its value from when the
// animator first bound (its rest value). A component disabled and enabled again continues where it
// was; an object deactivated and activated again starts over in the default state with default
// parameters. Events call the handlers registered by AnimationEventReceiver components on the
// animator's own object.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    float Speed = 1.0f;
    UpdateMode Mode = UpdateMode::Normal;

    // Parameters. Unknown names are reported once per animator and otherwise ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once (no cross-fade).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    int CurrentState() const { return _current.state; }
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    bool IsInTransition() const { return _inTransition; }
    int NextState() const { return _inTransition ? _next.state : -1; }
    // Time in the current state in clip lengths: 0.5 halfway through the first pass, 2.25 in the
    // third loop.
    float NormalizedTime() const { return static_cast<float>(_current.norm); }

    // Back to the default state with default parameters.
    void ResetToDefault();
    // Looks up the animated transforms and event receivers again (after the hierarchy changed);
    // the current local values become the rest values.
    void Rebind();

    // Advances by dt seconds (the late hook calls it with the frame time).
    void Update(float dt);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    struct Playing {
        int state = -1;
        double norm = 0.0;
        bool fresh = true;
    };
    struct Binding {
        Transform* target = nullptr;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        const std::function<void(float)>* setter = nullptr;
        Vector3 restVector{};
        Quaternion restRotation{};
        Vector3 accum{};
        float weight = 0.0f;
    };
    struct MotionWeights {
        int a = -1;
        int b = -1;
        float wb = 0.0f;  // weight of b; a has 1 - wb
    };

    static constexpr std::size_t kMaxPendingEvents = 16;

    int Param(std::string_view name, AnimatorParameterType type, bool forWrite) const;
    void EnsureBound();
    void Enter(Playing& p, int state, double norm);
    MotionWeights Weights(int state) const;
    double StateLength(int state) const;
    void Advance(Playing& p, float dt);
    void CollectEvents(const Playing& p, double before, double after);
    bool Holds(const AnimatorTransition& t) const;
    void TakeTransition(const AnimatorTransition& t);
    void Accumulate(const Playing& p, float weight);
    void Apply();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _values;
    bool _bound = false;
    bool _resetOnEnable = false;
    mutable bool _warned = false;
    bool _warnedEvent = false;

    std::vector<Binding> _bindings;
    // For each state, for each of its motions, for each track of the clip: the binding index.
    std::vector<std::vector<std::vector<int>>> _trackBindings;
    std::vector<AnimationEventReceiver*> _receivers;
    // Scratch list for binding float tracks.
    std::vector<AnimationEventReceiver*> _owners;

    Playing _current;
    Playing _next;
    bool _inTransition = false;
    float _transitionElapsed = 0.0f;
    float _transitionDuration = 0.0f;

    std::array<const std::string*, kMaxPendingEvents> _pending{};
    std::size_t _pendingCount = 0;
};

}  // namespace engine
