// Runs a list of actions, routines and waits in order; the generic forms pass a context (and a
// value) along.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"
#include "game/framework/TaskShapes.h"

namespace game {

template <typename... Args>
using TaskList = std::vector<TaskItem<Args...>>;

// The stepping shared by every form; Item is the list's entry type, which the generic forms widen.
template <typename Item>
class BasicTaskRunner : public engine::IRoutine {
public:
    using List = std::vector<Item>;

    // The list is the caller's and is read in place: it has to outlive the runner.
    explicit BasicTaskRunner(const List& tasks) : QueueList(tasks) {}
    BasicTaskRunner(List&&) = delete;
    BasicTaskRunner(const BasicTaskRunner&) = delete;
    BasicTaskRunner& operator=(const BasicTaskRunner&) = delete;

    template <typename F>
    requires TaskAction<F>
    static F Call(F action) { return action; }
    template <typename F>
    requires TaskRoutineFactory<F>
    static F Await(F routineFactory) { return routineFactory; }

    virtual void Reset() {
        QueueIndex = 0;
        _currentItem = -1;
        CurrentEnumerator = nullptr;
        _ownedRoutine = engine::Routine{};
    }

    bool Step() override {
        while (QueueIndex >= 0 && static_cast<std::size_t>(QueueIndex) < QueueList.size()) {
            if (CurrentEnumerator) {
                if (StepWithNested(*CurrentEnumerator)) return true;
                CurrentEnumerator = nullptr;
                _ownedRoutine = engine::Routine{};
                ++QueueIndex;
                continue;
            }
            _currentItem = QueueIndex;
            return ExecuteItem(QueueList[static_cast<std::size_t>(QueueIndex)]);
        }
        return false;
    }

    engine::Yield Current() const override {
        const Item* item = CurrentItem();
        const engine::IRoutine* e = CurrentEnumerator;
        if (!e && item)
            if (auto* routine = item->template As<engine::IRoutine*>()) e = *routine;
        if (e) {
            engine::Yield y = e->Current();
            if (y.kind == engine::Yield::Kind::Nested && y.nested) return y.nested->Current();
            return y;
        }
        if (item)
            if (auto* wait = item->template As<engine::Yield>(); wait && wait->IsPlatformWait())
                return *wait;
        return engine::Yield::NextFrame();
    }

    // The task taken last, or null before the first step (or when the list has since shrunk).
    const Item* CurrentItem() const {
        if (_currentItem < 0 || static_cast<std::size_t>(_currentItem) >= QueueList.size())
            return nullptr;
        return &QueueList[static_cast<std::size_t>(_currentItem)];
    }

    const List& QueueList;
    int QueueIndex = 0;
    engine::IRoutine* CurrentEnumerator = nullptr;

protected:
    virtual bool ExecuteItem(const Item& item) {
        using S = TaskShapes<>;
        if (auto* routine = item.template As<engine::IRoutine*>()) {
            CurrentEnumerator = *routine;
            return true;
        }
        if (auto* factory = item.template As<S::RoutineFactory>())
            return BeginRoutine((*factory)());
        if (auto* factory = item.template As<S::StepFactory>()) return BeginRoutine((*factory)());
        if (auto* action = item.template As<S::Action>()) {
            (*action)();
            return SkipItem();
        }
        if (auto* wait = item.template As<engine::Yield>(); wait && wait->IsPlatformWait()) {
            ++QueueIndex;
            return true;
        }
        return SkipItem();
    }

    // First stepped on the next call, like a routine task.
    bool BeginRoutine(engine::Routine routine) {
        _ownedRoutine = std::move(routine);
        CurrentEnumerator = &_ownedRoutine;
        return true;
    }
    bool BeginRoutine(engine::IRoutine* routine) {
        // A factory that made nothing counts as a routine that ended at once; retrying it every
        // frame would hang.
        if (!routine) ++QueueIndex;
        CurrentEnumerator = routine;
        return true;
    }
    bool SkipItem() {
        ++QueueIndex;
        return Step();
    }

private:
    // A routine the task waits on is run to its end before the task goes on.
    static bool StepWithNested(engine::IRoutine& routine) {
        engine::Yield inner = routine.Current();
        if (inner.kind == engine::Yield::Kind::Nested && inner.nested &&
            StepWithNested(*inner.nested))
            return true;
        return routine.Step();
    }

    int _currentItem = -1;
    engine::Routine _ownedRoutine{};
};

// The one-argument form: callables taking T get Context.
template <typename T, typename Item = TaskItem<T>>
class ContextTaskRunner : public BasicTaskRunner<Item> {
    using Base = BasicTaskRunner<Item>;

public:
    using typename Base::List;

    ContextTaskRunner(T context, const List& tasks) : Base(tasks), Context(std::move(context)) {}
    ContextTaskRunner(T context, List&&) = delete;

    template <typename F>
    requires TaskAction<F> || TaskAction<F, T>
    static F Call(F action) { return action; }
    template <typename F>
    requires TaskRoutineFactory<F> || TaskRoutineFactory<F, T>
    static F Await(F routineFactory) { return routineFactory; }

    T Context;

protected:
    bool ExecuteItem(const Item& item) override {
        using S = TaskShapes<T>;
        if (auto* factory = item.template As<typename S::RoutineFactory>())
            return this->BeginRoutine((*factory)(Context));
        if (auto* factory = item.template As<typename S::StepFactory>())
            return this->BeginRoutine((*factory)(Context));
        // The base tests then skip it like any other finished item.
        if (auto* action = item.template As<typename S::Action>()) (*action)(Context);
        return Base::ExecuteItem(item);
    }
};

template <typename... Args>
class TaskRunner;

template <>
class TaskRunner<> : public BasicTaskRunner<TaskItem<>> {
public:
    using BasicTaskRunner::BasicTaskRunner;

    TaskRunner& Run() {
        Reset();
        return *this;
    }
};

template <typename T>
class TaskRunner<T> : public ContextTaskRunner<T> {
public:
    using ContextTaskRunner<T>::ContextTaskRunner;

    TaskRunner& Run() {
        this->Reset();
        return *this;
    }
};

// The two-argument form: callables taking T and U get Context and the Arg given to Run.
template <typename T, typename U>
class TaskRunner<T, U> : public ContextTaskRunner<T, TaskItem<T, U>> {
    using Base = ContextTaskRunner<T, TaskItem<T, U>>;

public:
    using typename Base::List;
    using Item = TaskItem<T, U>;

    using Base::Base;

    TaskRunner& Run(U arg) {
        this->Reset();
        Arg = std::move(arg);
        return *this;
    }

    template <typename F>
    requires TaskAction<F> || TaskAction<F, T> || TaskAction<F, T, U>
    static F Call(F action) { return action; }
    template <typename F>
    requires TaskRoutineFactory<F> || TaskRoutineFactory<F, T> || TaskRoutineFactory<F, T, U>
    static F Await(F routineFactory) { return routineFactory; }

    U Arg{};

protected:
    bool ExecuteItem(const Item& item) override {
        using S = TaskShapes<T, U>;
        if (auto* factory = item.template As<typename S::RoutineFactory>())
            return this->BeginRoutine((*factory)(this->Context, Arg));
        if (auto* factory = item.template As<typename S::StepFactory>())
            return this->BeginRoutine((*factory)(this->Context, Arg));
        if (auto* action = item.template As<typename S::Action>()) (*action)(this->Context, Arg);
        return Base::ExecuteItem(item);
    }
};

}  // namespace game
