/*
 * Builds three scenes in code: a level-like picture, a set of particle effects and a fixed drawing
 * load. Each builder registers the sprite table, adds a camera and then creates its objects
 * through Spawn, directly or by way of AddSprite, AddText and AddHill. Sprites are shape
 * descriptions found by name, so a "sample/..." string in a builder has to match an entry of
 * kSprites. The builders run once; what moves afterwards is driven by the components they attach,
 * such as SampleOrbit, the particle systems and the scrolling water.
 */
#include "samples/RenderSamples.h"

#include <cmath>
#include <string>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "samples/SampleSprite.h"

namespace Engine {
namespace {

// 100 pixels a unit, like every stage sprite: at the 1080 x 1920 reference they draw 1:1.
const SampleSprite kSprites[] = {
    {"sample/sky", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
        {"type": "rect", "rect": [0, 0, 54, 96],
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#4FB6EC"], [0.6, "#9FDDF7"], [1, "#E3F6FC"]]}}]})"},
    {"sample/night", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
        {"type": "rect", "rect": [0, 0, 54, 96],
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#141B3C"], [0.7, "#2B3A6E"], [1, "#4A4F8C"]]}}]})"},
    {"sample/sun", R"({"size": [220, 220], "shapes": [
        {"type": "circle", "center": [110, 110], "radius": 110,
         "fill": {"type": "radial", "center": [110, 110], "radius": 110, "stops": [[0.45, "#FFF3B0AA"], [1, "#FFF3B000"]]}},
        {"type": "circle", "center": [110, 110], "radius": 56, "fill": "#FFD447", "stroke": "#FFB81C", "strokeWidth": 6}]})"},
    {"sample/cloud", R"({"size": [260, 120], "shapes": [
        {"type": "ellipse", "center": [132, 88], "radii": [118, 26], "fill": "#D6EEF8"},
        {"type": "ellipse", "center": [130, 80], "radii": [118, 30], "fill": "#FFFFFF"},
        {"type": "circle", "center": [88, 64], "radius": 40, "fill": "#FFFFFF"},
        {"type": "circle", "center": [148, 50], "radius": 48, "fill": "#FFFFFF"},
        {"type": "circle", "center": [204, 70], "radius": 32, "fill": "#FFFFFF"}]})"},
    {"sample/platform", R"({"size": [200, 64], "border": [32, 24, 32, 34], "shapes": [
        {"type": "roundedRect", "rect": [2, 10, 196, 52], "radius": 16,
         "fill": {"type": "linear", "from": [0, 10], "to": [0, 62], "stops": [[0, "#B77A45"], [1, "#80502B"]]}, "stroke": "#5E3A1E", "strokeWidth": 4},
        {"type": "circle", "center": [56, 46], "radius": 5, "fill": "#6B4324"},
        {"type": "circle", "center": [140, 40], "radius": 4, "fill": "#6B4324"},
        {"type": "roundedRect", "rect": [2, 2, 196, 28], "radius": 14, "fill": "#6FD04E", "stroke": "#3F8F2C", "strokeWidth": 4},
        {"type": "line", "points": [[16, 10], [184, 10]], "stroke": "#A6EC85", "strokeWidth": 4}]})"},
    {"sample/coin", R"({"size": [80, 80], "shapes": [
        {"type": "circle", "center": [40, 40], "radius": 35,
         "fill": {"type": "linear", "from": [0, 6], "to": [0, 74], "stops": [[0, "#FFE680"], [1, "#F5A623"]]}, "stroke": "#C27A0E", "strokeWidth": 5},
        {"type": "circle", "center": [40, 40], "radius": 22, "stroke": "#FFF2B8", "strokeWidth": 4},
        {"type": "polygon", "points": [[40, 28], [44, 37], [53, 38], [46, 44], [48, 53], [40, 48], [32, 53], [34, 44], [27, 38], [36, 37]], "fill": "#FFF7D6"}]})"},
    {"sample/key", R"({"size": [110, 56], "shapes": [
        {"type": "circle", "center": [26, 28], "radius": 17, "stroke": "#B07A00", "strokeWidth": 14},
        {"type": "circle", "center": [26, 28], "radius": 17, "stroke": "#FFC83D", "strokeWidth": 8},
        {"type": "roundedRect", "rect": [40, 22, 62, 12], "radius": 4, "fill": "#FFC83D", "stroke": "#B07A00", "strokeWidth": 3},
        {"type": "rect", "rect": [84, 32, 10, 14], "fill": "#FFC83D", "stroke": "#B07A00", "strokeWidth": 3},
        {"type": "rect", "rect": [68, 32, 8, 10], "fill": "#FFC83D", "stroke": "#B07A00", "strokeWidth": 3}]})"},
    {"sample/spikes", R"({"size": [120, 60], "shapes": [
        {"type": "polygon", "points": [[4, 46], [20, 6], [36, 46]], "fill": {"type": "linear", "from": [0, 6], "to": [0, 46], "stops": [[0, "#FFFFFF"], [1, "#9AA9B5"]]}, "stroke": "#34424D", "strokeWidth": 3},
        {"type": "polygon", "points": [[42, 46], [60, 2], [78, 46]], "fill": {"type": "linear", "from": [0, 2], "to": [0, 46], "stops": [[0, "#FFFFFF"], [1, "#9AA9B5"]]}, "stroke": "#34424D", "strokeWidth": 3},
        {"type": "polygon", "points": [[84, 46], [100, 6], [116, 46]], "fill": {"type": "linear", "from": [0, 6], "to": [0, 46], "stops": [[0, "#FFFFFF"], [1, "#9AA9B5"]]}, "stroke": "#34424D", "strokeWidth": 3},
        {"type": "rect", "rect": [0, 44, 120, 14], "fill": "#E04848", "stroke": "#34424D", "strokeWidth": 3},
        {"type": "polygon", "points": [[14, 45], [26, 45], [16, 57], [4, 57]], "fill": "#FFFFFF"},
        {"type": "polygon", "points": [[44, 45], [56, 45], [46, 57], [34, 57]], "fill": "#FFFFFF"},
        {"type": "polygon", "points": [[74, 45], [86, 45], [76, 57], [64, 57]], "fill": "#FFFFFF"},
        {"type": "polygon", "points": [[104, 45], [116, 45], [106, 57], [94, 57]], "fill": "#FFFFFF"}]})"},
    {"sample/stickman", R"({"size": [64, 124], "pivot": [0.5, 0.5], "shapes": [
        {"type": "line", "points": [[32, 34], [32, 78]], "stroke": "#2E2E38", "strokeWidth": 14},
        {"type": "line", "points": [[12, 64], [32, 46], [52, 64]], "stroke": "#2E2E38", "strokeWidth": 13},
        {"type": "line", "points": [[16, 116], [32, 78], [48, 116]], "stroke": "#2E2E38", "strokeWidth": 13},
        {"type": "line", "points": [[32, 34], [32, 78]], "stroke": "#FFFFFF", "strokeWidth": 8},
        {"type": "line", "points": [[12, 64], [32, 46], [52, 64]], "stroke": "#FFFFFF", "strokeWidth": 7},
        {"type": "line", "points": [[16, 116], [32, 78], [48, 116]], "stroke": "#FFFFFF", "strokeWidth": 7},
        {"type": "circle", "center": [32, 20], "radius": 16, "fill": "#FFFFFF", "stroke": "#2E2E38", "strokeWidth": 4},
        {"type": "circle", "center": [27, 19], "radius": 2.6, "fill": "#2E2E38"},
        {"type": "circle", "center": [38, 19], "radius": 2.6, "fill": "#2E2E38"}]})"},
    {"sample/gate", R"({"size": [124, 184], "pivot": [0.5, 0], "shapes": [
        {"type": "roundedRect", "rect": [2, 2, 120, 180], "radius": 58, "fill": "#8E63D9", "stroke": "#4B2C86", "strokeWidth": 5},
        {"type": "rect", "rect": [2, 120, 120, 62], "fill": "#8E63D9", "stroke": "#4B2C86", "strokeWidth": 5},
        {"type": "roundedRect", "rect": [20, 22, 84, 158], "radius": 42,
         "fill": {"type": "linear", "from": [0, 22], "to": [0, 180], "stops": [[0, "#2C1B52"], [1, "#5B3D99"]]}},
        {"type": "polygon", "points": [[62, 70], [68, 84], [83, 85], [71, 94], [75, 109], [62, 100], [49, 109], [53, 94], [41, 85], [56, 84]], "fill": "#FFD84D"}]})"},
    {"sample/crate", R"({"size": [100, 100], "shapes": [
        {"type": "roundedRect", "rect": [3, 3, 94, 94], "radius": 8, "fill": "#DDA35E", "stroke": "#8B5A2B", "strokeWidth": 6},
        {"type": "rect", "rect": [16, 16, 68, 68], "stroke": "#A8713B", "strokeWidth": 5},
        {"type": "line", "points": [[18, 18], [82, 82]], "stroke": "#A8713B", "strokeWidth": 8, "cap": "butt"}]})"},
    {"sample/water", R"({"size": [128, 64], "shapes": [
        {"type": "rect", "rect": [0, 0, 128, 64], "fill": {"type": "linear", "from": [0, 0], "to": [0, 64], "stops": [[0, "#5CC3F7E6"], [1, "#1F6FD6F2"]]}},
        {"type": "line", "points": [[0, 14], [16, 9], [32, 8], [48, 11], [64, 16], [80, 20], [96, 21], [112, 18], [128, 14]], "stroke": "#FFFFFFB0", "strokeWidth": 4, "cap": "butt"},
        {"type": "line", "points": [[20, 40], [44, 40]], "stroke": "#FFFFFF40", "strokeWidth": 3},
        {"type": "line", "points": [[84, 50], [100, 50]], "stroke": "#FFFFFF40", "strokeWidth": 3}]})"},
    {"sample/beam", R"({"size": [64, 24], "shapes": [
        {"type": "rect", "rect": [0, 0, 64, 24], "fill": {"type": "linear", "from": [0, 0], "to": [0, 24], "stops": [[0, "#FFE45C00"], [0.5, "#FFE45CCC"], [1, "#FFE45C00"]]}},
        {"type": "rect", "rect": [0, 8, 64, 8], "fill": "#FFF8C9"},
        {"type": "roundedRect", "rect": [6, 9, 18, 6], "radius": 3, "fill": "#FFFFFF"},
        {"type": "roundedRect", "rect": [38, 9, 10, 6], "radius": 3, "fill": "#FFFFFF"}]})"},
    {"sample/rope", R"({"size": [32, 12], "shapes": [
        {"type": "rect", "rect": [0, 1, 32, 10], "fill": "#C08A52"},
        {"type": "polygon", "points": [[0, 1], [8, 1], [18, 11], [10, 11]], "fill": "#8E5F31"},
        {"type": "polygon", "points": [[16, 1], [24, 1], [34, 11], [26, 11]], "fill": "#8E5F31"},
        {"type": "line", "points": [[0, 1], [32, 1]], "stroke": "#6B4524", "strokeWidth": 2, "cap": "butt"},
        {"type": "line", "points": [[0, 11], [32, 11]], "stroke": "#6B4524", "strokeWidth": 2, "cap": "butt"}]})"},
    {"sample/ball", R"({"size": [64, 64], "shapes": [
        {"type": "circle", "center": [32, 32], "radius": 28, "fill": {"type": "radial", "center": [24, 22], "radius": 40, "stops": [[0, "#FF9AC1"], [1, "#E0336F"]]}, "stroke": "#9C1E4B", "strokeWidth": 4},
        {"type": "ellipse", "center": [23, 20], "radii": [8, 5], "fill": "#FFFFFFB0"}]})"},
    {"sample/pole", R"({"size": [24, 100], "pivot": [0.5, 0], "shapes": [
        {"type": "roundedRect", "rect": [6, 10, 12, 90], "radius": 4, "fill": "#6F7C88", "stroke": "#3B4650", "strokeWidth": 3},
        {"type": "circle", "center": [12, 12], "radius": 10, "fill": "#AEB9C2", "stroke": "#3B4650", "strokeWidth": 3}]})"},
    {"sample/lamp", R"({"size": [80, 70], "shapes": [
        {"type": "roundedRect", "rect": [4, 10, 56, 50], "radius": 10, "fill": "#5A6B7A", "stroke": "#2F3A44", "strokeWidth": 4},
        {"type": "polygon", "points": [[60, 18], [76, 10], [76, 60], [60, 52]], "fill": "#FFE45C", "stroke": "#2F3A44", "strokeWidth": 4},
        {"type": "circle", "center": [30, 35], "radius": 10, "fill": "#FFE45C", "stroke": "#2F3A44", "strokeWidth": 3}]})"},
    {"sample/star", R"({"size": [48, 48], "shapes": [
        {"type": "polygon", "points": [[24, 0], [29, 19], [48, 24], [29, 29], [24, 48], [19, 29], [0, 24], [19, 19]], "fill": "#FFFFFF"}]})"},
    {"sample/puff", R"({"size": [64, 64], "pixelsPerUnit": 64, "shapes": [
        {"type": "circle", "center": [32, 32], "radius": 32, "fill": {"type": "radial", "center": [32, 32], "radius": 32, "stops": [[0, "#FFFFFFFF"], [0.55, "#FFFFFFB0"], [1, "#FFFFFF00"]]}}]})"},
    {"sample/confetti", R"({"size": [20, 12], "pixelsPerUnit": 100, "shapes": [{"type": "roundedRect", "rect": [0, 0, 20, 12], "radius": 3, "fill": "#FFFFFF"}]})"},
    {"sample/fan", R"({"size": [160, 60], "pivot": [0.5, 1], "shapes": [
        {"type": "roundedRect", "rect": [2, 2, 156, 40], "radius": 10, "fill": "#8796A3", "stroke": "#3B4650", "strokeWidth": 4},
        {"type": "line", "points": [[24, 14], [136, 14]], "stroke": "#3B4650", "strokeWidth": 4},
        {"type": "line", "points": [[24, 28], [136, 28]], "stroke": "#3B4650", "strokeWidth": 4},
        {"type": "rect", "rect": [30, 42, 100, 16], "fill": "#5A6773", "stroke": "#3B4650", "strokeWidth": 3}]})"},
    {"sample/basin", R"({"size": [200, 70], "pivot": [0.5, 0], "shapes": [
        {"type": "polygon", "points": [[4, 4], [196, 4], [176, 66], [24, 66]], "fill": {"type": "linear", "from": [0, 4], "to": [0, 66], "stops": [[0, "#C9D3DB"], [1, "#8494A2"]]}, "stroke": "#3B4650", "strokeWidth": 5},
        {"type": "roundedRect", "rect": [0, 0, 200, 14], "radius": 7, "fill": "#E6ECF0", "stroke": "#3B4650", "strokeWidth": 4}]})"},
};

