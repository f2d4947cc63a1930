#pragma once
// The game's button: the engine's Button plus a press effect (the button and its
// related objects shrink to 95 % of their rest scale about a chosen pivot while a
// pointer holds it), a click sound on press, a disabled look (the greyscale image or a
// sprite swap) and press and release callbacks.
//
// Disabled (SetEnable(false), mActive false) it ignores clicks, release callbacks, the
// hover highlight and the click sound. With an inactive-state action set, the component
// stays enabled so presses still reach it: a press then runs that action (which may
// enable the button again, and then the press goes on as for an enabled one). Without
// one, the component itself is disabled and presses pass through to what lies below.
//
// Every pointer the UI system delivers is a primary one (a finger or the left mouse
// button), so any click of an enabled button counts.
//
// Data fields are read when the button starts and on each press; change them before
// the object joins the frame, or call SetEnable / SetPivot after changing them.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/WorldHook.h"
#include "platform/ui/Button.h"

namespace Engine {
class RectTransform;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {

class JustButton : public Engine::Button {
public:
    // The point of the rectangle (fractions of its size from the bottom-left corner)
    // that stays put while the press effect scales it.
    enum class PivotForScale { Bot = 0, Top = 1, TopLeft = 2, BotLeft = 3, TopRight = 4, BotRight = 5, Center = 6 };
    // How `img` is drawn: in its own colours, or in grey (the engine's greyscale look of
    // an image, see UIImage::greyscale).
    enum class ImageMaterial { Default, Greyscale };

    // The disabled look is the grey image (or the sprite swap), the same whether the
    // component stays enabled for an inactive-state action or not; so the engine's tint
    // of a disabled selectable is none (opaque white) unless data sets disabledColor.
    JustButton();

    // Level data.
    PivotForScale mPivotForFX = PivotForScale::Center;
    bool mEnabledFX = true;                                      // the press effect is on
    Engine::Ref<Engine::UIImage> mImg;                           // empty: the target graphic, when it is an image
    std::vector<Engine::Ref<Engine::RectTransform>> mRelatedObjects;  // shrink and re-pivot with the button
    Engine::Vector3 mInitialScale = Engine::Vector3::One();     // rest scale of the button and related objects
    bool mPlaySound = true;                                      // a press of an enabled button plays the click
    bool mImgSwapEnabled = false;                                // disabled look by sprite swap instead of grey
    std::string mImgActive;                                      // sprite names of the enabled and disabled look
    std::string mImgInactive;

    // Called on press and release of an enabled button.
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;

    // Plays the button click. Every button goes through it; override it for a world to
    // route the sound elsewhere (tests count presses with it). Default: the kit's sound
    // manager's PlayButtonClick (made on first use; silent while sound effects are off).
    static Engine::WorldHook<void()> playClickSound;
    // True while the listeners of a click run whose press played the click: a screen that
    // such a click opens is already heard and plays no opening sound of its own (one sound
    // per press). False for a click without a sounded press (a game calling the handler).
    static bool InSoundedClick() { return sSoundedClickDepth > 0; }

    // The pivot fractions of a PivotForScale value ((0.5, 0) for Bot ...).
    static Engine::Vector2 PivotOf(PivotForScale pivot);
    // The greyscale material, shared by every button.
    static ImageMaterial GetGreyMat() { return ImageMaterial::Greyscale; }
    // Moves `rect`'s pivot to `pivot` and its position by as much, so the rectangle stays
    // where it was and later scaling turns about the new pivot (its local scale and
    // rotation are taken into account). Nothing for a null rect.
    static void SetPivot(Engine::RectTransform* rect, Engine::Vector2 pivot);

    // mImg, or else the target graphic when it is an image (kept once found); may be null.
    Engine::UIImage* img();
    // The material of img (Default without an image); setting it without an image does nothing.
    ImageMaterial imgMaterial();
    void imgMaterial(ImageMaterial material);
    // The target graphic's rectangle (this object's when there is no graphic); may be null.
    Engine::RectTransform* rectTransform() const;
    const std::vector<Engine::Ref<Engine::RectTransform>>& relatedObjects() const { return mRelatedObjects; }

    // Enables or disables the button: see the header comment. Disabling without sprite
    // swap puts the button and its related objects back at rest scale and greys img;
    // with sprite swap img shows mImgInactive. Enabling undoes it (mImgActive, or img's
    // default material).
    virtual void SetEnable(bool pValue);
    // What a press does while the button is disabled; the component stays enabled while
    // an action is set or the button is enabled. An empty function clears it.
    void SetInactiveStateAction(std::function<void()> pAction);
    // The component is enabled and the button is not disabled.
    bool Enabled() const { return enabled() && mActive; }
    // Whether SetEnable last enabled it (true at first).
    bool active() const { return mActive; }
    // The pivot last applied by the press effect.
    PivotForScale prePivot() const { return mPrePivot; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void hovered(bool value) override;

private:
    // rectTransform() and each live related object.
    template <typename F>
    void ForEachScaled(F f);
    void RestoreScale();
    void ApplyPivot();

    PivotForScale mPrePivot = PivotForScale::Center;
    std::function<void()> mInactionStateAction;
    bool mActive = true;
    bool mPressSounded = false;  // this press played the click; cleared by the click or the next press
    static int sSoundedClickDepth;  // clicks of sounded presses running now (one main thread)
};

}  // namespace Utilities::Components
