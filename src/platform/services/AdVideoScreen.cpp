#include "platform/services/AdVideoScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/LocalServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiNode.h"

namespace Engine {
namespace {

// Canvas units at the 1080 x 1920 reference: the bars above and below the advertisement.
constexpr float kTopBar = 220.0f;
constexpr float kBottomBar = 200.0f;

// Seconds the gradient takes to slide by one of its two identical halves.
constexpr double kGradientPeriod = 4.0;
// Where the title and the call to action rest (canvas units from the top and the bottom
// of the advertisement).
constexpr float kTitleY = -190.0f;
constexpr float kCallToActionY = 230.0f;
// Seconds a tap's feedback (the call to action pressed in) lasts.
constexpr double kClickFeedback = 0.3;

struct VectorSprite {
    const char* name;
    const char* json;
};

// 100 pixels a unit: at the reference resolution they draw 1:1.
const VectorSprite kSprites[] = {
    // Two identical colour cycles side by side, so sliding by half of it loops seamlessly.
    {"advideo/gradient", R"({"size": [240, 4], "shapes": [{"type": "rect", "rect": [0, 0, 240, 4],
        "fill": {"type": "linear", "from": [0, 0], "to": [240, 0], "stops": [
            [0, "#7B5CF0"], [0.1667, "#F25FA8"], [0.3333, "#FFB36B"], [0.5, "#7B5CF0"],
            [0.6667, "#F25FA8"], [0.8333, "#FFB36B"], [1, "#7B5CF0"]]}}]})"},
    {"advideo/shade", R"({"size": [4, 64], "shapes": [{"type": "rect", "rect": [0, 0, 4, 64],
        "fill": {"type": "linear", "from": [0, 0], "to": [0, 64], "stops": [[0, "#00000000"], [1, "#00000070"]]}}]})"},
    {"advideo/bubble", R"({"size": [128, 128], "shapes": [
        {"type": "circle", "center": [64, 64], "radius": 60, "stroke": "#FFFFFFB0", "strokeWidth": 4,
         "fill": {"type": "radial", "center": [50, 46], "radius": 80, "stops": [[0, "#FFFFFF70"], [0.6, "#FFFFFF24"], [1, "#FFFFFF10"]]}},
        {"type": "ellipse", "center": [44, 38], "radii": [16, 10], "fill": "#FFFFFFC8"}]})"},
    {"advideo/mascot", R"({"size": [360, 360], "shapes": [
        {"type": "circle", "center": [180, 184], "radius": 168, "stroke": "#1C6FA8", "strokeWidth": 8,
         "fill": {"type": "radial", "center": [140, 120], "radius": 260, "stops": [[0, "#B4F0FF"], [0.55, "#5CC8F7"], [1, "#2E9BE0"]]}},
        {"type": "ellipse", "center": [118, 98], "radii": [46, 28], "fill": "#FFFFFFB8"},
        {"type": "ellipse", "center": [104, 226], "radii": [26, 15], "fill": "#FF8FB090"},
        {"type": "ellipse", "center": [256, 226], "radii": [26, 15], "fill": "#FF8FB090"},
        {"type": "circle", "center": [136, 176], "radius": 20, "fill": "#123A5C"},
        {"type": "circle", "center": [224, 176], "radius": 20, "fill": "#123A5C"},
        {"type": "circle", "center": [143, 169], "radius": 7, "fill": "#FFFFFF"},
        {"type": "circle", "center": [231, 169], "radius": 7, "fill": "#FFFFFF"},
        {"type": "line", "points": [[140, 234], [180, 260], [220, 234]], "stroke": "#123A5C", "strokeWidth": 11, "cap": "round"}]})"},
    {"advideo/pill", R"({"size": [100, 100], "border": [50, 50, 50, 50], "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 100, 100], "radius": 50, "fill": "#FFFFFF"}]})"},
    {"advideo/close", R"({"size": [112, 112], "shapes": [
        {"type": "circle", "center": [56, 56], "radius": 53, "fill": "#000000B8", "stroke": "#FFFFFF90", "strokeWidth": 4},
        {"type": "line", "points": [[38, 38], [74, 74]], "stroke": "#FFFFFF", "strokeWidth": 9, "cap": "round"},
        {"type": "line", "points": [[74, 38], [38, 74]], "stroke": "#FFFFFF", "strokeWidth": 9, "cap": "round"}]})"},
    {"advideo/button", R"({"size": [160, 176], "border": [60, 70, 60, 62], "shapes": [
        {"type": "roundedRect", "rect": [4, 18, 152, 156], "radius": 52, "fill": "#0A2A5A40"},
        {"type": "roundedRect", "rect": [0, 4, 160, 160], "radius": 52, "fill": "#24873A"},
        {"type": "roundedRect", "rect": [0, 0, 160, 148], "radius": 52,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 148], "stops": [[0, "#9AF27F"], [0.5, "#5FD35A"], [1, "#38B548"]]}},
        {"type": "roundedRect", "rect": [20, 10, 120, 40], "radius": 20, "fill": "#FFFFFF40"}]})"},
};

