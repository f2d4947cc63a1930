/*
 * Fills a world with one of three skeleton scenes: a grid of 28 skin pairs, a grid of the
 * skeleton's animations, or figures inside a canvas. Each scene registers the shared sprites, sets
 * up the camera and backdrop, then places its figures through small helpers, in world units for
 * the grids and in canvas units for the UI. Every figure is advanced once while the scene is
 * built, so even a still picture shows varied poses.
 */
#include "samples/SkeletonSample.h"

#include <string>

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UIImage.h"

namespace Engine {
namespace {

// Shares its name and signature with the function RenderSamples.h declares in Engine. The
// anonymous namespace keeps the two apart, but including that header here would make the calls
// below ambiguous. Each sprite is looked up first, so building a second skeleton scene adds
// nothing twice.
void AddSampleSprites() {
    auto& lib = SpriteLibrary::Default();
    // At 5 pixels per unit the 54 by 96 backdrop covers 10.8 by 19.2 units, the width being that
    // of the stage.
    if (!lib.IsLoaded("skeleton-sample/backdrop"))
        lib.AddFromJson("skeleton-sample/backdrop", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
            {"type": "rect", "rect": [0, 0, 54, 96],
             "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#CFE9F7"], [0.55, "#EAF4F2"], [1, "#F6EFD9"]]}}]})");
    if (!lib.IsLoaded("skeleton-sample/shadow"))
        lib.AddFromJson("skeleton-sample/shadow", R"({"size": [90, 24], "shapes": [
            {"type": "ellipse", "center": [45, 12], "radii": [42, 10], "fill": "#28324A30"}]})");
    // The border must hold the whole rounded corner: it starts at 2 and has radius 28, so the
    // curve ends at 30 and slicing stretches only straight edges. The plate below follows the same
    // rule with 0 + 20 = 20.
    if (!lib.IsLoaded("skeleton-sample/panel"))
        lib.AddFromJson("skeleton-sample/panel", R"({"size": [100, 100], "border": [30, 30, 30, 30], "shapes": [
            {"type": "roundedRect", "rect": [2, 2, 96, 96], "radius": 28, "fill": "#FFFFFF80"}]})");
    if (!lib.IsLoaded("skeleton-sample/plate"))
        lib.AddFromJson("skeleton-sample/plate", R"({"size": [60, 60], "border": [20, 20, 20, 20], "shapes": [
            {"type": "roundedRect", "rect": [0, 0, 60, 60], "radius": 20, "fill": "#FFFFFF"}]})");
}

// The backdrop lies behind the rest twice over: it is further from the camera, at z 5, and has
// sorting order -100, below the shadows at -1 and the labels at 10.
void Camera10(World& world, Color background) {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->tag("MainCamera");
    go->transform().localPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->fitMode = CameraFitMode::StageWidthOrHeight;
    cam->backgroundColor = background;
    GameObject* back = world.CreateGameObject("Backdrop");
    back->transform().localPosition({0, 0, 5});
    auto* r = back->AddComponent<SpriteRenderer>();
    r->spriteName = "skeleton-sample/backdrop";
    r->sortingLayer = "Default";
    r->orderInLayer = -100;
}

void Label(World& world, const std::string& text, Vector3 at, float size, Color color) {
    GameObject* go = world.CreateGameObject("Label " + text);
    go->transform().localPosition(at);
    auto* t = go->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    t->orderInLayer = 10;
}

// The shadow is an object of its own, not a child of the figure, so it gets the same feet position
// and scale here and would stay behind if the figure were moved later. Skin and animation are set
// before Advance, so the start time applies to the chosen animation.
SkeletonAnimation* Stickman(World& world, const std::string& name, Vector3 feet, float scale, const std::string& skin,
                            const std::string& animation, bool faceLeft, float startTime) {
    GameObject* shadow = world.CreateGameObject(name + " Shadow");
    shadow->transform().localPosition({feet.x, feet.y, feet.z});
    shadow->transform().localScale({scale, scale, 1});
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    sr->spriteName = "skeleton-sample/shadow";
    sr->orderInLayer = -1;

    GameObject* go = world.CreateGameObject(name);
    go->transform().localPosition(feet);
    go->transform().localScale({scale, scale, 1});
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->initialSkinName = skin;
    s->animationName = animation;
    s->flipX = faceLeft;
    // Start each one at its own point of the loop so the line-up does not move in step.
    s->Advance(startTime);
    return s;
}

// A UI element under `parent` pinned at `anchor` of it, its pivot at the bottom centre.
// A child of `parent` anchored at `anchor`, its bottom centre at `position`.
RectTransform* UiElement(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
    // The one anchor serves as both corners of the anchor range, so the element keeps the given
    // size instead of stretching with its parent.
    return UiNode::Create(world, parent->transform(), name, anchor, anchor, {0.5f, 0.0f}, position, size);
}