// The builders create their objects through this one helper. They set no parent, so the local
// values given here are also the world values. Rotation is in degrees.
GameObject* Spawn(World& world, const char* name, Vector3 position, float rotation = 0.0f, Vector3 scale = Vector3::One()) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().localPosition(position);
    go->transform().localRotation(rotation);
    go->transform().localScale(scale);
    return go;
}

// Returns the renderer so that a caller can set what has no parameter here, as the platforms do
// with drawMode and size and the red stickman with flipX.
SpriteRenderer* AddSprite(World& world, const char* name, const char* sprite, Vector3 position, const char* layer = "Default",
                          int order = 0, Color color = Color::White(), Vector3 scale = Vector3::One(), float rotation = 0.0f) {
    SpriteRenderer* r = Spawn(world, name, position, rotation, scale)->AddComponent<SpriteRenderer>();
    r->spriteName = sprite;
    r->sortingLayer = layer;
    r->orderInLayer = order;
    r->color = color;
    return r;
}

// Standing at z = -10 leaves the scenes, which use z from 0 to 50, in front of the camera. At 100
// pixels a unit, 1080 x 1920 pixels show 10.8 x 19.2 units, so visible positions run from about
// -5.4 to 5.4 across and -9.6 to 9.6 up. The hex text must parse, since the result is dereferenced
// unchecked.
Camera* AddCamera(World& world, const char* backgroundHex) {
    GameObject* go = Spawn(world, "Main Camera", {0.0f, 0.0f, -10.0f});
    go->tag("MainCamera");
    Camera* cam = go->AddComponent<Camera>();
    cam->fitMode = CameraFitMode::StageWidthOrHeight;
    cam->backgroundColor = *Color::FromHex(backgroundHex);
    cam->SetPixelSize(1080, 1920);
    return cam;
}

