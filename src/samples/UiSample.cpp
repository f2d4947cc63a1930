/*
 * Builds a home screen out of UI nodes: a header with coins and lives, a title, a grid of skin
 * cards, a play button and a faded reward panel. Build registers the sprites, then creates the
 * nodes from back to front, filling in the struct it returns as it goes. Two things react to
 * input: choosing a card moves its check mark and rewrites the skin heading, and pressing play
 * raises the coin amount. Their listeners outlive Build, so they hold Refs to the nodes they
 * change.
 */
#include "samples/UiSample.h"

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiNode.h"
#include "samples/SampleSprite.h"

namespace Engine {
namespace {

// 100 pixels a unit: at the reference resolution they draw 1:1.
const SampleSprite kSprites[] = {
    {"ui/sample/bg", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
        {"type": "rect", "rect": [0, 0, 54, 96],
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#63CFF5"], [0.55, "#3C9BE4"], [1, "#2C6FCF"]]}}]})"},
    {"ui/sample/bubble", R"({"size": [200, 200], "shapes": [
        {"type": "circle", "center": [100, 100], "radius": 98,
         "fill": {"type": "radial", "center": [100, 100], "radius": 98, "stops": [[0, "#FFFFFF30"], [0.8, "#FFFFFF18"], [1, "#FFFFFF00"]]}}]})"},
    {"ui/sample/button_green", R"({"size": [160, 176], "border": [60, 70, 60, 62], "shapes": [
        {"type": "roundedRect", "rect": [4, 18, 152, 156], "radius": 52, "fill": "#0A2A5A40"},
        {"type": "roundedRect", "rect": [0, 4, 160, 160], "radius": 52, "fill": "#24873A"},
        {"type": "roundedRect", "rect": [0, 0, 160, 148], "radius": 52,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 148], "stops": [[0, "#9AF27F"], [0.5, "#5FD35A"], [1, "#38B548"]]}},
        {"type": "roundedRect", "rect": [20, 10, 120, 40], "radius": 20, "fill": "#FFFFFF40"}]})"},
    {"ui/sample/pill", R"({"size": [100, 100], "border": [50, 50, 50, 50], "shapes": [
        {"type": "roundedRect", "rect": [2, 2, 96, 96], "radius": 48, "fill": "#0B2A5C8C", "stroke": "#FFFFFF40", "strokeWidth": 3}]})"},
    {"ui/sample/coin", R"({"size": [120, 120], "shapes": [
        {"type": "circle", "center": [60, 64], "radius": 54, "fill": "#0000002A"},
        {"type": "circle", "center": [60, 58], "radius": 53,
         "fill": {"type": "linear", "from": [0, 6], "to": [0, 112], "stops": [[0, "#FFEA85"], [1, "#F5A623"]]}, "stroke": "#C27A0E", "strokeWidth": 6},
        {"type": "circle", "center": [60, 58], "radius": 34, "stroke": "#FFF2B8", "strokeWidth": 5},
        {"type": "polygon", "points": [[60, 38], [66, 52], [81, 53], [70, 63], [73, 78], [60, 70], [47, 78], [50, 63], [39, 53], [54, 52]], "fill": "#FFF7D6"}]})"},
    {"ui/sample/heart", R"({"size": [120, 112], "shapes": [
        {"type": "circle", "center": [36, 40], "radius": 33, "fill": "#A8102C"},
        {"type": "circle", "center": [84, 40], "radius": 33, "fill": "#A8102C"},
        {"type": "polygon", "points": [[5, 50], [115, 50], [60, 108]], "fill": "#A8102C"},
        {"type": "circle", "center": [36, 40], "radius": 28, "fill": "#FF3D5E"},
        {"type": "circle", "center": [84, 40], "radius": 28, "fill": "#FF3D5E"},
        {"type": "polygon", "points": [[10, 48], [110, 48], [60, 100]], "fill": "#FF3D5E"},
        {"type": "ellipse", "center": [34, 30], "radii": [13, 8], "fill": "#FFFFFF70"}]})"},
    {"ui/sample/card", R"({"size": [140, 156], "border": [44, 54, 44, 44], "shapes": [
        {"type": "roundedRect", "rect": [3, 12, 134, 142], "radius": 36, "fill": "#0A2A5A38"},
        {"type": "roundedRect", "rect": [0, 0, 140, 146], "radius": 36,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 146], "stops": [[0, "#FFFFFF"], [1, "#E4EEF9"]]}, "stroke": "#C9D8EA", "strokeWidth": 3}]})"},
    {"ui/sample/card_frame", R"({"size": [140, 156], "border": [44, 54, 44, 44], "shapes": [
        {"type": "roundedRect", "rect": [4, 4, 132, 138], "radius": 33, "stroke": "#FFC21A", "strokeWidth": 9}]})"},
    {"ui/sample/check", R"({"size": [90, 90], "shapes": [
        {"type": "circle", "center": [45, 47], "radius": 41, "fill": "#0000002E"},
        {"type": "circle", "center": [45, 44], "radius": 40, "fill": "#2DBE5A", "stroke": "#FFFFFF", "strokeWidth": 6},
        {"type": "line", "points": [[26, 45], [40, 59], [64, 31]], "stroke": "#FFFFFF", "strokeWidth": 10, "cap": "round"}]})"},
    {"ui/sample/stickman", R"({"size": [160, 220], "shapes": [
        {"type": "line", "points": [[80, 70], [80, 142]], "stroke": "#22262E", "strokeWidth": 26, "cap": "round"},
        {"type": "line", "points": [[38, 122], [80, 92], [122, 122]], "stroke": "#22262E", "strokeWidth": 24, "cap": "round"},
        {"type": "line", "points": [[50, 204], [80, 142], [110, 204]], "stroke": "#22262E", "strokeWidth": 24, "cap": "round"},
        {"type": "line", "points": [[80, 70], [80, 142]], "stroke": "#FFFFFF", "strokeWidth": 15, "cap": "round"},
        {"type": "line", "points": [[38, 122], [80, 92], [122, 122]], "stroke": "#FFFFFF", "strokeWidth": 13, "cap": "round"},
        {"type": "line", "points": [[50, 204], [80, 142], [110, 204]], "stroke": "#FFFFFF", "strokeWidth": 13, "cap": "round"},
        {"type": "circle", "center": [80, 40], "radius": 31, "fill": "#FFFFFF", "stroke": "#22262E", "strokeWidth": 6},
        {"type": "circle", "center": [70, 38], "radius": 4.5, "fill": "#22262E"},
        {"type": "circle", "center": [91, 38], "radius": 4.5, "fill": "#22262E"},
        {"type": "line", "points": [[70, 52], [80, 56], [90, 52]], "stroke": "#22262E", "strokeWidth": 4, "cap": "round"}]})"},
    {"ui/sample/lock", R"({"size": [100, 124], "shapes": [
        {"type": "circle", "center": [50, 48], "radius": 26, "stroke": "#4A5363", "strokeWidth": 13},
        {"type": "circle", "center": [50, 48], "radius": 26, "stroke": "#8C96A6", "strokeWidth": 7},
        {"type": "roundedRect", "rect": [10, 52, 80, 66], "radius": 14,
         "fill": {"type": "linear", "from": [0, 52], "to": [0, 118], "stops": [[0, "#FFD65E"], [1, "#F09A17"]]}, "stroke": "#A8680A", "strokeWidth": 5},
        {"type": "circle", "center": [50, 79], "radius": 9, "fill": "#7A4C06"},
        {"type": "rect", "rect": [46, 80, 8, 20], "fill": "#7A4C06"}]})"},
    {"ui/sample/bar_bg", R"({"size": [60, 40], "border": [20, 20, 20, 20], "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 60, 40], "radius": 20, "fill": "#1B2B4A66"}]})"},
    {"ui/sample/bar_fill", R"({"size": [220, 32], "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 220, 32], "radius": 16,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 32], "stops": [[0, "#FFC65A"], [1, "#FF7B1C"]]}},
        {"type": "roundedRect", "rect": [10, 4, 200, 9], "radius": 4.5, "fill": "#FFFFFF55"}]})"},
    {"ui/sample/panel", R"({"size": [140, 150], "border": [52, 60, 52, 52], "shapes": [
        {"type": "roundedRect", "rect": [3, 12, 134, 136], "radius": 44, "fill": "#0A2A5A38"},
        {"type": "roundedRect", "rect": [0, 0, 140, 140], "radius": 44,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 140], "stops": [[0, "#FFF7E3"], [1, "#FFE0A3"]]}, "stroke": "#E9A93B", "strokeWidth": 5}]})"},
    {"ui/sample/gift", R"({"size": [130, 130], "shapes": [
        {"type": "rect", "rect": [18, 58, 94, 62], "fill": "#E84A5F", "stroke": "#9E2236", "strokeWidth": 5},
        {"type": "rect", "rect": [10, 40, 110, 24], "fill": "#FF6F83", "stroke": "#9E2236", "strokeWidth": 5},
        {"type": "rect", "rect": [56, 40, 18, 80], "fill": "#FFD34E"},
        {"type": "ellipse", "center": [46, 28], "radii": [20, 13], "fill": "#FFD34E", "stroke": "#C99A14", "strokeWidth": 4},
        {"type": "ellipse", "center": [84, 28], "radii": [20, 13], "fill": "#FFD34E", "stroke": "#C99A14", "strokeWidth": 4},
        {"type": "circle", "center": [65, 34], "radius": 9, "fill": "#FFC21A", "stroke": "#C99A14", "strokeWidth": 4}]})"},
};

