// The shared definition behind animators: parameters, states (a clip or a 1D blend of clips) and
// transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalized time of the source state
    float duration = 0.0f;             // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    // One clip, or several blended by a float parameter (sorted by threshold).
    std::vector<BlendMotion> motions;
    int blendParameter = -1;
    float speed = 1.0f;
    int speedParameter = -1;  // multiplies speed when set
};

class AnimatorController {
public:
    // Builder for a transition's conditions and timing.
    class TransitionBuilder {
    public:
        TransitionBuilder& When(std::string_view parameter);     // trigger set, or bool true
        TransitionBuilder& WhenNot(std::string_view parameter);  // bool false
        TransitionBuilder& Greater(std::string_view parameter, float threshold);
        TransitionBuilder& Less(std::string_view parameter, float threshold);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& Duration(float seconds);
        TransitionBuilder& ToSelf(bool allowed = true);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, std::size_t i) : _c(&c), _index(i) {}
        TransitionBuilder& Add(std::string_view parameter, ConditionMode mode, float threshold);
        AnimatorController* _c;
        std::size_t _index;
    };

    int AddFloat(std::string_view name, float defaultValue = 0.0f);
    int AddBool(std::string_view name, bool defaultValue = false);
    int AddTrigger(std::string_view name);

    // States; the first one added is the default unless SetDefaultState says otherwise.
    int AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip,
                 float speed = 1.0f);
    int AddBlendState(std::string_view name, std::string_view blendParameter,
                      std::vector<BlendMotion> motions);
    void SetStateSpeedParameter(int state, std::string_view parameter);
    void SetDefaultState(int state) { _defaultState = state; }

    TransitionBuilder AddTransition(int from, int to);
    TransitionBuilder AddAnyStateTransition(int to);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int DefaultState() const { return _defaultState; }

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

private:
    int AddParameter(std::string_view name, AnimatorParameterType type, float value);

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

}  // namespace engine
