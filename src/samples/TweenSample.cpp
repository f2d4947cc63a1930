/*
 * Registers a set of vector sprites written as JSON, then builds a scene in which each object is
 * moved, turned, scaled or tinted by a tween of its own. The helpers in the unnamed namespace
 * write the sprite shapes and create the sprites, labels and UI elements. Build uses them from top
 * to bottom, starts each tween right after creating its object, and stores the object in the
 * returned struct. The result panel differs: its pop, its three stars and its final tag are
 * chained in one sequence, so they run one after another.
 */
#include "samples/TweenSample.h"

#include <cmath>
#include <string>

#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UIImage.h"

namespace Engine {
namespace {

// The order here is the order of the rows from top to bottom, and of Objects::eases.
constexpr Ease kRowEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce, Ease::Flash};
const Color kInk{0.2f, 0.25f, 0.33f, 1.0f};

// Writes a number for the JSON with at most one decimal. std::to_string gives six decimals, so 70
// becomes "70.000000", then "70." and, once the point is dropped, "70"; 12.34 becomes "12.3". The
// zeros of a whole number are kept because the erase stops at the point.
std::string Num(float v) {
    std::string s = std::to_string(std::round(v * 10.0f) / 10.0f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// "[[x, y], ...]" of `count` points around (cx, cy) (sprite pixels, y down), starting at
// the top, alternating between radius r0 and r1 (equal radii: a regular polygon).
std::string Ring(float cx, float cy, int count, float r0, float r1) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        // Minus 90 degrees is the top, since y points down; for the same reason growing angles run
        // clockwise.
        float a = -Mathf::Pi / 2.0f + Mathf::TwoPi * static_cast<float>(i) / static_cast<float>(count);
        // The count must be even when the radii differ, or the last and the first point would both
        // be outer ones.
        float r = i % 2 == 0 ? r0 : r1;
        out += (i ? ", [" : "[") + Num(cx + r * std::cos(a)) + ", " + Num(cy + r * std::sin(a)) + "]";
    }
    return out + "]";
}

// A slice of the wheel from angle a0 to a1 (degrees clockwise from the top).
std::string Slice(float a0, float a1, const char* fill) {
    // A point of the wheel's rim: taking off 90 degrees turns "from the top" into the usual angle.
    // For 90 degrees and radius 70 it gives [145, 75], the rightmost point.
    auto p = [](float deg, float r) {
        float a = (deg - 90.0f) * Mathf::Deg2Rad;
        return "[" + Num(75.0f + r * std::cos(a)) + ", " + Num(75.0f + r * std::sin(a)) + "]";
    };
    std::string pts = "[[75, 75]";
    // The arc is drawn as chords of 5 degrees, so a slice of 45 degrees has 10 rim points plus the
    // centre. The 0.01 makes sure that rounding in d does not drop the last point, which would
    // leave a gap before the next slice.
    for (float d = a0; d <= a1 + 0.01f; d += 5.0f) pts += ", " + p(d, 70.0f);
    return R"({"type": "polygon", "points": )" + pts + R"(], "fill": ")" + fill + R"("})";
}

void AddSprites() {
    auto& lib = SpriteLibrary::Default();
    auto add = [&lib](const char* name, const std::string& json) {
        // A name that is already loaded is left alone, so building the sample again does not add
        // its sprites twice.
        if (!lib.IsLoaded(name)) lib.AddFromJson(name, json);
    };
    // 54 x 96 pixels at 5 pixels per unit cover 10.8 x 19.2 units, the full width of the stage.
    add("tween-sample/backdrop", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
        {"type": "rect", "rect": [0, 0, 54, 96],
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#E0F2FE"], [0.5, "#F8FAFC"], [1, "#FEF3C7"]]}}]})");
    // The side borders are as wide as the corner radius, so the rounded ends keep their shape when
    // the track is stretched.
    add("tween-sample/track", R"({"size": [40, 16], "border": [8, 0, 8, 0], "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 40, 16], "radius": 8, "fill": "#D5DEE8"}]})");
    add("tween-sample/ball", R"({"size": [56, 56], "shapes": [
        {"type": "circle", "center": [28, 28], "radius": 26, "fill": "#FF7A45", "stroke": "#B93C12", "strokeWidth": 3},
        {"type": "circle", "center": [20, 19], "radius": 7, "fill": "#FFFFFF90"}]})");
    add("tween-sample/heart", R"({"size": [90, 90], "shapes": [
        {"type": "circle", "center": [25, 31], "radius": 22, "fill": "#F43F5E"},
        {"type": "circle", "center": [65, 31], "radius": 22, "fill": "#F43F5E"},
        {"type": "polygon", "points": [[4.5, 39], [85.5, 39], [45, 84]], "fill": "#F43F5E"},
        {"type": "circle", "center": [20, 25], "radius": 6, "fill": "#FFFFFF80"}]})");
    // Slot i covers 45 * i to 45 * (i + 1) degrees, in alternating colours. Each slice is followed
    // by a comma because the rim, the mark and the hub come after them, drawn on top.
    std::string wheel = R"({"size": [150, 150], "shapes": [)";
    for (int i = 0; i < 8; ++i)
        wheel += Slice(45.0f * static_cast<float>(i), 45.0f * static_cast<float>(i + 1), i % 2 ? "#06D6A0" : "#FFD166") + ", ";
    wheel += R"({"type": "circle", "center": [75, 75], "radius": 70, "stroke": "#334155", "strokeWidth": 4},
        {"type": "circle", "center": [75, 15], "radius": 10, "fill": "#E11D48", "stroke": "#FFFFFF", "strokeWidth": 3},
        {"type": "circle", "center": [75, 75], "radius": 13, "fill": "#334155"}]})";
    add("tween-sample/wheel", wheel);
    std::string spinner = R"({"size": [110, 110], "shapes": [)";
    for (int i = 0; i < 8; ++i) {
        // Eight dots, 45 degrees apart. Their opacity falls from 1 to 0.3 in steps of 0.1, which
        // Num can write without loss, and the uneven fade is what makes the turning visible.
        float a = -Mathf::Pi / 2.0f + Mathf::Pi / 4.0f * static_cast<float>(i);
        spinner += std::string(i ? ", " : "") + R"({"type": "circle", "center": [)" + Num(55.0f + 40.0f * std::cos(a)) + ", " +
                   Num(55.0f + 40.0f * std::sin(a)) + R"(], "radius": 10, "fill": "#3B82F6", "opacity": )" +
                   Num(1.0f - 0.1f * static_cast<float>(i)) + "}";
    }
    add("tween-sample/spinner", spinner + "]}");
    // 24 alternating points make 12 teeth, 30 degrees apart.
    add("tween-sample/saw", R"({"size": [130, 130], "shapes": [
        {"type": "polygon", "points": )" + Ring(65, 65, 24, 62, 49) + R"(, "fill": "#94A3B8", "stroke": "#475569", "strokeWidth": 3},
        {"type": "circle", "center": [65, 65], "radius": 18, "fill": "#475569"},
        {"type": "circle", "center": [65, 65], "radius": 6, "fill": "#E2E8F0"}]})");
    // Ten alternating points make a star with five tips. Its centre is at y = 58 rather than 55
    // because a star with a tip at the top reaches further up than down.
    add("tween-sample/star", R"({"size": [110, 110], "shapes": [
        {"type": "polygon", "points": )" + Ring(55, 58, 10, 52, 22) + R"(, "fill": "#FACC15", "stroke": "#CA8A04", "strokeWidth": 3}]})");
    add("tween-sample/gift", R"({"size": [90, 90], "shapes": [
        {"type": "roundedRect", "rect": [6, 24, 78, 62], "radius": 7, "fill": "#A855F7", "stroke": "#6B21A8", "strokeWidth": 3},
        {"type": "rect", "rect": [38, 24, 14, 62], "fill": "#FDE047"},
        {"type": "roundedRect", "rect": [2, 14, 86, 18], "radius": 5, "fill": "#C084FC", "stroke": "#6B21A8", "strokeWidth": 3},
        {"type": "circle", "center": [35, 9], "radius": 8, "fill": "#FDE047", "stroke": "#CA8A04", "strokeWidth": 2},
        {"type": "circle", "center": [55, 9], "radius": 8, "fill": "#FDE047", "stroke": "#CA8A04", "strokeWidth": 2}]})");
    // White, so that the sprite colour the tween drives is the colour seen.
    add("tween-sample/gem", R"({"size": [100, 100], "shapes": [
        {"type": "polygon", "points": [[50, 6], [94, 38], [50, 94], [6, 38]], "fill": "#FFFFFF", "stroke": "#94A3B8", "strokeWidth": 3},
        {"type": "line", "points": [[8, 38], [92, 38]], "stroke": "#CBD5E1", "strokeWidth": 2}]})");
    // The border of 30 pixels holds the 2 pixel margin and the 28 pixel corner radius, so the
    // corners are not distorted when the panel is stretched to 880 x 520.
    add("tween-sample/panel", R"({"size": [100, 100], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [2, 2, 96, 96], "radius": 28, "fill": "#FFFFFF", "stroke": "#CBD5E1", "strokeWidth": 3}]})");
}