// Text goes to the "Foreground" layer whatever the caller draws around it. The builders leave
// maxWidth at 0, and the one text of two lines carries its own line break.
TextRenderer* AddText(World& world, const char* name, const std::string& text, Vector3 position, float size, bool bold,
                      Color color = Color::White(), float maxWidth = 0.0f) {
    TextRenderer* t = Spawn(world, name, position)->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->maxWidth = maxWidth;
    t->sortingLayer = "Foreground";
    return t;
}

// Moves its object around a circle, so the sample's trail has something to follow.
class SampleOrbit : public Component {
public:
    Vector2 center;
    float radius = 1.0f;
    float speed = 3.0f;  // radians per second
    float angle = 0.0f;
    void Update() override {
        // The angle grows with frame time, so the pace does not depend on the frame rate: at 3
        // radians per second one turn takes about 2.1 s.
        angle += speed * Time::deltaTime();
        Vector3 p = transform().position();
        // The factor 0.55 flattens the circle to an ellipse: a radius of 1.7 reaches 1.7 sideways
        // but only 0.935 up and down. The position is set outright, so the spawn point counts only
        // until the first Update; z is kept.
        transform().position({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle) * 0.55f, p.z});
    }
};

// Hills as shapes: a wavy top edge over a flat bottom.
ShapeRenderer* AddHill(World& world, const char* name, float baseY, float height, float phase, Color fill, Color outline, int order) {
    ShapeRenderer* s = Spawn(world, name, {0.0f, baseY, 2.0f})->AddComponent<ShapeRenderer>();
    // The outline goes from the bottom left corner along the top edge to the bottom right corner,
    // so it closes without crossing itself. Points are relative to the object, which sits at
    // baseY. At 12 units wide the shape is broader than the 10.8 units in view, which keeps its
    // side edges off the screen.
    s->points.push_back({-6.0f, -6.0f});
    for (int i = 0; i <= 24; ++i) {
        // 25 samples half a unit apart: i = 0 gives -6, i = 12 gives 0 and i = 24 gives 6.
        float x = -6.0f + 12.0f * static_cast<float>(i) / 24.0f;
        // The first wave stays between 0.1 and 1.0 times the height, and the second adds up to
        // 0.25 either way. A height of 1.5 therefore keeps the edge between -0.1 and 1.75, well
        // above the bottom at -6. The phase shifts both waves, so hills with different phases have
        // their crests in different places.
        s->points.push_back({x, height * (0.55f + 0.45f * std::sin(x * 0.9f + phase)) + 0.25f * std::sin(x * 2.3f + phase)});
    }
    s->points.push_back({6.0f, -6.0f});
    s->fillColor = fill;
    s->outlineColor = outline;
    s->outlineWidth = 0.08f;
    s->sortingLayer = "Background";
    s->orderInLayer = order;
    return s;
}

}  // namespace

