/*
 * Plays a controller's states on an object and the transforms below it. Update advances the
 * playing states and queues the events they pass, tests transitions, sums weighted track samples
 * into shared bindings, writes those out in Apply and only then calls the event handlers. Binding
 * is lazy: EnsureBound runs Rebind once the component exists, and Update, Play and the parameter
 * setters call it first. Positions within a state are normalized, so 1 is one full length, and
 * they go on counting past 1. Parameters of all types share the float array _values, indexed as in
 * the controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Most loops one update may run through when firing events (a long hitch).
constexpr int kMaxEventCycles = 4;

// Empty parts are skipped, so "" gives the root itself and "Body//Sail" equals "Body/Sail". A
// missing child gives null.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* t = &root;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part has no slash. Adding 1 to npos would wrap to 0, remove nothing and keep
        // the loop going forever, so that case removes the whole rest.
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (part.empty()) continue;
        GameObject* child = t->gameObject().FindChild(part);
        if (!child) return nullptr;
        t = &child->transform();
    }
    return t;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Put the old controller's transforms back at rest before the new one binds.
    if (_bound)
        for (Binding& b : _bindings) {
            // With zero weight, Apply writes the rest pose to transforms. Float properties have no
            // stored rest value and stay as they are.
            b.accum = {};
            b.weight = 0.0f;
        }
    if (_bound) Apply();
    _controller = std::move(controller);
    _bound = false;
    _current = {};
    _next = {};
    _inTransition = false;
    // Fills _values and enters the default state at once, so parameters can be set and read even
    // before the component is created and bound.
    ResetToDefault();
}

// Returns an index valid for both Parameters() and _values, or -1 for an unknown name or a type
// that does not fit.
int Animator::Param(std::string_view name, AnimatorParameterType type, bool forWrite) const {
    const int i = _controller ? _controller->FindParameter(name) : -1;
    const bool typeOk =
        i >= 0 && (_controller->Parameters()[i].type == type ||
                   // a bool may be read or set on a trigger and the other way round
                   (type != AnimatorParameterType::Float &&
                    _controller->Parameters()[i].type != AnimatorParameterType::Float));
    if (i >= 0 && typeOk && static_cast<std::size_t>(i) < _values.size()) return i;
    if (!_warned && (forWrite || i < 0 || !typeOk)) {
        // The flag is shared by all names, so one animator logs at most one of these warnings.
        _warned = true;
        const char* object = Created() ? gameObject().Name().c_str() : "(not yet created)";
        if (i < 0)
            Log::Warning("animator on '%s' has no parameter '%.*s'", object,
                         static_cast<int>(name.size()), name.data());
        else if (!typeOk)
            Log::Warning("animator on '%s': parameter '%.*s' is not a %s", object,
                         static_cast<int>(name.size()), name.data(), TypeName(type));
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Binding comes first because Rebind may reset all parameters to their defaults, which would
    // wipe out a value written before it.
    EnsureBound();
    if (int i = Param(name, AnimatorParameterType::Bool, true); i >= 0)
        _values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Bool, false);
    return i >= 0 && _values[i] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    EnsureBound();
    if (int i = Param(name, AnimatorParameterType::Float, true); i >= 0) _values[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float, false);
    return i >= 0 ? _values[i] : 0.0f;
}
// The trigger stays set over later updates until a transition that tests it is taken, or until it
// is reset.
void Animator::SetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0) _values[i] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    EnsureBound();
    if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0) _values[i] = 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Trigger, false);
    return i >= 0 && _values[i] != 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

// Cuts off a running transition and starts the state at normalizedTime, where 0.5 is halfway and
// negative values count as 0. The pose itself changes at the next Update.
void Animator::Play(std::string_view state, float normalizedTime) {
    EnsureBound();
    const int s = _controller ? _controller->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("animator on '%s' has no state '%.*s'",
                     Created() ? gameObject().Name().c_str() : "(not yet created)",
                     static_cast<int>(state.size()), state.data());
        return;
    }
    _inTransition = false;
    Enter(_current, s, std::max(0.0f, normalizedTime));
}

std::string_view Animator::CurrentStateName() const {
    if (!_controller || _current.state < 0) return {};
    return _controller->States()[_current.state].name;
}

bool Animator::IsInState(std::string_view state) const {
    return CurrentStateName() == state;
}

// Restores parameter defaults and restarts the default state. Bindings and transforms are left
// alone; the pose follows at the next Update.
void Animator::ResetToDefault() {
    if (!_controller) return;
    const auto& params = _controller->Parameters();
    _values.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) _values[i] = params[i].defaultValue;
    _inTransition = false;
    _next = {};
    if (!_controller->States().empty())
        Enter(_current,
              std::clamp(_controller->DefaultState(), 0,
                         static_cast<int>(_controller->States().size()) - 1),
              0.0);
    else
        _current = {};
}

void Animator::EnsureBound() {
    // Binding needs the finished hierarchy: it waits until the component has been created.
    if (!_bound && _controller && Created()) Rebind();
}

// Resolves each track to an index into _bindings, stored as _trackBindings[state][motion][track],
// so that Accumulate needs no path lookups. Tracks of different clips that drive the same target
// and property share one binding, which is what lets blends and transitions mix them.
void Animator::Rebind() {
    if (!Created()) return;
    // Lists are emptied, not freed: an object that is pooled binds again each time it comes back,
    // and then finds the room it had.
    _bindings.clear();
    _receivers.clear();
    _bound = true;
    if (!_controller) {
        _trackBindings.clear();
        return;
    }

    // Events go to receivers on the animator's own object, whereas a Float track looks for its
    // property on the object its path leads to.
    gameObject().GetComponents(_receivers);
    Transform& root = transform();
    const auto& states = _controller->States();
    _trackBindings.resize(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) {
        _trackBindings[s].resize(states[s].motions.size());
        for (std::size_t m = 0; m < states[s].motions.size(); ++m) {
            auto& indices = _trackBindings[s][m];
            indices.clear();
            const AnimationClip* clip = states[s].motions[m].clip.get();
            if (!clip) continue;
            for (const AnimationTrack& track : clip->Tracks()) {
                Transform* target = FindPath(root, track.path);
                const std::function<void(float)>* setter = nullptr;
                if (target && track.property == AnimatedProperty::Float) {
                    std::vector<AnimationEventReceiver*>& owners = _owners;
                    owners.clear();
                    target->gameObject().GetComponents(owners);
                    // The first receiver that has the property wins.
                    for (auto* r : owners)
                        if ((setter = r->FindProperty(track.propertyName))) break;
                }
                if (!target || (track.property == AnimatedProperty::Float && !setter)) {
                    Log::Warning("animation '%s' on '%s': nothing to animate at '%s'%s%s",
                                 clip->Name().c_str(), gameObject().Name().c_str(),
                                 track.path.c_str(),
                                 track.property == AnimatedProperty::Float ? " property " : "",
                                 track.propertyName.c_str());
                    // The placeholder keeps the indices in step with the clip's tracks; Accumulate
                    // skips it.
                    indices.push_back(-1);
                    continue;
                }
                int found = -1;
                for (std::size_t b = 0; b < _bindings.size(); ++b)
                    if (_bindings[b].target == target && _bindings[b].property == track.property &&
                        _bindings[b].setter == setter)
                        found = static_cast<int>(b);
                if (found < 0) {
                    // The rest pose is whatever the transform holds at this moment. Apply falls
                    // back on it where the weights add up to less than 1.
                    Binding b;
                    b.target = target;
                    b.property = track.property;
                    b.setter = setter;
                    if (track.property == AnimatedProperty::LocalPosition)
                        b.restVector = target->LocalPosition();
                    if (track.property == AnimatedProperty::LocalScale)
                        b.restVector = target->LocalScale();
                    if (track.property == AnimatedProperty::LocalEulerAngles)
                        b.restRotation = target->LocalRotation();
                    _bindings.push_back(b);
                    found = static_cast<int>(_bindings.size()) - 1;
                }
                indices.push_back(found);
            }
        }
    }
    // A state entered before binding keeps its position.
    if (_current.state < 0) ResetToDefault();
}

void Animator::Enter(Playing& p, int state, double norm) {
    p.state = state;
    p.norm = norm;
    // Marks that the state has not advanced yet, so that an event exactly at the starting point
    // still fires.
    p.fresh = true;
}

// Picks at most two motions: b weighs wb and a the remainder, and a negative index means none.
// Thresholds must be in ascending order. With thresholds -1, 0 and 2, a value of 0.5 gives a = 1,
// b = 2 and wb = 0.25; values beyond either end use the end motion alone.
Animator::MotionWeights Animator::Weights(int state) const {
    const AnimatorState& s = _controller->States()[state];
    MotionWeights w;
    const int n = static_cast<int>(s.motions.size());
    if (n == 0) return w;
    if (n == 1 || s.blendParameter < 0) {
        w.a = 0;
        return w;
    }
    const float v = _values[s.blendParameter];
    if (v <= s.motions.front().threshold) {
        w.a = 0;
        return w;
    }
    if (v >= s.motions.back().threshold) {
        w.a = n - 1;
        return w;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float t0 = s.motions[i].threshold;
        const float t1 = s.motions[i + 1].threshold;
        if (v >= t0 && v <= t1) {
            w.a = i;
            w.b = i + 1;
            // Equal thresholds would divide by zero; the earlier motion then takes all the weight.
            w.wb = t1 > t0 ? (v - t0) / (t1 - t0) : 0.0f;
            break;
        }
    }
    return w;
}

// Blends the lengths like the motions, so both clips share one normalized position: 1 s and 2 s
// with wb 0.25 give 1.25 s. A missing clip counts as 1 s, which keeps the divisor in Advance above
// zero.
double Animator::StateLength(int state) const {
    const AnimatorState& s = _controller->States()[state];
    const MotionWeights w = Weights(state);
    auto len = [&](int m) {
        return m >= 0 && s.motions[m].clip ? static_cast<double>(s.motions[m].clip->Length()) : 1.0;
    };
    if (w.a < 0) return 1.0;
    if (w.b < 0) return len(w.a);
    return len(w.a) * (1.0 - w.wb) + len(w.b) * w.wb;
}

void Animator::Advance(Playing& p, float dt) {
    const AnimatorState& s = _controller->States()[p.state];
    float speed = Speed * s.speed;
    if (s.speedParameter >= 0) speed *= _values[s.speedParameter];
    // The state machine only runs forward.
    speed = std::max(0.0f, speed);
    const double before = p.norm;
    // Converts seconds to lengths: 0.1 s at speed 2 in a 0.5 s clip adds 0.4.
    p.norm += static_cast<double>(dt) * speed / StateLength(p.state);
    // Must run before fresh is cleared, since CollectEvents reads it.
    CollectEvents(p, before, p.norm);
    p.fresh = false;
}

// Queues the events after `before` and up to `after`, so consecutive updates neither miss nor
// repeat one. A loop going from 1.9 to 2.1 scans cycles 1 and 2: an event at 0.95 of the clip
// counts as 1.95 and one at its start as 2.0, and both fire in that order.
void Animator::CollectEvents(const Playing& p, double before, double after) {
    const AnimatorState& s = _controller->States()[p.state];
    const MotionWeights w = Weights(p.state);
    if (w.a < 0) return;
    // A blend raises the events of its strongest clip.
    const int m = (w.b >= 0 && w.wb > 0.5f) ? w.b : w.a;
    const AnimationClip* clip = s.motions[m].clip.get();
    if (!clip || clip->Events().empty()) return;
    const double length = clip->Length();
    const int lastCycle = clip->Loop() ? static_cast<int>(std::floor(after)) : 0;
    // After a long step only the latest cycles are scanned: from 0 to 10.5 it starts at cycle 6.
    const int firstCycle =
        clip->Loop() ? std::max(static_cast<int>(std::floor(before)), lastCycle - kMaxEventCycles)
                     : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimationEvent& e : clip->Events()) {
            const double at = cycle + e.time / length;
            const bool passed = p.fresh && cycle == firstCycle ? at >= before : at > before;
            if (!passed || at > after) continue;
            if (_pendingCount == kMaxPendingEvents) {
                Log::Warning("animator on '%s': too many events in one update; '%s' dropped",
                             gameObject().Name().c_str(), e.function.c_str());
                continue;
            }
            // Stores a pointer into the clip instead of copying the string. It stays valid because
            // Update holds the controller until the handlers have run.
            _pending[_pendingCount++] = &e.function;
        }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // A transition without conditions waits for the end of its source.
    if (t.hasExitTime || t.conditions.empty()) {
        const float exitTime = t.hasExitTime ? t.exitTime : 1.0f;
        // The position is not wrapped, so on a loop an exit time of 2 means two full passes, and
        // once reached it stays reached until the state is entered again.
        if (_current.norm < exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const float v = _values[c.parameter];
        switch (c.mode) {
            case ConditionMode::If:
                if (v == 0.0f) return false;
                break;
            case ConditionMode::IfNot:
                if (v != 0.0f) return false;
                break;
            case ConditionMode::Greater:
                // A value equal to the threshold satisfies neither Greater nor Less, and in this
                // negated form NaN fails as well.
                if (!(v > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::TakeTransition(const AnimatorTransition& t) {
    const auto& params = _controller->Parameters();
    // Only the triggers this transition tests are used up; others stay set for later transitions.
    for (const AnimatorCondition& c : t.conditions)
        if (params[c.parameter].type == AnimatorParameterType::Trigger) _values[c.parameter] = 0.0f;
    // With a duration, the source stays in _current and keeps playing while _next fades in.
    // Without one, the new state replaces it at once.
    if (t.duration > 0.0f) {
        _inTransition = true;
        _transitionElapsed = 0.0f;
        _transitionDuration = t.duration;
        Enter(_next, t.to, 0.0);
    } else {
        Enter(_current, t.to, 0.0);
    }
}

void Animator::Accumulate(const Playing& p, float weight) {
    if (weight <= 0.0f) return;
    const AnimatorState& s = _controller->States()[p.state];
    const MotionWeights w = Weights(p.state);
    auto add = [&](int m, float mw) {
        // A motion without a clip adds no weight, so the rest pose shows through in its share.
        if (m < 0 || mw <= 0.0f || !s.motions[m].clip) return;
        const AnimationClip& clip = *s.motions[m].clip;
        double n = p.norm;
        // A loop wraps, so 2.3 samples at 0.3; any other clip holds its end.
        n = clip.Loop() ? n - std::floor(n) : std::min(n, 1.0);
        const float time = static_cast<float>(n * clip.Length());
        const auto& tracks = clip.Tracks();
        const auto& indices = _trackBindings[p.state][m];
        for (std::size_t i = 0; i < tracks.size() && i < indices.size(); ++i) {
            if (indices[i] < 0) continue;
            Binding& b = _bindings[indices[i]];
            // The state's weight multiplies the motion's: a transition at 0.25 into a motion
            // weighing 0.4 adds 0.1.
            b.accum += tracks[i].Sample(time) * (weight * mw);
            b.weight += weight * mw;
        }
    };
    add(w.a, w.b >= 0 ? 1.0f - w.wb : 1.0f);
    add(w.b, w.wb);
}

void Animator::Apply() {
    for (Binding& b : _bindings) {
        const float w = std::min(b.weight, 1.0f);
        switch (b.property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale: {
                // Dividing by the weight gives the average sample, and the rest pose fills what is
                // missing up to 1. With weight 0.25, a sample of 8 and a rest value of 4, this
                // gives 8 * 0.25 + 4 * 0.75 = 5.
                const Vector3 v = b.weight > 0.0f
                                      ? b.accum / b.weight * w + b.restVector * (1.0f - w)
                                      : b.restVector;
                if (b.property == AnimatedProperty::LocalPosition)
                    b.target->SetLocalPosition(v);
                else
                    b.target->SetLocalScale(v);
                break;
            }
            case AnimatedProperty::LocalEulerAngles: {
                Quaternion q = b.restRotation;
                if (b.weight > 0.0f) {
                    // The summed Euler angles are averaged first; the slerp then moves the result
                    // toward rest if the weight is below 1.
                    q = Quaternion::Euler(b.accum / b.weight);
                    if (w < 1.0f) q = Quaternion::Slerp(b.restRotation, q, w);
                }
                b.target->SetLocalRotation(q);
                break;
            }
            case AnimatedProperty::Float:
                // A property that no track drives in this update is left untouched.
                if (b.weight > 0.0f && b.setter) (*b.setter)(b.accum.x / b.weight);
                break;
        }
        // The sums must start from zero at the next Accumulate.
        b.accum = {};
        b.weight = 0.0f;
    }
}

void Animator::Update(float dt) {
    EnsureBound();
    if (!_bound || !_controller || _current.state < 0) return;
    // Handlers run below may replace the controller; keep this one alive until the update ends.
    std::shared_ptr<const AnimatorController> controller = _controller;
    _pendingCount = 0;
    dt = std::max(0.0f, dt);

    Advance(_current, dt);
    if (_inTransition) {
        Advance(_next, dt);
        _transitionElapsed += dt;
        if (_transitionElapsed >= _transitionDuration) {
            // The new state keeps the progress it made during the blend. Transitions are not
            // tested while one is running, so the next test comes in the following update.
            _current = _next;
            _inTransition = false;
        }
    } else {
        const auto& transitions = controller->Transitions();
        const AnimatorTransition* taken = nullptr;
        // Transitions from any state come before the current state's own, and in both groups the
        // first that holds wins. Skipping the current state as a target keeps a lasting condition
        // from restarting it on every update.
        for (const auto& t : transitions)
            if (t.from == AnimatorTransition::AnyState &&
                (t.to != _current.state || t.canTransitionToSelf) && Holds(t)) {
                taken = &t;
                break;
            }
        if (!taken)
            for (const auto& t : transitions)
                if (t.from == _current.state && Holds(t)) {
                    taken = &t;
                    break;
                }
        if (taken) TakeTransition(*taken);
    }

    if (_inTransition) {
        const float f = _transitionDuration > 0.0f
                            ? std::min(1.0f, _transitionElapsed / _transitionDuration)
                            : 1.0f;
        // In the update that starts a timed transition f is 0, so the pose is still entirely the
        // source's.
        Accumulate(_current, 1.0f - f);
        Accumulate(_next, f);
    } else {
        Accumulate(_current, 1.0f);
    }
    Apply();

    // Handlers run after Apply and thus see this update's pose; a state they start with Play shows
    // from the next update.
    const std::size_t count = _pendingCount;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = *_pending[i];
        bool handled = false;
        // Every receiver gets the event. The call stands left of || so that an earlier success
        // does not skip it.
        for (AnimationEventReceiver* r : _receivers)
            handled = r->InvokeAnimationEvent(name) || handled;
        if (!handled && !_warnedEvent) {
            _warnedEvent = true;
            Log::Warning("animation event '%s' on '%s' has no receiver", name.c_str(),
                         gameObject().Name().c_str());
        }
    }
    _pendingCount = 0;
}

// The reset waits until the object returns, so parameters set while the whole object was off are
// overwritten with defaults here.
void Animator::OnEnabled() {
    if (_resetOnEnable) {
        _resetOnEnable = false;
        ResetToDefault();
    }
}

void Animator::OnDisabled() {
    // A copy parked in a pool before it ever played (the hierarchy is whole by then) binds now, so
    // its first use, long after, makes no lists.
    EnsureBound();
    // Only switching the whole object off forgets the state; disabling the component pauses it.
    if (!gameObject().ActiveInHierarchy()) _resetOnEnable = true;
}

void Animator::OnLateUpdate() {
    Update(Mode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