UIImage* UiPanel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Color color, const char* sprite = "skeleton-sample/panel") {
    return UiNode::AddImage(*UiElement(world, name, parent, anchor, position, size), sprite, ImageType::Sliced, color, true);
}

Text* UiLabel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
              const std::string& text, float fontSize, Color color) {
    return UiNode::AddLabel(*UiElement(world, name, parent, anchor, position, size), text, fontSize, color,
                            TextAnchor::MiddleCenter, true, true);
}

// Anchored to the parent's bottom centre, so `position` is where the bottom centre of the view
// lands, measured from there.
SkeletonView* UiModel(World& world, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                      const std::string& skin, const std::string& animation, float startTime) {
    auto* v = UiElement(world, name, parent, {0.5f, 0.0f}, position, size)->gameObject()->AddComponent<SkeletonView>();
    v->skin = skin;
    v->animation = animation;
    v->Advance(startTime);  // each at its own point of the loop
    return v;
}

}  // namespace

void BuildSkeletonSample(World& world) {
    AddSampleSprites();
    Camera10(world, {0.85f, 0.92f, 0.96f, 1.0f});
    Label(world, "28 skins, two teams", {0, 8.75f, 0}, 0.5f, {0.16f, 0.2f, 0.3f, 1.0f});
    const char* animations[] = {"idle", "idle1", "idle", "wave hand", "idle", "victory", "idle"};
    const Color ink{0.2f, 0.24f, 0.33f, 1.0f};
    for (int id = 0; id < 28; ++id) {
        // Four pairs to a row make seven rows for 28 ids; id 6 is row 1, column 2, and takes
        // animation (1 + 2) % 7 = 3, "wave hand".
        int row = id / 4, col = id % 4;
        float cx = kSampleFirstPairX + kSamplePairStep * static_cast<float>(col);
        float feetY = kSampleFirstRowFeetY - kSampleRowStep * static_cast<float>(row);
        // Alternate the pair's animation by column so every row shows some movement.
        std::string anim = animations[(row + col) % 7];
        for (int variant = 1; variant <= 2; ++variant) {
            std::string skin = std::to_string(id) + "_" + std::to_string(variant);
            // The two variants stand on opposite sides of the pair's centre, and the second is
            // mirrored. Their start times differ by 0.2, so they are out of step even though they
            // play the same animation.
            float x = cx + (variant == 1 ? -kSampleVariantOffset : kSampleVariantOffset);
            Stickman(world, "Skin " + skin, {x, feetY, 0}, kSampleScale, skin, anim, variant == 2,
                     0.37f * static_cast<float>(id) + 0.2f * static_cast<float>(variant));
        }
        Label(world, std::to_string(id), {cx, feetY - 0.3f, 0}, 0.3f, ink);
    }
}

void BuildSkeletonAnimationSample(World& world) {
    AddSampleSprites();
    Camera10(world, {0.85f, 0.92f, 0.96f, 1.0f});
    Label(world, "Stickman animations", {0, 8.75f, 0}, 0.5f, {0.16f, 0.2f, 0.3f, 1.0f});
    auto data = SkeletonLibrary::Default().Get("stickman");
    // Without the skeleton data there are no names to lay out, and the scene stays with just its
    // backdrop and title.
    if (!data) return;
    const std::vector<std::string> names = data->AnimationNames();
    const Color ink{0.2f, 0.24f, 0.33f, 1.0f};
    // A telling moment of each: a turn at full width, a flip mid-air.
    auto moment = [](const std::string& name) {
        if (name == "spin1") return 0.45f;
        if (name == "spin2") return 0.55f;
        if (name == "win4") return 0.6f;
        if (name == "win6") return 0.4f;
        if (name == "idle1") return 1.2f;
        return 0.3f;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        int row = static_cast<int>(i) / 4, col = static_cast<int>(i) % 4;
        // The columns fall at -4.05, -1.35, 1.35 and 4.05, symmetric about the centre. Rows go
        // down by 3.2, so index 5 stands at (-1.35, 2.8). Five rows hold 20 animations; the feet
        // of a sixth would be at -10, past half the backdrop's height of 9.6.
        float x = -4.05f + 2.7f * static_cast<float>(col);
        float feetY = 6.0f - 3.2f * static_cast<float>(row);
        // Since 5 and 28 have no common factor, 28 animations pass before an id repeats. Index 6
        // gives 30 % 28 = 2 and variant 1, so skin "2_1".
        int skinId = static_cast<int>((i * 5) % 28);
        std::string skin = std::to_string(skinId) + "_" + std::to_string(1 + static_cast<int>(i % 2));
        Stickman(world, "Anim " + names[i], {x, feetY, 0}, 1.15f, skin, names[i], false, moment(names[i]));
        Label(world, names[i], {x, feetY - 0.35f, 0}, 0.32f, ink);
    }
}