// The argument selects the overload that takes a table, so this does not call itself. Each builder
// calls it first, which lets any one scene be built without the others.
void AddSampleSprites() { AddSampleSprites(kSprites); }

void BuildDrawingSample(World& world) {
    AddSampleSprites();
    AddCamera(world, "#9FDDF7");
    // 54 x 96 pixels at 5 pixels a unit make 10.8 x 19.2 units, exactly the camera's reference
    // view. Order -10 puts it behind the sun at -5 and the clouds at -4 in the same layer.
    AddSprite(world, "Sky", "sample/sky", {0, 0, 50}, "Background", -10);
    AddSprite(world, "Sun", "sample/sun", {3.5f, 6.6f, 40}, "Background", -5);
    AddSprite(world, "Cloud", "sample/cloud", {-3.0f, 5.3f, 30}, "Background", -4);
    // The same cloud again, smaller and fainter: scale 0.7 with alpha 0.8 here, 0.5 with 0.55 for
    // the next. The tint is white, so only the opacity changes.
    AddSprite(world, "Cloud Small", "sample/cloud", {1.2f, 4.3f, 30}, "Background", -4, {1, 1, 1, 0.8f}, {0.7f, 0.7f, 1});
    AddSprite(world, "Cloud Far", "sample/cloud", {4.3f, 3.0f, 30}, "Background", -4, {1, 1, 1, 0.55f}, {0.5f, 0.5f, 1});
    // Both hills lie at z = 2 in the background layer, so the order, 0 against 1, decides which
    // one is in front. Their phases, 0.4 and 2.1, keep the two ridges from running in parallel.
    AddHill(world, "Hill Back", -2.2f, 1.5f, 0.4f, *Color::FromHex("#A8E08F"), *Color::FromHex("#86C96C"), 0);
    AddHill(world, "Hill Front", -3.6f, 1.1f, 2.1f, *Color::FromHex("#7DCB63"), *Color::FromHex("#5DAA47"), 1);

    // Title and caption: markup colours part of the text.
    AddText(world, "Title", "<color=#FFD84D>Level</color> 1", {0.0f, 8.4f, 0}, 1.0f, true);
    AddText(world, "Caption", "Grab the <color=#FFC83D>coins</color> and the <color=#FFC83DFF>key</color>,\nthen reach the <color=#B388FF>gate</color>!",
            {0.0f, 7.1f, 0}, 0.42f, false, *Color::FromHex("#1D3557"));

    // Platforms: one sprite, sliced to every width.
    struct Slab { float x, y, w; };
    const Slab slabs[] = {{-2.9f, -0.9f, 4.6f}, {2.7f, 1.5f, 4.2f}, {0.2f, -4.7f, 6.6f}, {-3.6f, 3.6f, 2.8f}};
    int i = 0;
    for (const Slab& s : slabs) {
        // The names run from "Platform 0" to "Platform 3". The text behind c_str() lives only
        // until the end of this statement, so the pointer must not be kept beyond the call.
        SpriteRenderer* p = AddSprite(world, ("Platform " + std::to_string(i++)).c_str(), "sample/platform", {s.x, s.y, 0});
        p->drawMode = SpriteDrawMode::Sliced;
        // 0.64 is the sprite's own height, 64 pixels at 100 a unit, so only the width is
        // stretched. The 32 pixel borders at the left and right stay 0.32 wide: on the 4.6 slab
        // the middle part fills the other 3.96.
        p->size = {s.w, 0.64f};
    }

    // Water: a quad with a repeating, scrolling texture.
    MeshRenderer* water = Spawn(world, "Water", {0.0f, -8.45f, 0})->AddComponent<MeshRenderer>();
    // As wide as the view, and centred at -8.45 with half its height being 1.15, so the lower edge
    // meets the bottom of the view at -9.6.
    water->size = {10.8f, 2.3f};
    water->material.texture = "sample/water";
    // One tile is 128 pixels or 1.28 units wide, so the quad takes about 8.4 repeats without
    // squeezing the waves. The wave line in the texture starts and ends at the same height, 14,
    // which is why neighbouring tiles join up.
    water->material.tiling = {10.8f / 1.28f, 1.0f};
    water->scrollSpeed = {0.35f, 0.0f};
    water->sortingLayer = "Foreground";

    // Hazards, pickups, exit.
    AddSprite(world, "Spikes", "sample/spikes", {1.2f, -4.08f, 0});
    // The sprite is 1.2 units wide, the distance between the two, so they join into one strip.
    // Both stand on the lowest slab: its top is -4.7 + 0.32 = -4.38, and half the spikes' height
    // of 0.6 above that gives -4.08.
    AddSprite(world, "Spikes 2", "sample/spikes", {2.4f, -4.08f, 0});
    // This sprite's pivot is at its foot, so its y is the slab's top, -4.38, with no half height
    // to add.
    AddSprite(world, "Gate", "sample/gate", {-2.0f, -4.38f, 1});
    AddSprite(world, "Key", "sample/key", {2.9f, 2.45f, 0}, "Default", 0, Color::White(), Vector3::One(), -18.0f);
    for (int c = 0; c < 5; ++c) {
        // A shallow arc over the left platform: y goes 0.35, 0.60, 0.70, 0.59, 0.33 while x moves
        // on by 0.75.
        float x = -4.4f + c * 0.75f, y = 0.35f + 0.35f * std::sin(c * 0.8f);
        AddSprite(world, "Coin", "sample/coin", {x, y, 0}, "Default", 2);
    }
    // Two still poses of the coin: here an alpha of 0.45 stands for fading, and below a width of
    // 0.45 stands for a coin turned partly away.
    AddSprite(world, "Coin Fading", "sample/coin", {2.0f, -3.0f, 0}, "Default", 2, {1, 1, 1, 0.45f});
    AddSprite(world, "Coin Spin", "sample/coin", {3.2f, -3.0f, 0}, "Default", 2, Color::White(), {0.45f, 1, 1});

    // The two stickmen: one white sprite, tinted to each one's colour; the second faces left.
    AddSprite(world, "Stickman Blue", "sample/stickman", {-4.0f, -0.0f, 0}, "Default", 5, *Color::FromHex("#4D9BFF"));
    SpriteRenderer* red = AddSprite(world, "Stickman Red", "sample/stickman", {-1.4f, -0.0f, 0}, "Default", 5, *Color::FromHex("#FF6B6B"));
    red->flipX = true;

    // Crates stacked by order in layer (and one behind by z).
    AddSprite(world, "Crate Back", "sample/crate", {1.3f, 2.3f, 1}, "Default", 0, {0.85f, 0.85f, 0.85f, 1});
    AddSprite(world, "Crate", "sample/crate", {1.75f, 2.05f, 0}, "Default", 1);
    AddSprite(world, "Crate Front", "sample/crate", {2.15f, 2.35f, 0}, "Default", 2, Color::White(), {0.8f, 0.8f, 1}, 12.0f);

    // A light beam from a lamp to a mirror and up to the key: lines with a scrolling texture.
    AddSprite(world, "Lamp", "sample/lamp", {-4.9f, 4.42f, 0}, "Default", 3);
    ShapeRenderer* mirror = Spawn(world, "Mirror", {4.6f, 4.6f, 0}, 45.0f)->AddComponent<ShapeRenderer>();
    // A bar 1 unit long and 0.16 thick around the object's origin; the 45 degree turn comes from
    // the transform. Its order of 4 draws it over the beams at 3, which hides the joint where they
    // meet.
    mirror->points = {{-0.5f, -0.08f}, {0.5f, -0.08f}, {0.5f, 0.08f}, {-0.5f, 0.08f}};
    mirror->fillColor = *Color::FromHex("#D8F0FF");
    mirror->outlineColor = *Color::FromHex("#4F6D8A");
    mirror->outlineWidth = 0.06f;
    mirror->orderInLayer = 4;
    for (int b = 0; b < 2; ++b) {
        LineRenderer* beam = Spawn(world, b == 0 ? "Beam" : "Beam Reflected", {0, 0, 0})->AddComponent<LineRenderer>();
        // No reflection is computed. Both lines simply share the mirror's position, (4.6, 4.6), so
        // moving the mirror means changing it in both lists.
        beam->positions = b == 0 ? std::vector<Vector3>{{-4.5f, 4.42f, 0}, {4.6f, 4.6f, 0}}
                                 : std::vector<Vector3>{{4.6f, 4.6f, 0}, {3.2f, 2.7f, 0}};
        beam->startWidth = beam->endWidth = 0.26f;
        beam->material.texture = "sample/beam";
        beam->textureMode = LineTextureMode::Tile;
        beam->material.tiling = {1.6f, 1};
        // Offset 0 for the first beam and 0.3 for the second, so that their bright dashes do not
        // start at the same point of the pattern.
        beam->textureOffset({0.3f * b, 0});
        beam->orderInLayer = 3;
    }

    // A rope from the top platform down to a hanging crate.
    LineRenderer* rope = Spawn(world, "Rope", {0, 0, 0})->AddComponent<LineRenderer>();
    for (int k = 0; k <= 10; ++k) {
        float t = k / 10.0f;
        // t runs from 0 to 1 over 11 points, from (-2.6, 3.3) at the platform's underside to
        // (-2.1, 1.3). The sine is 0 at both ends and 1 halfway, so it adds slack without moving
        // the ends: at t = 0.5 the rope is at y = 1.95 instead of 2.3.
        rope->positions.push_back({-2.6f + 0.5f * t, 3.3f - 2.0f * t - 0.35f * std::sin(t * 3.14159f), 0});
    }
    rope->startWidth = rope->endWidth = 0.1f;
    rope->material.texture = "sample/rope";
    rope->textureMode = LineTextureMode::Tile;
    rope->material.tiling = {3.0f, 1};
    // At scale 0.55 the crate is 0.55 high, so its top is at about 1.28, just under the rope's
    // last point at 1.3.
    AddSprite(world, "Hanging Crate", "sample/crate", {-2.1f, 1.0f, 0}, "Default", 0, Color::White(), {0.55f, 0.55f, 1});

    // A ball on an orbit leaves a fading trail.
    GameObject* ball = Spawn(world, "Ball", {2.8f, -1.6f, 0}, 0.0f, {0.8f, 0.8f, 1});
    ball->AddComponent<SpriteRenderer>()->spriteName = "sample/ball";
    ball->GetComponent<SpriteRenderer>()->orderInLayer = 6;
    SampleOrbit* orbit = ball->AddComponent<SampleOrbit>();
    // With the radius of 1.7 the ball sweeps x from 0.7 to 4.1 and y from about -2.6 to -0.8.
    orbit->center = {2.4f, -1.7f};
    orbit->radius = 1.7f;
    TrailRenderer* trail = ball->AddComponent<TrailRenderer>();
    // At the orbit's 3 radians per second, 0.45 s of trail covers 1.35 radians, about a fifth of a
    // turn. The tail thins to 0.02 and ends with alpha 00, so it fades out instead of stopping
    // short; order 5 keeps it under the ball at 6.
    trail->time = 0.45f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.02f;
    trail->startColor = *Color::FromHex("#FF7AA8E0");
    trail->endColor = *Color::FromHex("#FFD1E000");
    trail->minVertexDistance = 0.05f;
    trail->orderInLayer = 5;
}

