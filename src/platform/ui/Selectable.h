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
