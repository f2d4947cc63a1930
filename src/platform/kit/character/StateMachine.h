#pragma once
// A current and a previous state, with a callback on every change. Changing to the
// state it is already in changes nothing and calls nothing.
#include <functional>

namespace Engine {

template <class T>
class StateMachine {
public:
    T CurrentState{};
    T PreviousState{};
    // Called after every change, with the state left and the state entered.
    std::function<void(T from, T to)> onStateChange;

    void ChangeState(T s) {
        if (s == CurrentState) return;
        PreviousState = CurrentState;
        CurrentState = s;
        if (onStateChange) onStateChange(PreviousState, CurrentState);
    }
    // Back to the state before the last change (the two swap places).
    void RestorePreviousState() {
        T from = CurrentState;
        CurrentState = PreviousState;
        PreviousState = from;
        if (from != CurrentState && onStateChange) onStateChange(from, CurrentState);
    }
};

}  // namespace Engine