// Returns the object so that the caller can start a tween on it. The sprite is given by name,
// which is why Build registers the sprites first.
GameObject* SpriteAt(World& world, const std::string& name, const char* sprite, Vector2 at, int order = 0) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().position({at.x, at.y, 0.0f});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->spriteName = sprite;
    r->orderInLayer = order;
    return go;
}

void Label(World& world, const std::string& text, Vector2 at, float size, TextAlignment align = TextAlignment::Center) {
    GameObject* go = world.CreateGameObject("Label " + text);
    go->transform().position({at.x, at.y, 0.0f});
    auto* t = go->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = kInk;
    t->alignment = align;
    // With the pivot on the left edge, `at` is where the text begins, whatever its length;
    // otherwise it would not line up with the track below it.
    if (align == TextAlignment::Left) t->pivot = {0.0f, 0.5f};
    t->orderInLayer = 5;
}

void Stage(World& world) {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag("MainCamera");
    cam->transform().localPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->fitMode = CameraFitMode::StageWidthOrHeight;
    c->backgroundColor = {0.94f, 0.96f, 0.98f, 1.0f};
    // The order of -100 keeps the backdrop behind the tracks (-1), the sprites (0) and the labels
    // (5).
    SpriteAt(world, "Backdrop", "tween-sample/backdrop", {0, 0}, -100);
    Label(world, "Tweens", {0.0f, 8.55f}, 0.55f);
}