// Where each bubble rises: across the advertisement (0..1), diameter (canvas units),
// speed (units a second) and where in its climb it starts (0..1).
struct Bubble {
    float across, size, speed, phase;
};
const Bubble kBubbles[] = {{0.10f, 120, 150, 0.05f}, {0.28f, 80, 210, 0.55f}, {0.46f, 150, 120, 0.30f},
                            {0.64f, 96, 180, 0.80f},  {0.86f, 130, 140, 0.15f}, {0.20f, 70, 240, 0.92f},
                            {0.76f, 110, 165, 0.42f}};

const Color kPill{1, 1, 1, 0.16f};
const Color kPillEarned{0.18f, 0.75f, 0.36f, 1};

void AddSprites() {
    auto& lib = SpriteLibrary::Default();
    for (const VectorSprite& s : kSprites)
        if (!lib.IsLoaded(s.name)) lib.AddFromJson(s.name, s.json);
}

// An image; "" fills the rect with `color`.
UIImage* Picture(RectTransform* rt, const std::string& sprite, Color color = Color::White(), bool takesPointers = false,
                 ImageType type = ImageType::Simple) {
    return UiNode::AddImage(*rt, sprite, type, color, takesPointers);
}

Text* Label(RectTransform* rt, const std::string& text, float size, Color color, bool bold = true) {
    return UiNode::AddLabel(*rt, text, size, color, TextAnchor::MiddleCenter, bold, false);
}

// A label over the whole of `parent` with a soft shadow under it.
void ShadowedLabel(World& world, Transform& parent, const std::string& text, float size, float drop) {
    Label(UiNode::Create(world, parent, "Shadow", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -drop}, {0, 0}), text, size, {0.15f, 0.05f, 0.3f, 0.45f});
    Label(UiNode::Create(world, parent, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), text, size, Color::White());
}

float Wave(double seconds, double period) {
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * seconds / period));
}

}  // namespace

AdVideoScreen* AdVideoScreen::Create(World& world) {
    GameObject* root = world.CreateGameObject(kObjectName);
    world.DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->rectTransform();
    return root->AddComponent<AdVideoScreen>();
}

std::string AdVideoScreen::CountdownText(double secondsLeft, bool rewardEarned) {
    if (rewardEarned) return "Reward earned!";
    // A hair of slack so that a countdown exactly on a whole second shows that second.
    const double whole = std::max(1.0, std::ceil(secondsLeft - 1e-6));
    return "Reward in " + std::to_string(static_cast<long>(whole));
}

bool AdVideoScreen::showing() const { return mVideo && mVideo->activeInHierarchy(); }

void AdVideoScreen::Awake() { Build(); }

