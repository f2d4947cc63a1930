/*
 * The Show methods write the values they are given straight into labels and plates, and keep no
 * copy of them. The key flights convert between world points and canvas positions, so an icon can
 * start at a key in the level and a key can start under its icon. Awake has to store the icons'
 * resting places before the first FlyKeyIn, because that call moves the icon away from its place.
 */
#include "level/StickmanHUD.h"

#include "core/TimeHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Utilities::Common::TimeHelper;

namespace {

// Key icons sit relative to the top centre of the HUD rectangle.
constexpr Vector2 kHudOrigin{0.5f, 1.0f};

// A tween of one axis of a UI element's anchored position.
Tween AnchoredTween(RectTransform* rect, bool xAxis, float end, float seconds) {
    // Each tween reads the whole position and writes back just its own axis. That lets an x and a
    // y tween run on the same element together, each with its own ease, without undoing one
    // another.
    return Tweens::To<float>(
        rect, [rect, xAxis] { return xAxis ? rect->anchoredPosition().x : rect->anchoredPosition().y; },
        [rect, xAxis](float v) {
            Vector2 p = rect->anchoredPosition();
            (xAxis ? p.x : p.y) = v;
            rect->anchoredPosition(p);
        },
        end, seconds);
}

}  // namespace

void StickmanHUD::Awake() {
    // Bounded by both keyPos, which holds two places, and the list, which may be shorter; entries
    // past the second are ignored.
    for (size_t i = 0; i < 2 && i < imgKeys.size(); ++i)
        if (RectTransform* key = imgKeys[i].Get()) keyPos[i] = key->anchoredPosition();
}

void StickmanHUD::ShowLevelName(const std::string& name) {
    if (Text* label = txtLevelName.Get()) label->text = name;
}

void StickmanHUD::ShowLives(int lives) {
    if (Text* label = txtLiveCount.Get()) label->text = std::to_string(lives);
}

void StickmanHUD::ShowMagnetTime(float seconds) {
    if (Text* label = txtMagnetTime.Get()) label->text = TimeHelper::FormatMMss(seconds, true);
}

void StickmanHUD::ShowCoins(int coins) {
    if (Text* label = txtCoinCount.Get()) label->text = std::to_string(coins);
}

void StickmanHUD::ShowWinBanner(int coins) {
    GameObject* banner = objWinBanner.Get();
    if (!banner) return;
    if (Text* label = txtWinCoins.Get()) label->text = "+" + std::to_string(coins);
    banner->SetActive(true);
    // The scale is set after activation and before the tween, so each showing pops from 0.6 to 1,
    // going slightly past it on the way.
    banner->transform().localScale({0.6f, 0.6f, 1.0f});
    TransformTweens::Scale(banner->transform(), 1.0f, kBannerPopSeconds)
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
}

bool StickmanHUD::winBannerShown() const {
    const GameObject* banner = objWinBanner.Get();
    return banner && banner->activeSelf();
}

void StickmanHUD::ShowMagnet(bool shown) {
    if (GameObject* plate = objMagnet.Get()) plate->SetActive(shown);
}

void StickmanHUD::ShowHeader(bool on) {
    // The labels sit on plates, so it is the label's parent that is switched; a label without a
    // parent is left as it is.
    for (const Ref<Text>& label : {txtLevelName, txtLiveCount})
        if (Text* t = label.Get(); t && t->transform().parent()) t->transform().parent()->gameObject()->SetActive(on);
    ShowMagnet(on);
}

bool StickmanHUD::HasKeyIcon(int index) const {
    // The upper limit of 2 also guards keyPos, which the flights index with the same number.
    return index >= 0 && index < 2 && index < static_cast<int>(imgKeys.size());
}

void StickmanHUD::FlyKeyIn(int index, Vector3 worldPos) {
    if (!HasKeyIcon(index)) return;
    RectTransform* icon = imgKeys[static_cast<size_t>(index)].Get();
    if (!icon) return;
    const Camera* cam = Camera::main();
    const RectTransform* rect = GetComponent<RectTransform>();
    // Without a camera or a rectangle the icon starts from wherever it is and still flies to its
    // place.
    if (cam && rect) icon->anchoredPosition(CanvasUtility::WorldToCanvas(*cam, worldPos, *rect, kHudOrigin));
    icon->gameObject()->SetActive(true);
    // Both axes are stopped before new ones start, since the old pair may belong to the other icon
    // or still be pulling this one.
    for (Tween& t : keyTween) t.Kill();
    const Vector2 rest = keyPos[index];
    keyTween[0] = AnchoredTween(icon, true, rest.x, kKeyFlightSeconds).SetEase(Ease::OutBack);
    keyTween[1] = AnchoredTween(icon, false, rest.y, kKeyFlightSeconds).SetEase(Ease::OutQuad);
}

void StickmanHUD::FlyKeyOut(int index, GameObject* key, Vector3 pos) {
    if (!HasKeyIcon(index)) return;
    RectTransform* icon = imgKeys[static_cast<size_t>(index)].Get();
    if (icon) icon->gameObject()->SetActive(false);
    if (!key) return;
    const Camera* cam = Camera::main();
    const RectTransform* rect = GetComponent<RectTransform>();
    if (icon && cam && rect) {
        // The hidden icon still has its anchored position, so the key can appear where the icon
        // was seen. If the icon, camera or rectangle is missing, the key flies from its present
        // place.
        Vector3 from = CanvasUtility::CanvasToWorld(*cam, icon->anchoredPosition(), *rect, kHudOrigin, 0.0f);
        key->transform().position({from.x, from.y, 0.0f});
    }
    // The two axes use different eases, so the key follows a curve: x overshoots and returns while
    // y slows into its end. The z of `pos` is not used.
    TransformTweens::MoveX(key->transform(), pos.x, kKeyFlightSeconds).SetEase(Ease::OutBack);
    TransformTweens::MoveY(key->transform(), pos.y, kKeyFlightSeconds).SetEase(Ease::OutQuart);
}

// keyPos and keyTween are not listed: they are filled while the level runs.
STICKDUO_COMPONENT(StickmanHUD) {
    type.Field(FIELD(imgKeys))
        .Field(FIELD(txtLevelName))
        .Field(FIELD(txtLiveCount))
        .Field(FIELD(txtMagnetTime))
        .Field(FIELD(objMagnet))
        .Field(FIELD(txtCoinCount))
        .Field(FIELD(objWinBanner))
        .Field(FIELD(txtWinCoins));
}