// Each system gets a fixed randomSeed of its own: 11 to 15 for the single effects and 20 to 23 for
// the confetti. Settings with two numbers, such as lifetime or speed, give the range a particle's
// value is taken from.
void BuildParticleSample(World& world) {
    AddSampleSprites();
    AddCamera(world, "#2B3A6E");
    AddSprite(world, "Night", "sample/night", {0, 0, 50}, "Background", -10);
    AddText(world, "Title", "<color=#8FE3FF>Particles</color>", {0.0f, 8.4f, 0}, 0.9f, true);

    // A fountain: a cone of drops thrown up and pulled back down.
    AddSprite(world, "Basin", "sample/basin", {-2.6f, -6.6f, 0}, "Default", 1);
    ParticleSystem* fountain = Spawn(world, "Fountain", {-2.6f, -6.0f, 0})->AddComponent<ParticleSystem>();
    fountain->startLifetime = {1.2f, 1.6f};
    fountain->startSpeed = {6.5f, 8.0f};
    fountain->startSize = {0.16f, 0.32f};
    fountain->gravityModifier = 0.9f;
    fountain->shape = ParticleShape::Cone;
    fountain->shapeAngle = 14.0f;
    fountain->shapeRadius = 0.15f;
    // 90 drops a second that live 1.4 s on average keep about 126 in the air once the fountain has
    // filled, if the system's particle limit allows it.
    fountain->rateOverTime = 90.0f;
    fountain->startColor = *Color::FromHex("#7FD4FF");
    fountain->simulationSpace = SimulationSpace::World;
    fountain->colorOverLifetimeEnabled = true;
    fountain->colorOverLifetimeStart = Color::White();
    fountain->colorOverLifetimeEnd = {1, 1, 1, 0.2f};
    fountain->randomSeed = 11;

    // A flame with smoke above it.
    ParticleSystem* smoke = Spawn(world, "Smoke", {2.6f, -5.0f, 0})->AddComponent<ParticleSystem>();
    smoke->spriteName = "sample/puff";
    smoke->startLifetime = {1.6f, 2.4f};
    smoke->startSpeed = {0.8f, 1.4f};
    smoke->startSize = {0.5f, 0.8f};
    smoke->shapeAngle = 12.0f;
    smoke->shapeRadius = 0.2f;
    smoke->rateOverTime = 14.0f;
    smoke->startColor = *Color::FromHex("#B8C0D0");
    smoke->colorOverLifetimeEnabled = true;
    smoke->colorOverLifetimeStart = {1, 1, 1, 0.5f};
    smoke->colorOverLifetimeEnd = {1, 1, 1, 0};
    smoke->sizeOverLifetimeEnabled = true;
    // The factors scale the start size, so a puff that starts at 0.5 grows from 0.3 to 1.1 while
    // its alpha falls to 0. The flame below does the opposite and shrinks from its full size to a
    // fifth.
    smoke->sizeOverLifetimeStart = 0.6f;
    smoke->sizeOverLifetimeEnd = 2.2f;
    smoke->randomSeed = 12;
    smoke->orderInLayer = 1;
    ParticleSystem* flame = Spawn(world, "Flame", {2.6f, -6.4f, 0})->AddComponent<ParticleSystem>();
    flame->spriteName = "sample/puff";
    flame->startLifetime = {0.5f, 0.8f};
    flame->startSpeed = {1.2f, 2.2f};
    flame->startSize = {0.8f, 1.2f};
    flame->shapeAngle = 8.0f;
    flame->shapeRadius = 0.25f;
    flame->rateOverTime = 70.0f;
    flame->startColor = *Color::FromHex("#FF9A2E");
    flame->colorOverLifetimeEnabled = true;
    // These tints multiply the orange start colour. Green falls from a factor of 1 to 0.3, about
    // 0.60 to 0.18, so a tongue of flame turns from yellowish to deep red as it fades.
    flame->colorOverLifetimeStart = {1, 1, 0.7f, 1};
    flame->colorOverLifetimeEnd = {1, 0.3f, 0.1f, 0};
    flame->sizeOverLifetimeEnabled = true;
    flame->sizeOverLifetimeStart = 1.0f;
    flame->sizeOverLifetimeEnd = 0.2f;
    flame->randomSeed = 13;
    flame->orderInLayer = 2;

    // A fan blowing a column of air: streaks rising out of a box.
    AddSprite(world, "Fan", "sample/fan", {2.6f, 0.2f, 0}, "Default", 3);
    ParticleSystem* air = Spawn(world, "Air", {2.6f, 2.3f, 0})->AddComponent<ParticleSystem>();
    air->shape = ParticleShape::Box;
    // The box is centred at y = 2.3 and is 3.6 high, so streaks are born anywhere between 0.5 and
    // 4.1, along the whole column and not just at the fan.
    air->shapeBoxSize = {1.4f, 3.6f};
    air->startLifetime = {0.4f, 0.65f};
    air->startSpeed = {4.0f, 6.0f};
    // Separate ranges for width and height are what make streaks: at most 0.1 wide but at least
    // 0.6 tall.
    air->startSize3D = true;
    air->startSizeX = {0.06f, 0.1f};
    air->startSizeY = {0.6f, 1.1f};
    air->rateOverTime = 60.0f;
    air->startColor = {1, 1, 1, 0.55f};
    air->colorOverLifetimeEnabled = true;
    air->colorOverLifetimeStart = {1, 1, 1, 1};
    air->colorOverLifetimeEnd = {1, 1, 1, 0};
    air->randomSeed = 14;

    // Sparkles around a coin: stars bursting out and fading.
    AddSprite(world, "Coin", "sample/coin", {-2.6f, 3.0f, 0}, "Default", 1, Color::White(), {1.6f, 1.6f, 1});
    ParticleSystem* sparkle = Spawn(world, "Sparkle", {-2.6f, 3.0f, 0})->AddComponent<ParticleSystem>();
    sparkle->spriteName = "sample/star";
    sparkle->shape = ParticleShape::Circle;
    sparkle->shapeRadius = 0.9f;
    // Stars start on the rim only. The coin is 0.8 units at scale 1.6, a radius of 0.64, so a rim
    // at 0.9 lets them appear around it and not on its face.
    sparkle->emitFromEdge = true;
    sparkle->startLifetime = {0.6f, 1.1f};
    sparkle->startSpeed = {0.4f, 1.2f};
    sparkle->startSize = {0.3f, 0.6f};
    sparkle->rateOverTime = 24.0f;
    sparkle->startColor = *Color::FromHex("#FFE27A");
    sparkle->colorOverLifetimeEnabled = true;
    sparkle->colorOverLifetimeEnd = {1, 1, 1, 0};
    sparkle->sizeOverLifetimeEnabled = true;
    sparkle->sizeOverLifetimeStart = 1.0f;
    sparkle->sizeOverLifetimeEnd = 0.3f;
    sparkle->randomSeed = 15;
    sparkle->orderInLayer = 2;

    // Confetti: bursts of spinning pieces in three colours that fall.
    const char* colors[] = {"#FF5E7E", "#5EE3A1", "#FFD84D", "#6AB8FF"};
    // One system per colour, as startColor is given a single colour. The loop bound has to match
    // the number of entries in `colors`.
    for (int k = 0; k < 4; ++k) {
        ParticleSystem* c = Spawn(world, "Confetti", {0.4f, 6.0f, 0})->AddComponent<ParticleSystem>();
        c->spriteName = "sample/confetti";
        c->shape = ParticleShape::Point;
        c->looping = true;
        c->duration = 2.0f;
        c->rateOverTime = 0.0f;
        // With rateOverTime at 0 the burst is the only source: 30 pieces at the start of each 2 s
        // loop, 120 over the four systems. Pieces live up to 2.5 s, so the last of one burst are
        // still falling when the next begins.
        c->bursts = {{0.0f, 30, 1, 0.0f}};
        c->startLifetime = {1.5f, 2.5f};
        c->startSpeed = {2.0f, 5.0f};
        c->startSize = {0.14f, 0.24f};
        c->startRotation = {0.0f, 360.0f};
        c->angularVelocity = {-360.0f, 360.0f};
        c->gravityModifier = 0.35f;
        c->startColor = *Color::FromHex(colors[k]);
        c->simulationSpace = SimulationSpace::World;
        // The four systems share one spot and the same ranges; different seeds keep their pieces
        // from flying along the same paths.
        c->randomSeed = 20 + k;
        c->orderInLayer = 4;
    }
}