void AdVideoScreen::Build() {
    if (mBuilt) return;
    mBuilt = true;
    AddSprites();
    World& world = *gameObject()->world();
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) {
        canvas = gameObject()->AddComponent<Canvas>();
        canvas->sortingOrder = kSortingOrder;
    }
    mRoot = canvas->rectTransform();

    // The whole screen: the dark bars above and below the advertisement and the
    // advertisement itself take every pointer the video's own controls do not. (The bars
    // are two images rather than one under everything: a full-screen layer costs the
    // software compositor a millisecond a frame.)
    RectTransform* video = UiNode::Create(world, transform(), "Video", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    mVideo = video->gameObject();
    Transform& v = video->transform();
    const Color backdrop{0.04f, 0.05f, 0.09f, 1};
    Picture(UiNode::Create(world, v, "Top Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTopBar}), "", backdrop, true);
    Picture(UiNode::Create(world, v, "Bottom Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBottomBar}), "", backdrop, true);

    // The advertisement, between the two bars, as wide as the screen (so the sliding
    // gradient needs no clipping at its sides).
    RectTransform* body = UiNode::Create(world, v, "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kBottomBar - kTopBar) * 0.5f},
                               {0, -(kTopBar + kBottomBar)});
    mBody = body;
    Transform& b = body->transform();
    RectTransform* gradient = UiNode::Create(world, b, "Gradient", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {2160, 0});
    Picture(gradient, "advideo/gradient", Color::White(), true);  // what a tap on the advertisement hits
    mGradient = gradient;
    // Darker towards the bottom, so the button stands out.
    Picture(UiNode::Create(world, b, "Shade", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 560}), "advideo/shade");
    static_assert(static_cast<int>(std::size(kBubbles)) == kBubbleCount, "one place per bubble");
    for (int i = 0; i < kBubbleCount; ++i) {
        const Bubble& k = kBubbles[i];
        RectTransform* bubble = UiNode::Create(world, b, "Bubble " + std::to_string(i + 1), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, -k.size},
                                     {k.size, k.size});
        Picture(bubble, "advideo/bubble");
        mBubbles[i] = bubble;
    }
    RectTransform* mascot = UiNode::Create(world, b, "Mascot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, -220}, {380, 380});
    Picture(mascot, "advideo/mascot");
    mMascot = mascot;
    RectTransform* titleNode = UiNode::Create(world, b, "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, kTitleY}, {1040, 190});
    ShadowedLabel(world, titleNode->transform(), title, 150, 9);
    mTitle = titleNode;
    Label(UiNode::Create(world, b, "Tagline", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -330}, {1000, 80}), tagline, 58, {1, 1, 1, 0.95f},
          false);
    RectTransform* cta = UiNode::Create(world, b, "CallToAction", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kCallToActionY}, {640, 170});
    UIImage* ctaFace = Picture(cta, "advideo/button", Color::White(), false, ImageType::Sliced);
    Label(UiNode::Create(world, cta->transform(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {0, 0}), callToAction, 76, Color::White());
    mCallToAction = cta;
    RectTransform* track = UiNode::Create(world, b, "Progress", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 12});
    Picture(track, "", {1, 1, 1, 0.22f});
    UIImage* fill = Picture(UiNode::Create(world, track->transform(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "",
                            {1.0f, 0.82f, 0.25f, 1});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    mProgress = fill;
    auto* tap = body->gameObject()->AddComponent<Button>();
    tap->targetGraphic = ctaFace;  // a press anywhere on the advertisement presses its button
    Ref<AdVideoScreen> self(this);
    tap->AddListener([self] {
        if (self) self->OnBodyClicked();
    });

    // Under the advertisement: what it advertises.
    Label(UiNode::Create(world, v, "Info", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kBottomBar * 0.5f}, {1000, 80}),
          title + "   \u2605 4.8   \u00B7   Free", 44, {0.72f, 0.76f, 0.84f, 1}, false);

    // Above it: the countdown, an "Ad" mark and the close button (last: on top).
    RectTransform* pill = UiNode::Create(world, v, "Countdown", {0, 1}, {0, 1}, {0, 0.5f}, {36, -kTopBar * 0.5f}, {430, 100});
    mCountdownPill = Picture(pill, "advideo/pill", kPill, false, ImageType::Sliced);
    mCountdown = Label(UiNode::Create(world, pill->transform(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                       CountdownText(0, false), 48, Color::White());
    RectTransform* mark = UiNode::Create(world, v, "AdMark", {0, 1}, {0, 1}, {0, 0.5f}, {490, -kTopBar * 0.5f}, {96, 60});
    Picture(mark, "advideo/pill", {1.0f, 0.82f, 0.25f, 1}, false, ImageType::Sliced);
    Label(UiNode::Create(world, mark->transform(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Ad", 36,
          {0.1f, 0.1f, 0.15f, 1});
    RectTransform* close = UiNode::Create(world, v, "Close", {1, 1}, {1, 1}, {1, 0.5f}, {-36, -kTopBar * 0.5f}, {112, 112});
    Picture(close, "advideo/close", Color::White(), true);
    auto* closeButton = close->gameObject()->AddComponent<Button>();
    closeButton->AddListener([self] {
        if (self) self->OnClose();
    });
    mClose = close->gameObject();
    mClose->SetActive(false);

    mVideo->SetActive(false);
}

void AdVideoScreen::LateUpdate() {
    LocalServices* local = Services::Local();
    if (local) {
        Follow(local->ads());
    } else if (mVideo && mVideo->activeSelf()) {
        mVideo->SetActive(false);  // the services went away under a video
    }
}

void AdVideoScreen::Follow(LocalAdService& ads) {
    const LocalAdService::Video& video = ads.video();
    if (!mVideo) return;
    if (mVideo->activeSelf() != video.showing) {
        mVideo->SetActive(video.showing);
        mClickedAt = -1.0;
    }
    if (!video.showing) return;
    if (mCountdown) mCountdown->text = CountdownText(video.secondsLeft(), video.rewardEarned);
    if (mCountdownPill) mCountdownPill->color = video.rewardEarned ? kPillEarned : kPill;
    if (mClose && mClose->activeSelf() != video.closeAvailable) mClose->SetActive(video.closeAvailable);
    if (mProgress) mProgress->fillAmount = video.duration > 0 ? static_cast<float>(std::min(1.0, video.elapsed / video.duration)) : 1.0f;
    Animate(video.elapsed);
}

void AdVideoScreen::Animate(double t) {
    if (!mRoot || !mBody) return;
    const float screenWidth = mRoot->rect().width();
    const Vector2 body = mBody->rect().size();

    // The gradient is two identical halves, each a screen wide: sliding by one half
    // brings it back to where it started.
    if (mGradient) {
        const double cycle = t / kGradientPeriod - std::floor(t / kGradientPeriod);
        mGradient->sizeDelta = {2.0f * screenWidth, 0};
        mGradient->anchoredPosition({-static_cast<float>(cycle) * screenWidth, 0});
    }
    for (int i = 0; i < kBubbleCount; ++i) {
        if (!mBubbles[i]) continue;
        const Bubble& k = kBubbles[i];
        // Each climbs from just below the advertisement to just above it, and again.
        const double climb = body.y + 2.0 * k.size;
        const double y = std::fmod(k.phase * climb + t * k.speed, climb) - k.size;
        const float x = k.across * body.x + 40.0f * Wave(t + i * 0.7, 2.6);
        mBubbles[i]->anchoredPosition({x, static_cast<float>(y)});
        // Fading in and out at the edges, so none is cut off hard by the bars.
        const float edge = static_cast<float>(std::min(y + k.size * 0.5, body.y - y + k.size * 0.5) / k.size);
        if (auto* img = mBubbles[i]->GetComponent<UIImage>()) img->color.a = std::clamp(edge, 0.0f, 1.0f);
    }
    if (mMascot) {
        // Hops: up and down every 0.9 s, squashed a little where it lands.
        const float hop = std::fabs(Wave(t, 1.8));
        mMascot->anchoredPosition({0, -220.0f + 110.0f * hop});
        const float squash = 0.07f * (1.0f - std::min(1.0f, hop * 4.0f));
        mMascot->transform().localScale({1.0f + squash, 1.0f - squash, 1});
    }
    // The title and the button only move: on the software compositor a picture that
    // keeps its size is drawn from a kept copy, one that scales or turns every frame is
    // resampled every frame.
    if (mTitle) mTitle->anchoredPosition({0, kTitleY + 10.0f * Wave(t, 1.6)});
    if (mCallToAction) {
        float y = kCallToActionY + 8.0f * Wave(t + 0.4, 0.8);
        if (mClickedAt >= 0.0 && t - mClickedAt < kClickFeedback)
            y -= 16.0f * static_cast<float>(1.0 - (t - mClickedAt) / kClickFeedback);  // pressed in
        mCallToAction->anchoredPosition({0, y});
    }
}

void AdVideoScreen::OnClose() {
    LocalServices* local = Services::Local();
    if (!local) return;
    // Early: no reward. After the end: the reward was already earned; this only hides it.
    local->ads().CloseVideo();
    Follow(local->ads());
}

void AdVideoScreen::OnBodyClicked() {
    LocalServices* local = Services::Local();
    if (local && local->ads().ClickVideo()) mClickedAt = local->ads().video().elapsed;
}

}  // namespace Engine