void BuildSkeletonViewSample(World& world) {
    AddSampleSprites();
    Camera10(world, {0.85f, 0.92f, 0.96f, 1.0f});
    const Color ink{0.16f, 0.2f, 0.3f, 1.0f};
    GameObject* root = world.CreateGameObject("Skeleton Canvas");
    root->AddComponent<Canvas>()->rectTransform();
    // Hung from the top centre with its pivot at the bottom, the title spans 80 to 190 units below
    // the canvas top.
    UiLabel(world, "Title", root, {0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 110.0f}, "Models in the UI", 76.0f, ink);

    // The podium: drawn first, so the models stand on it; the plates come after them.
    GameObject* podium = UiElement(world, "Podium", root, {0.5f, 0.5f}, {0.0f, -240.0f}, {1000.0f, 760.0f})->gameObject();
    // The stand is 140 high and the models start at 70, so their rects begin halfway up it.
    UiPanel(world, "Stand", podium, {0.5f, 0.0f}, {0.0f, 0.0f}, {980.0f, 140.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
    UiModel(world, "Model 1", podium, {-230.0f, 70.0f}, {400.0f, 580.0f}, "7_1", "wave hand", 0.4f);
    SkeletonView* second = UiModel(world, "Model 2", podium, {230.0f, 70.0f}, {400.0f, 580.0f}, "7_2", "idle1", 1.0f);
    second->flipX = true;
    for (int i = 1; i <= 2; ++i) {
        // Must match the x of the two models above. Plate and name share one rectangle, which
        // centres the text on the plate; it reaches from 8 to 100 and so overlaps the lowest 30
        // units of the model's rect.
        const float x = i == 1 ? -230.0f : 230.0f;
        UiPanel(world, "Plate " + std::to_string(i), podium, {0.5f, 0.0f}, {x, 8.0f}, {300.0f, 92.0f}, kSamplePlateColor,
                "skeleton-sample/plate");
        UiLabel(world, "Name " + std::to_string(i), podium, {0.5f, 0.0f}, {x, 8.0f}, {300.0f, 92.0f}, i == 1 ? "Blue" : "Red",
                52.0f, Color::White());
    }

    // Skin cards: a hat rises above its figure's rect; the fit is the same for every skin.
    GameObject* cards = UiElement(world, "Cards", root, {0.5f, 0.0f}, {0.0f, 170.0f}, {1000.0f, 420.0f})->gameObject();
    // The two flags are independent: `faded` dims the whole card, while `locked` darkens only the
    // figure and replaces the skin name with a question mark.
    struct Card {
        const char* skin;
        const char* animation;
        bool faded;
        bool locked;
    };
    const Card kCards[] = {{"1_1", "idle", false, false}, {"2_2", "idle1", false, false}, {"13_1", "idle", true, false},
                           {"20_2", "idle", false, true}};
    for (int i = 0; i < 4; ++i) {
        const Card& c = kCards[i];
        GameObject* parent = cards;
        // The wrapper has the size and bottom centre of the card row, so x means the same inside
        // it. Its group fades panel, figure and label with one alpha.
        if (c.faded) {
            parent = UiElement(world, "Faded", cards, {0.5f, 0.0f}, {0.0f, 0.0f}, {1000.0f, 420.0f})->gameObject();
            parent->AddComponent<CanvasGroup>()->alpha = 0.5f;
        }
        // Centres fall at -375, -125, 125 and 375. Cards 230 wide leave gaps of 20 and span -490
        // to 490, inside the row's 1000.
        const float x = -375.0f + 250.0f * static_cast<float>(i);
        const std::string name = std::string("Card ") + c.skin;
        GameObject* card = UiPanel(world, name, parent, {0.5f, 0.0f}, {x, 0.0f}, {230.0f, 360.0f}, Color::White())->gameObject();
        // Inside the 360 high card the figure takes 70 to 320 and the label 12 to 68, so their
        // rects do not overlap.
        SkeletonView* figure = UiModel(world, "Figure", card, {0.0f, 70.0f}, {190.0f, 250.0f}, c.skin, c.animation,
                                       0.3f * static_cast<float>(i));
        // An opaque, very dark tint turns the figure into a near silhouette.
        if (c.locked) figure->color = {0.12f, 0.14f, 0.2f, 1.0f};
        UiLabel(world, "Label", card, {0.5f, 0.0f}, {0.0f, 12.0f}, {200.0f, 56.0f}, c.locked ? "?" : c.skin, 40.0f, ink);
    }
}

}  // namespace Engine