// A child of `parent` anchored at `anchor`, its centre at `position`.
RectTransform* UiElement(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
    // The same anchor is passed as minimum and maximum, so the element keeps `size` instead of
    // stretching with its parent.
    return UiNode::Create(world, parent->transform(), name, anchor, anchor, {0.5f, 0.5f}, position, size);
}

Text* UiLabel(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
              const std::string& text, float fontSize, Color color) {
    return UiNode::AddLabel(*UiElement(world, name, parent, anchor, position, size), text, fontSize, color,
                            TextAnchor::MiddleCenter, true, true);
}

// Out to the peak quickly, then swings that shrink to nothing: progress 0 at both ends,
// so a tween toward `1 + punch` with it comes back to where it started.
float PunchCurve(float t) { return std::sin(5.0f * Mathf::Pi * t) * (1.0f - t); }

}  // namespace

// Sprites and camera come first, then the objects. No tween is kept here: the caller gets the
// objects and can watch the tweens through them.
TweenSample::Objects TweenSample::Build(World& world) {
    AddSprites();
    Stage(world);
    Objects out;

    float y = kFirstRowY;
    // Six rows, from y = 7.3 down to 2.55, which leaves room for the row of objects at 0.95.
    for (Ease ease : kRowEases) {
        GameObject* track = SpriteAt(world, std::string("Track ") + Easing::Name(ease), "tween-sample/track", {0.0f, y}, -1);
        auto* tr = track->GetComponent<SpriteRenderer>();
        tr->drawMode = SpriteDrawMode::Sliced;
        // The ball's centre travels 8 units, so the track is one ball wider, 8.56, and half a ball
        // fits at either end.
        tr->size = {kEaseToX - kEaseFromX + kBallSize, 0.16f};
        Label(world, Easing::Name(ease), {kEaseFromX - kBallSize * 0.5f, y + 0.38f}, 0.26f, TextAlignment::Left);
        GameObject* row = SpriteAt(world, std::string("Ease ") + Easing::Name(ease), "tween-sample/ball", {kEaseFromX, y});
        TransformTweens::MoveX(row->transform(), kEaseToX, 1.0f).SetEase(ease);
        out.eases.emplace_back(row);
        y -= kRowStep;
    }

    GameObject* pulse = SpriteAt(world, "Pulse", "tween-sample/heart", kPulseAt);
    // Four plays go up, down, up and down, 1.6 s in all. An even count is needed to end at the
    // starting scale; an odd one would stop at 1.5.
    TransformTweens::Scale(pulse->transform(), 1.5f, 0.4f).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo);
    Label(world, "yoyo loop", kPulseAt + Vector2{0.0f, -0.95f}, 0.26f);
    out.pulse = pulse;

    GameObject* wheel = SpriteAt(world, "Wheel", "tween-sample/wheel", kWheelAt);
    // -855 is two full turns (720) plus three slots of 45 degrees (135). Add turns by that amount;
    // taken as a target angle, the extra turns would be lost.
    TransformTweens::LocalRotate(wheel->transform(), -855.0f, 4.0f, RotateMode::Add);
    Label(world, "rotate", kWheelAt + Vector2{0.0f, -0.95f}, 0.26f);
    out.wheel = wheel;

    GameObject* spinner = SpriteAt(world, "Spinner", "tween-sample/spinner", kSpinnerAt);
    // Each play starts where the last one ended (0 to 90, 90 to 180), and the linear ease keeps
    // the speed equal across the joins. With -1 loops this tween does not end by itself, unlike
    // the others.
    TransformTweens::LocalRotate(spinner->transform(), 90.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Label(world, "endless loop", kSpinnerAt + Vector2{0.0f, -0.95f}, 0.26f);
    out.spinner = spinner;

    GameObject* trap = SpriteAt(world, "Trap", "tween-sample/saw", kTrapAt);
    // Set before the shake is created, so that the shake swings around 10 degrees and not around
    // 0.
    trap->transform().localRotation(10.0f);
    // The strength is on z alone, so the saw turns within the picture plane. With the delay it
    // runs from 0.25 s to 1.25 s.
    TransformTweens::ShakeRotation(trap->transform(), 1.0f, Vector3{0.0f, 0.0f, 40.0f}, 30.0f, 20.0f, false).SetDelay(0.25f);
    Label(world, "shake", kTrapAt + Vector2{0.0f, -0.95f}, 0.26f);
    out.trap = trap;

    GameObject* star = SpriteAt(world, "Star", "tween-sample/star", kStarAt);
    TransformTweens::PunchRotation(star->transform(), 15.0f, 1.0f, 5.0f, 1.0f);
    Label(world, "punch rotation", kStarAt + Vector2{0.0f, -0.85f}, 0.26f);
    out.star = star;

    GameObject* gift = SpriteAt(world, "Gift", "tween-sample/gift", kGiftAt);
    // PunchCurve scales the distance from 1 to 1.35. At t = 0.1 it is 0.9, so the scale is 1.315;
    // at t = 0.3 it is -0.7, so the box shrinks to 0.755. With the 0.4 s delay the first of these
    // falls on kShotTime.
    TransformTweens::Scale(gift->transform(), 1.0f + kGiftPunch, 1.0f).SetEase(PunchCurve).SetDelay(0.4f);
    Label(world, "punch scale", kGiftAt + Vector2{0.0f, -0.85f}, 0.26f);
    out.gift = gift;

    GameObject* gem = SpriteAt(world, "Gem", "tween-sample/gem", kGemAt);
    auto* gemSprite = gem->GetComponent<SpriteRenderer>();
    // A generic tween over a getter and a setter. Both capture the raw renderer pointer, so they
    // must not run after the renderer is gone; the renderer is also passed as the tween's target.
    Tweens::To(gemSprite, [gemSprite] { return gemSprite->color; }, [gemSprite](Color c) { gemSprite->color = c; }, kGemColor, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Label(world, "colour", kGemAt + Vector2{0.0f, -0.85f}, 0.26f);
    out.gem = gem;

    // The UI: a result panel that pops up and fills its stars in a sequence.
    GameObject* canvasObject = world.CreateGameObject("Tween Canvas");
    canvasObject->AddComponent<Canvas>()->rectTransform();
    out.canvas = canvasObject;
    // Anchored to the bottom centre: with its centre 400 up and a height of 520, the panel covers
    // 140 to 660 above the canvas's lower edge.
    RectTransform* panelRect = UiElement(world, "Panel", canvasObject, {0.5f, 0.0f}, {0.0f, 400.0f}, {880.0f, 520.0f});
    GameObject* panel = panelRect->gameObject();
    auto* panelImage = panel->AddComponent<UIImage>();
    panelImage->spriteName = "tween-sample/panel";
    panelImage->type = ImageType::Sliced;
    // The panel starts at nothing, and its title, hint and stars with it since they are its
    // children, until the sequence scales it up.
    panel->transform().localScale(Vector3::Zero());
    UiLabel(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -85.0f}, {800.0f, 90.0f}, "Level complete!", 64.0f, kInk);
    Text* hint = UiLabel(world, "Hint", panel, {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 70.0f}, "Tap to continue", 44.0f,
                         {0.39f, 0.45f, 0.55f, 1.0f});
    // This fade is not part of the sequence: it starts at once, while the panel is still growing,
    // and runs for 3.2 s.
    Tweens::To(hint, [hint] { return hint->color.a; }, [hint](float a) { hint->color.a = a; }, 0.2f, 0.8f)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo);
    out.hint = hint->gameObject();

    // The callback runs later than this function, so it holds a Ref, which it can test, rather
    // than the bare pointer.
    Ref<GameObject> panelRef(panel);
    Sequence seq = Tweens::CreateSequence();
    // Appended tweens run back to back: the pop ends at 0.2 s, the settling at 0.3 s, and the
    // stars at 0.45, 0.6 and 0.75 s. At 0.5 s the first star is full and the second is growing.
    seq.Append(TransformTweens::Scale(panel->transform(), 1.1f, 0.2f).SetEase(Ease::OutBack))
        .Append(TransformTweens::Scale(panel->transform(), 1.0f, 0.1f));
    for (int i = 0; i < 3; ++i) {
        // The stars sit at x = -190, 0 and 190, so 160 wide they are 30 apart.
        RectTransform* s = UiElement(world, "Star " + std::to_string(i + 1), panel, {0.5f, 0.5f},
                                     {-190.0f + 190.0f * static_cast<float>(i), 10.0f}, {160.0f, 160.0f});
        auto* img = s->gameObject()->AddComponent<UIImage>();
        img->spriteName = "tween-sample/star";
        img->preserveAspect = true;
        // Hidden until its own step of the sequence, even though the panel is already at full size
        // by then.
        s->transform().localScale(Vector3::Zero());
        seq.Append(TransformTweens::Scale(s->transform(), 1.0f, 0.15f).SetEase(Ease::OutQuad));
        out.panelStars.emplace_back(s->gameObject());
    }
    // Appended after the loop, so the tag appears once the last star is done, and can be waited
    // for as the end of the sequence.
    seq.AppendCallback([panelRef] {
           if (panelRef) panelRef->tag("Shown");
       })
        .SetTarget(panelRef);
    out.panel = panel;
    return out;
}

}  // namespace Engine
