#pragma once
// The base of buttons and toggles: whether it can be used, its state and the colour
// tint of its target graphic in each state.
//
// States: Disabled when not interactable (its own flag, a CanvasGroup above with
// interactable false, or the component not active and enabled); Pressed while a
// pointer that went down on it is held over it; Highlighted while the mouse hovers it;
// Normal otherwise. The target graphic's canvasRendererColor goes to the state's colour
// × colorMultiplier over fadeDuration seconds of real time (0: at once).
//
// Pointer events come from the UISystem: a pointer that goes down on the selectable's
// object or on a graphic below it (without a selectable of its own in between) presses
// it; releasing that pointer over it again clicks it. A press that is released
// elsewhere does not click.
//
// Tap guard: a selectable whose tapGuardSeconds() is above 0 (every Button) ignores a
// pointer going down on it for that many seconds of real time after it is shown
// (its first OnEnable, or its object activated again), so a button
// that appears under a finger (a panel's next button taking the place of the one just
// pressed) is not hit by a tap meant for what was there. The UISystem asks AcceptsTaps;
// a game calling the handlers itself is not guarded. Only its object (or one above it)
// being activated restarts the guard: turning `interactable`, a canvas group's flag or
// the component itself back on does not (a greyed button coming alive was in sight all
// along). Held controls (the touch pad, joystick and buttons) have no guard.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    Selectable();
    ~Selectable() override;

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on this object, if any
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, real time

    // Its own flag, the canvas groups above, and active-and-enabled.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // Seconds of real time a button ignores pointers after it is shown.
    static constexpr double kTapGuardSeconds = 0.3;
    // This selectable's guard (see above): 0 unless a subclass has one.
    virtual double tapGuardSeconds() const { return 0.0; }
    // Seconds of its guard still to run (0 when none).
    double tapGuardLeft() const;
    // Interactable, and its guard over.
    bool AcceptsTaps() const { return IsInteractable() && tapGuardLeft() <= 0.0; }
    // targetGraphic, or the first graphic on this object.
    Graphic* tintedGraphic() const;
    bool isPressed() const { return mPressed && mPointerInside; }

    void OnEnable() override;
    void OnDisable() override;

    // From the UISystem (and Click). Down and up come in pairs per pointer; Enter/Exit
    // say whether that pointer is over it.
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerEnter() { mPointerInside = true; }
    virtual void OnPointerExit() { mPointerInside = false; }
    virtual void OnPointerClick() {}
    // Whether the mouse hovers it (the highlight); from the UISystem.
    virtual void hovered(bool value) { mHovered = value; }

    // Moves the tint toward the current state's colour by `unscaledDelta` seconds
    // (instantly when negative).
    void UpdateTransition(float unscaledDelta);

private:
    double mShownAt = 0.0;     // real seconds since start-up when it was last shown
    bool mShownOnce = false;
    bool mObjectHidden = false;  // the last OnDisable came from its object going inactive
    bool mPressed = false;
    bool mPointerInside = false;
    bool mHovered = false;
    bool mTintKnown = false;
    Color mTint = Color::White();
    Color mTintFrom = Color::White();
    Color mTintTo = Color::White();
    float mFade = 0.0f;  // seconds into the fade toward mTintTo
};

}  // namespace Engine