// The load is computed from the loop counters and fixed seeds instead of random placement, so it
// is laid out the same way on each run and timings can be compared.
void BuildBenchmarkSample(World& world) {
    AddSampleSprites();
    AddCamera(world, "#9FDDF7");
    AddSprite(world, "Sky", "sample/sky", {0, 0, 50}, "Background", -10);
    const char* kinds[] = {"sample/coin", "sample/crate", "sample/spikes", "sample/key", "sample/stickman", "sample/star"};
    // 300 sprites over the screen (one of them the sky): a dense level's worth.
    for (int k = 0; k < 299; ++k) {
        // 37 shares no factor with 100, nor 53 with 184, so the remainders visit every step before
        // repeating: x from -5.0 to 4.9 and y from -9.2 to 9.1. For k = 3 they are 11 and 159,
        // which gives (-3.9, 6.7). The pair repeats only after 4600 steps, so no two of the 299
        // sprites share a position.
        float x = -5.0f + static_cast<float>((k * 37) % 100) / 10.0f;
        float y = -9.2f + static_cast<float>((k * 53) % 184) / 10.0f;
        // The 6 must match the number of kinds. As 6 is a multiple of 3, a kind keeps one order
        // throughout: coins and keys 0, crates and stickmen 1, spikes and stars 2.
        SpriteRenderer* s = AddSprite(world, "Sprite", kinds[k % 6], {x, y, 0}, "Default", k % 3);
        if (k % 7 == 0) s->color = {1, 1, 1, 0.6f};
        if (k % 11 == 0) s->transform().localRotation(static_cast<float>(k % 90));
        // Set last, so it wins over the translucent tint above: k = 35 is divisible by both 7 and
        // 5 and ends up opaque blue.
        if (k % 5 == 0) s->color = {0.6f, 0.8f, 1.0f, 1.0f};
    }
    // 20 lines as a level has them: beams 5 units long, ropes of 3 points.
    for (int k = 0; k < 20; ++k) {
        LineRenderer* l = Spawn(world, "Line", {0, 0, 0})->AddComponent<LineRenderer>();
        // Lines climb from y = -8.0 to 7.2. The side changes after every two lines while beam and
        // rope alternate, so both sides get both kinds: k = 0 is a rope on the left, 1 a beam on
        // the left, 2 a rope on the right, 3 a beam on the right.
        float y = -8.0f + k * 0.8f, x = k % 4 < 2 ? -4.5f : -0.5f;
        if (k % 2) {
            l->positions = {{x, y, 0}, {x + 4.5f, y + 1.5f, 0}};
            l->startWidth = l->endWidth = 0.2f;
            l->material.texture = "sample/beam";
        } else {
            l->positions = {{x, y, 0}, {x + 1.5f, y - 0.4f, 0}, {x + 3.0f, y, 0}};
            l->startWidth = l->endWidth = 0.08f;
            l->material.texture = "sample/rope";
        }
        l->textureMode = LineTextureMode::Tile;
        l->orderInLayer = 4;
    }
    for (int k = 0; k < 2; ++k) {
        ParticleSystem* p = Spawn(world, "Particles", {k == 0 ? -2.5f : 2.5f, -2.0f, 0})->AddComponent<ParticleSystem>();
        p->startLifetime = 2.0f;
        p->rateOverTime = 100.0f;
        p->startSpeed = {1.0f, 3.0f};
        p->startSize = {0.15f, 0.35f};
        // 100 particles a second living 2 s settle at 200, exactly this limit, so from the second
        // second on the two systems hold about 400 between them.
        p->maxParticles = 200;
        p->startColor = k == 0 ? *Color::FromHex("#FFE27A") : *Color::FromHex("#7FD4FF");
        p->colorOverLifetimeEnabled = true;
        p->randomSeed = 30 + k;
        p->orderInLayer = 5;
    }
    for (int k = 0; k < 40; ++k) {
        // Four columns by ten rows. k / 4 is meant to be an integer division, made before the
        // cast, so four labels in a row share one y: k = 39 lands in column 3, row 9, at (3.6,
        // 7.7).
        float x = -3.6f + static_cast<float>(k % 4) * 2.4f, y = -8.5f + static_cast<float>(k / 4) * 1.8f;
        // The markup gives each label two colours, and the bold flag alternates, so the load
        // covers mixed colours and both weights.
        AddText(world, "Label", "Label <color=#FFD84D>" + std::to_string(k) + "</color>", {x, y, 0}, 0.4f, k % 2 == 0);
    }
}

}  // namespace Engine