const Color kInk{0.13f, 0.2f, 0.33f, 1.0f};

// Returns the image so that callers can turn off raycastTarget on decoration, which would
// otherwise take the taps meant for what lies beneath it.
UIImage* Picture(RectTransform* rt, const std::string& sprite, ImageType type = ImageType::Simple, Color color = Color::White()) {
    return UiNode::AddImage(*rt, sprite, type, color, true);
}

Text* Label(RectTransform* rt, const std::string& text, float size, Color color, TextAnchor alignment, bool bold = true) {
    return UiNode::AddLabel(*rt, text, size, color, alignment, bold, true);
}

// A label with a soft drop shadow under it (a second label, offset down).
Text* ShadowedLabel(World& world, Transform& parent, const std::string& name, const std::string& text,
                    const std::string& shadowText, float size, Color color, Color shadow, float drop) {
    // Created before the real label, so that it is drawn beneath it. Both fill the parent, and
    // this one is moved down by `drop`. Its text is passed separately because a colour tag in the
    // main text would colour the shadow too.
    RectTransform* s = UiNode::Create(world, parent, name + " Shadow", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -drop}, {0, 0});
    Label(s, shadowText, size, shadow, TextAnchor::MiddleCenter);
    RectTransform* t = UiNode::Create(world, parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return Label(t, text, size, color, TextAnchor::MiddleCenter);
}

