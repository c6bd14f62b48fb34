/*
 * Builds the definition that animators share by appending parameters, states and transitions to
 * three lists and handing out their indices. Nothing here removes or reorders entries, so an index
 * stays valid once returned. Names are turned into indices while building, so a parameter must be
 * added before the blend state, speed setting or condition that names it, and states before the
 * transitions that join them. Mistakes in that wiring throw. Transitions are added bare and then
 * completed in place through the returned builder.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type,
                                     float value) {
    // Checked before the push, so a rejected duplicate leaves the list as it was. Names are unique
    // across all types: a bool cannot share a name with a float.
    if (FindParameter(name) >= 0)
        throw std::invalid_argument("animator parameter '" + std::string(name) +
                                    "' is defined twice");
    _parameters.push_back({std::string(name), type, value});
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    return AddParameter(name, AnimatorParameterType::Float, defaultValue);
}
int AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    return AddParameter(name, AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
int AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter(name, AnimatorParameterType::Trigger, 0.0f);
}

// State names are not checked for repeats; FindState returns the first match. A null clip gives a
// state with an empty motion list rather than one holding a null entry.
int AnimatorController::AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    AnimatorState s;
    s.name = std::string(name);
    if (clip) s.motions.push_back({std::move(clip), 0.0f});
    s.speed = speed;
    _states.push_back(std::move(s));
    return static_cast<int>(_states.size()) - 1;
}

int AnimatorController::AddBlendState(std::string_view name, std::string_view blendParameter,
                                      std::vector<BlendMotion> motions) {
    const int p = FindParameter(blendParameter);
    // The test for -1 must come first, since it keeps a failed lookup from indexing the list.
    if (p < 0 || _parameters[p].type != AnimatorParameterType::Float)
        throw std::invalid_argument("blend state '" + std::string(name) +
                                    "' needs a float parameter, not '" +
                                    std::string(blendParameter) + "'");
    // States keep their motions in rising threshold order, so callers may pass them in any order:
    // 4, 0, 2 is stored as 0, 2, 4. Motions with equal thresholds may end up in either order.
    std::sort(motions.begin(), motions.end(),
              [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
    AnimatorState s;
    s.name = std::string(name);
    s.motions = std::move(motions);
    s.blendParameter = p;
    _states.push_back(std::move(s));
    return static_cast<int>(_states.size()) - 1;
}

void AnimatorController::SetStateSpeedParameter(int state, std::string_view parameter) {
    const int p = FindParameter(parameter);
    if (p < 0 || _parameters[p].type != AnimatorParameterType::Float)
        throw std::invalid_argument("state speed needs a float parameter, not '" +
                                    std::string(parameter) + "'");
    // at() throws std::out_of_range for an unknown state; a negative one becomes a huge unsigned
    // index and is caught the same way.
    _states.at(static_cast<std::size_t>(state)).speedParameter = p;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(int from, int to) {
    if (from < 0 || from >= static_cast<int>(_states.size()) || to < 0 ||
        to >= static_cast<int>(_states.size()))
        throw std::out_of_range("animator transition between unknown states");
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    _transitions.push_back(std::move(t));
    // The builder keeps an index, not a reference, because a later push_back may move the
    // transitions in memory. It also points to this controller, which must outlive it and stay at
    // the same address.
    return TransitionBuilder(*this, _transitions.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(int to) {
    if (to < 0 || to >= static_cast<int>(_states.size()))
        throw std::out_of_range("animator transition to an unknown state");
    AnimatorTransition t;
    // AnyState is -1, so it can never be mistaken for the index of a real source state.
    t.from = AnimatorTransition::AnyState;
    t.to = to;
    _transitions.push_back(std::move(t));
    return TransitionBuilder(*this, _transitions.size() - 1);
}

// A linear search with exact, case-sensitive comparison; -1 means not found, which the adding
// methods rely on.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Add(
    std::string_view parameter, ConditionMode mode, float threshold) {
    const int p = _c->FindParameter(parameter);
    if (p < 0)
        throw std::invalid_argument("animator transition names unknown parameter '" +
                                    std::string(parameter) + "'");
    const AnimatorParameterType type = _c->_parameters[p].type;
    const bool numeric = mode == ConditionMode::Greater || mode == ConditionMode::Less;
    // Greater and Less fit floats only, If fits bools and triggers, IfNot fits bools only. When on
    // a float fails because numeric is false while the type test is true; WhenNot on a trigger
    // passes that comparison and needs the second test to stop it.
    if (numeric != (type == AnimatorParameterType::Float) ||
        (mode == ConditionMode::IfNot && type == AnimatorParameterType::Trigger))
        throw std::invalid_argument("animator condition does not fit parameter '" +
                                    std::string(parameter) + "'");
    // Each call appends, so chained conditions add up instead of replacing one another.
    _c->_transitions[_index].conditions.push_back({p, mode, threshold});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(
    std::string_view parameter) {
    return Add(parameter, ConditionMode::If, 0.0f);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenNot(
    std::string_view parameter) {
    return Add(parameter, ConditionMode::IfNot, 0.0f);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Greater(
    std::string_view parameter, float threshold) {
    return Add(parameter, ConditionMode::Greater, threshold);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Less(
    std::string_view parameter, float threshold) {
    return Add(parameter, ConditionMode::Less, threshold);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(
    float normalizedTime) {
    auto& t = _c->_transitions[_index];
    t.hasExitTime = true;
    // Negative times become 0, and so does NaN, because std::max returns its first argument when
    // the comparison is false. Values above 1 are kept: 2.5 means halfway through the third pass.
    // A second call overwrites the first.
    t.exitTime = std::max(0.0f, normalizedTime);
    return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Duration(
    float seconds) {
    // Clamped in the same way, so a stored duration is never negative.
    _c->_transitions[_index].duration = std::max(0.0f, seconds);
    return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ToSelf(bool allowed) {
    _c->_transitions[_index].canTransitionToSelf = allowed;
    return *this;
}

}  // namespace engine
