// What a task list item can be (a routine, a routine factory, an action, a wait) and the Call/Await
// wrappers.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"

namespace game {

// Identity wrappers: a task list reads as what it does, {Call(Open), Await(FadeIn), Wait::One}.
template <typename F>
constexpr std::decay_t<F> Call(F&& action) {
    return std::forward<F>(action);
}
template <typename F>
constexpr std::decay_t<F> Await(F&& routineFactory) {
    return std::forward<F>(routineFactory);
}

// The callables a task may hold, for the arguments a runner passes (none, its context, context and
// value).
template <typename... Args>
struct TaskShapes {
    using Action = std::function<void(Args&...)>;
    // The runner owns the coroutine while it runs.
    using RoutineFactory = std::function<engine::Routine(Args&...)>;
    // The step object stays its maker's.
    using StepFactory = std::function<engine::IRoutine*(Args&...)>;
};

template <typename F, typename... Args>
concept TaskAction =
    std::invocable<F&, Args&...> && std::is_void_v<std::invoke_result_t<F&, Args&...>>;

template <typename F, typename... Args>
concept TaskRoutineFactory = std::invocable<F&, Args&...> &&
    (std::same_as<std::invoke_result_t<F&, Args&...>, engine::Routine> ||
     std::convertible_to<std::invoke_result_t<F&, Args&...>, engine::IRoutine*>);

template <typename F, typename... Args>
concept TaskCallable = TaskAction<F, Args...> || TaskRoutineFactory<F, Args...>;

namespace detail {

template <typename... Args>
struct TaskForms;

template <>
struct TaskForms<> {
    using S0 = TaskShapes<>;
    using Value = std::variant<std::monostate, engine::IRoutine*, engine::Yield, S0::Action,
                               S0::RoutineFactory, S0::StepFactory>;
    template <typename F>
    static constexpr bool Accepts = TaskCallable<F>;
};

template <typename T>
struct TaskForms<T> {
    using S0 = TaskShapes<>;
    using S1 = TaskShapes<T>;
    using Value =
        std::variant<std::monostate, engine::IRoutine*, engine::Yield, typename S0::Action,
                     typename S0::RoutineFactory, typename S0::StepFactory, typename S1::Action,
                     typename S1::RoutineFactory, typename S1::StepFactory>;
    template <typename F>
    static constexpr bool Accepts = TaskCallable<F> || TaskCallable<F, T>;
};

template <typename T, typename U>
struct TaskForms<T, U> {
    using S0 = TaskShapes<>;
    using S1 = TaskShapes<T>;
    using S2 = TaskShapes<T, U>;
    using Value =
        std::variant<std::monostate, engine::IRoutine*, engine::Yield, typename S0::Action,
                     typename S0::RoutineFactory, typename S0::StepFactory, typename S1::Action,
                     typename S1::RoutineFactory, typename S1::StepFactory, typename S2::Action,
                     typename S2::RoutineFactory, typename S2::StepFactory>;
    template <typename F>
    static constexpr bool Accepts = TaskCallable<F> || TaskCallable<F, T> || TaskCallable<F, T, U>;
};

}  // namespace detail

// One entry of a task list. Args are the values the runner hands to callables (none, T, or T and
// U); a callable is filed under the fewest arguments it accepts and under what it returns.
template <typename... Args>
class TaskItem {
    static_assert(sizeof...(Args) <= 2, "tasks take at most a context and a value");

public:
    using Value = typename detail::TaskForms<Args...>::Value;

    // Anything else, null included, is skipped by the runner.
    TaskItem() = default;
    TaskItem(std::nullptr_t) {}
    TaskItem(engine::IRoutine& routine) : _value(std::in_place_type<engine::IRoutine*>, &routine) {}
    TaskItem(engine::IRoutine* routine) {
        if (routine) _value.template emplace<engine::IRoutine*>(routine);
    }
    TaskItem(const engine::Yield& wait) {
        if (wait.kind == engine::Yield::Kind::Nested) {
            if (wait.nested) _value.template emplace<engine::IRoutine*>(wait.nested);
        } else {
            _value.template emplace<engine::Yield>(wait);
        }
    }
    template <typename F>
    requires(!std::is_convertible_v<F, engine::IRoutine*> &&
             detail::TaskForms<Args...>::template Accepts<F>) TaskItem(F callable)
        : _value(Make(std::move(callable))) {}

    template <typename Alternative>
    const Alternative* As() const {
        return std::get_if<Alternative>(&_value);
    }
    const Value& value() const { return _value; }

private:
    template <typename... A, typename F>
    static Value Wrap(TaskShapes<A...>, F&& f) {
        using S = TaskShapes<A...>;
        if constexpr (TaskAction<F, A...>)
            return Value(std::in_place_type<typename S::Action>, std::forward<F>(f));
        else if constexpr (std::same_as<std::invoke_result_t<F&, A&...>, engine::Routine>)
            return Value(std::in_place_type<typename S::RoutineFactory>, std::forward<F>(f));
        else
            return Value(std::in_place_type<typename S::StepFactory>, std::forward<F>(f));
    }

    template <typename F>
    static Value Make(F&& f) {
        if constexpr (TaskCallable<F>) {
            return Wrap(TaskShapes<>{}, std::forward<F>(f));
        } else if constexpr (sizeof...(Args) >= 1) {
            return MakeWithContext(std::forward<F>(f), std::type_identity<Args>{}...);
        } else {
            return Value{};
        }
    }

    template <typename F, typename T>
    static Value MakeWithContext(F&& f, std::type_identity<T>) {
        return Wrap(TaskShapes<T>{}, std::forward<F>(f));
    }
    template <typename F, typename T, typename U>
    static Value MakeWithContext(F&& f, std::type_identity<T>, std::type_identity<U>) {
        if constexpr (TaskCallable<F, T>)
            return Wrap(TaskShapes<T>{}, std::forward<F>(f));
        else
            return Wrap(TaskShapes<T, U>{}, std::forward<F>(f));
    }

    Value _value{};
};

}  // namespace game