// The name is used for the card's object name, its caption and the heading. The colour tints the
// white stickman sprite, so plain white leaves it as drawn.
struct Skin {
    const char* name;
    Color color;
};

// The card loop runs over exactly these six entries, and kSelectedIndex and kLockedIndex count
// into them.
const Skin kSkins[6] = {
    {"Classic", {1.0f, 1.0f, 1.0f, 1}}, {"Ninja", {0.36f, 0.4f, 0.5f, 1}},  {"Robot", {0.55f, 0.85f, 1.0f, 1}},
    {"Pirate", {1.0f, 0.55f, 0.45f, 1}}, {"Zombie", {0.6f, 0.9f, 0.45f, 1}}, {"Golden", {1.0f, 0.82f, 0.3f, 1}},
};

}  // namespace

void UiSample::AddSprites() { AddSampleSprites(kSprites); }

UiSample::Objects UiSample::Build(World& world) {
    AddSprites();
    Objects o;
    GameObject* root = world.CreateGameObject("Home Canvas");
    o.canvas = root->AddComponent<Canvas>();
    Transform& canvas = o.canvas->rectTransform()->transform();

    // Anchors from 0 to 1 stretch a node with its parent, and the size is then added to the
    // parent's size; zero means an exact fit.
    RectTransform* bg = UiNode::Create(world, canvas, "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(bg, "ui/sample/bg")->raycastTarget = false;
    // Each pair is the bubble's offset from the middle of the background, then its size.
    const Vector2 bubbles[][2] = {{{-380, 640}, {520, 520}}, {{420, 180}, {680, 680}}, {{-300, -620}, {420, 420}}, {{460, -780}, {360, 360}}};
    for (const auto& b : bubbles)
        Picture(UiNode::Create(world, bg->transform(), "Bubble", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, b[0], b[1]), "ui/sample/bubble")
            ->raycastTarget = false;

    // Header: coins on the left, lives on the right.
    RectTransform* header = UiNode::Create(world, canvas, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-80, 120});
    // The header is 80 narrower than the canvas, 40 on either side, and the pill starts 40 further
    // in. The coin is centred 4 inside the pill's left edge and is 128 wide, so it sticks out by
    // 60 and still stays 20 away from the canvas edge.
    RectTransform* coinPill = UiNode::Create(world, header->transform(), "Coins", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {330, 104});
    Picture(coinPill, "ui/sample/pill", ImageType::Sliced);
    Picture(UiNode::Create(world, coinPill->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {4, 2}, {128, 128}), "ui/sample/coin");
    // The text area is 90 narrower than the pill and moved 34 to the right, so it covers 79 to 319
    // of the 330 units and stays clear of the coin, which ends at 68. The text must match the
    // listener's starting balance below.
    o.coins = Label(UiNode::Create(world, coinPill->transform(), "Amount", {0, 0}, {1, 1}, {0.5f, 0.5f}, {34, 2}, {-90, 0}), "12,450", 58,
                    Color::White(), TextAnchor::MiddleCenter);
    RectTransform* lifePill = UiNode::Create(world, header->transform(), "Lives", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {300, 104});
    Picture(lifePill, "ui/sample/pill", ImageType::Sliced);
    Picture(UiNode::Create(world, lifePill->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {4, 0}, {124, 116}), "ui/sample/heart");
    // With its pivot on the left, the label runs from 88 to the pill's right end, past the heart,
    // which ends at 66.
    o.lives = Label(UiNode::Create(world, lifePill->transform(), "Count", {0, 0}, {1, 1}, {0, 0.5f}, {88, 2}, {-88, 0}), "5 <color=#FFD23FFF>FULL</color>",
                    52, Color::White(), TextAnchor::MiddleLeft);
    // Keeps the count and the word after it on one line, even if they are wider than the 212 units
    // left for them.
    o.lives->wrap = false;

    // Title.
    RectTransform* title = UiNode::Create(world, canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -190}, {1000, 200});
    // The shadow gets the same words without the colour tag, so that it is one colour throughout.
    ShadowedLabel(world, title->transform(), "Text", "STICK <color=#FFD23FFF>DUO</color>", "STICK DUO", 150, Color::White(),
                  {0.05f, 0.2f, 0.45f, 0.55f}, 10);
    RectTransform* section = UiNode::Create(world, canvas, "Section", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -400}, {960, 70});
    // Written here by hand because the first selection below is made without notifying, so no
    // listener fills it in.
    o.selectedName = Label(section, "SKIN: " + std::string(kSkins[kSelectedIndex].name), 48, {1, 1, 1, 0.9f}, TextAnchor::MiddleCenter);

    // Skins: a 3 x 2 grid of cards, one selected, one locked.
    RectTransform* grid = UiNode::Create(world, canvas, "Skins", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -490}, {960, 700});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Three cells of 290 and two gaps of 45 make 960, and two rows of 330 with a gap of 40 make
    // 700: exactly the size of the grid. Change one of these numbers and the others must follow.
    layout->cellSize = {290, 330};
    layout->spacing = {45, 40};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    o.skins = grid->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 6; ++i) {
        const bool locked = i == kLockedIndex;
        // The position is left at zero because the layout group places the cards, in the order in
        // which they are created.
        RectTransform* card = UiNode::Create(world, grid->transform(), std::string("Card ") + kSkins[i].name, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {290, 330});
        UIImage* body = Picture(card, "ui/sample/card", ImageType::Sliced);
        UIImage* icon = Picture(UiNode::Create(world, card->transform(), "Figure", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {160, 186}),
                                "ui/sample/stickman", ImageType::Simple, kSkins[i].color);
        icon->preserveAspect = true;
        // The figure covers much of the card; without this a tap on it would hit the figure
        // instead of the card's body.
        icon->raycastTarget = false;
        Label(UiNode::Create(world, card->transform(), "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {0, 60}), kSkins[i].name, 42, kInk,
              TextAnchor::MiddleCenter);
        // The frame has the size and the slice borders of the card sprite, so its gold line
        // follows the card's edge.
        RectTransform* frame = UiNode::Create(world, card->transform(), "Frame", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        UIImage* frameImg = Picture(frame, "ui/sample/card_frame", ImageType::Sliced);
        frameImg->raycastTarget = false;
        RectTransform* check = UiNode::Create(world, card->transform(), "Check", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-22, -18}, {90, 90});
        Picture(check, "ui/sample/check")->raycastTarget = false;

        // The toggle handles the body and the gold frame itself. The check mark is a separate
        // object that it does not know of, so the listener below has to switch it.
        auto* toggle = card->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = body;
        toggle->graphic = frameImg;
        toggle->group = o.skins;
        // The listener is not attached yet and is not wanted here: the next line sets the check
        // mark to the same state, and the heading already shows this skin.
        toggle->SetIsOnWithoutNotify(i == kSelectedIndex);
        check->gameObject()->SetActive(i == kSelectedIndex);
        Ref<GameObject> checkRef = check->gameObject();
        Ref<Text> nameRef = o.selectedName;
        // Points at a string literal in the static table, so the listener can keep the bare
        // pointer.
        const char* skinName = kSkins[i].name;
        // When the choice moves, one card hears off and another hears on. Off just hides the check
        // mark and only on writes the heading, so the result is the same whichever comes first.
        toggle->onValueChanged.push_back([checkRef, nameRef, skinName](bool on) {
            if (checkRef) checkRef->SetActive(on);
            if (on && nameRef) nameRef->text = std::string("SKIN: ") + skinName;
        });
        // Kept in the order of kSkins, the locked card included, so an index is valid for both.
        o.cards.push_back(toggle);

        if (locked) {
            // Grey, not selectable, with the progress toward unlocking it.
            body->greyscale = true;
            icon->greyscale = true;
            // Replaces the skin's own tint, so the locked figure does not show its colour.
            icon->color = {0.85f, 0.85f, 0.85f, 1};
            // Stops the card from being chosen by a tap. Its look while disabled is set by the
            // colour on the next line, a light grey that keeps the card readable.
            toggle->interactable = false;
            toggle->disabledColor = {0.92f, 0.92f, 0.92f, 1};
            o.lockedIcon = icon;
            Picture(UiNode::Create(world, card->transform(), "Lock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {100, 124}), "ui/sample/lock")
                ->raycastTarget = false;
            // The bar is 236 x 44 and its fill 220 x 32, which leaves a rim of 8 at the sides and
            // 6 above and below.
            RectTransform* bar = UiNode::Create(world, card->transform(), "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 104}, {236, 44});
            Picture(bar, "ui/sample/bar_bg", ImageType::Sliced)->raycastTarget = false;
            RectTransform* fill = UiNode::Create(world, bar->transform(), "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 32});
            // Filled cuts the sprite off instead of squeezing it, so its rounded end is not
            // distorted.
            o.lockedProgress = Picture(fill, "ui/sample/bar_fill", ImageType::Filled);
            o.lockedProgress->fillMethod = FillMethod::Horizontal;
            // 0.6 stands for the "3/5" written on the bar, and shows 132 of the 220 units. The two
            // are set separately and must be changed together.
            o.lockedProgress->fillAmount = 0.6f;
            o.lockedProgress->raycastTarget = false;
            Label(UiNode::Create(world, bar->transform(), "Count", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 1}, {0, 0}), "3/5", 30, Color::White(),
                  TextAnchor::MiddleCenter);
        }
    }

    // The start button.
    RectTransform* level = UiNode::Create(world, canvas, "Level", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 640}, {700, 64});
    Label(level, "LEVEL <color=#FFD23FFF>12</color>", 52, Color::White(), TextAnchor::MiddleCenter);
    // The pivot is at the bottom, so the button covers 390 to 626 above the canvas's lower edge,
    // just under the level line, which starts at 640.
    RectTransform* play = UiNode::Create(world, canvas, "Play", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 390}, {700, 236});
    Picture(play, "ui/sample/button_green", ImageType::Sliced);
    o.play = play->gameObject()->AddComponent<Button>();
    // 24 less in height and moved up by 12, the face covers 24 to 236 of the button. That leaves
    // out the darker lip at the bottom of the sprite, so the label is centred on the bright part.
    RectTransform* face = UiNode::Create(world, play->transform(), "Face", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 12}, {0, -24});
    ShadowedLabel(world, face->transform(), "Label", "PLAY", "PLAY", 112, Color::White(), {0.08f, 0.45f, 0.16f, 0.9f}, 7);
    Ref<Text> coins = o.coins;
    // The count is shared, so it lasts as long as the listener and any copies of the listener add
    // to the same number. It starts at the amount shown in the header.
    auto balance = std::make_shared<int>(12450);
    o.play->AddListener([coins, balance] {
        *balance += 50;
        // Thousands separated: 12,500.
        std::string digits = std::to_string(*balance), text;
        // A comma goes before a digit when the number of digits left, counting that one, is a
        // multiple of 3. For 12500 that is at i = 2, with 3 left, giving "12,500". The test i > 0
        // avoids a leading comma in numbers such as 125000, where 6 are left at the start.
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
            text += digits[i];
        }
        // The balance has already grown by now; if the label is gone, just the display is skipped.
        if (coins) coins->text = text;
    });

    // A panel that is not available yet: half faded by its canvas group.
    RectTransform* daily = UiNode::Create(world, canvas, "Daily", {0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-120, 250});
    // Stretched along the bottom with 60 free on either side. It covers 70 to 320 in height, below
    // the button that starts at 390.
    Picture(daily, "ui/sample/panel", ImageType::Sliced);
    // The group acts on everything under the panel, so the gift and both texts fade with it and
    // need no colours of their own for that.
    o.daily = daily->gameObject()->AddComponent<CanvasGroup>();
    o.daily->alpha = 0.5f;
    o.daily->interactable = false;
    Picture(UiNode::Create(world, daily->transform(), "Gift", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {120, 4}, {150, 150}), "ui/sample/gift");
    // The pivot is the lower left corner, so the title stands on the panel's middle line, while
    // the next label hangs 6 below it from its upper left corner. Both start at 230, past the gift
    // that ends at 195, and stop 30 before the panel's right edge.
    Label(UiNode::Create(world, daily->transform(), "Title", {0, 0.5f}, {1, 0.5f}, {0, 0}, {230, 0}, {-260, 80}), "DAILY REWARD", 56,
          {0.55f, 0.3f, 0.0f, 1}, TextAnchor::LowerLeft);
    Label(UiNode::Create(world, daily->transform(), "Wait", {0, 0.5f}, {1, 0.5f}, {0, 1}, {230, -6}, {-260, 70}), "Come back in 05:12:40", 42,
          {0.63f, 0.4f, 0.16f, 1}, TextAnchor::UpperLeft, false);
    return o;
}

}  // namespace Engine
