#pragma once
// A selectable that runs its onClick listeners when clicked: a pointer pressed on it
// and released over it, while it is interactable (see Selectable.h). Listeners run in
// order; one may add or remove listeners (the list is copied for the call). For its
// first kTapGuardSeconds after it is shown it ignores pointers (Selectable.h).
#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;

    // Adds a listener (as onClick.push_back).
    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    double tapGuardSeconds() const override { return kTapGuardSeconds; }
    // Runs the listeners when the button is interactable; what a click does.
    void OnPointerClick() override;
    // Clicks every listener whatever the state (a game calling the handler itself).
    void InvokeOnClick();
};

}  // namespace Engine
