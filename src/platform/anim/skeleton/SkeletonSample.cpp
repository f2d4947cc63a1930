/*
 * Fills a World with one of two showcase scenes: a grid of skins in facing pairs, or one figure
 * for each animation of the rig. Both builders register the shared sprites first, since the
 * objects refer to them by name, then add the camera, the backdrop and a title, and finally place
 * figures through Stickman. The skin grid works from a fixed count of ids, while the animation
 * scene asks the library for its names.
 */
#include "platform/anim/skeleton/SkeletonSample.h"

#include <string>

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Engine {
namespace {

// The IsLoaded tests let both builders call this in one process while each name is registered
// once.
void AddSampleSprites() {
    auto& lib = SpriteLibrary::Default();
    if (!lib.IsLoaded("skeleton-sample/backdrop"))
        lib.AddFromJson("skeleton-sample/backdrop", R"({"size": [54, 96], "pixelsPerUnit": 5, "shapes": [
            {"type": "rect", "rect": [0, 0, 54, 96],
             "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [[0, "#CFE9F7"], [0.55, "#EAF4F2"], [1, "#F6EFD9"]]}}]})");
    if (!lib.IsLoaded("skeleton-sample/shadow"))
        lib.AddFromJson("skeleton-sample/shadow", R"({"size": [90, 24], "shapes": [
            {"type": "ellipse", "center": [45, 12], "radii": [42, 10], "fill": "#28324A30"}]})");
    if (!lib.IsLoaded("skeleton-sample/panel"))
        lib.AddFromJson("skeleton-sample/panel", R"({"size": [100, 100], "border": [30, 30, 30, 30], "shapes": [
            {"type": "roundedRect", "rect": [2, 2, 96, 96], "radius": 28, "fill": "#FFFFFF80"}]})");
}

// Order -100 keeps the backdrop below the shadows (-1) and the labels (10) while they share its
// sorting layer. Its sprite is 54 by 96 pixels at 5 per unit, which makes 10.8 by 19.2 world
// units.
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

SkeletonAnimation* Stickman(World& world, const std::string& name, Vector3 feet, float scale, const std::string& skin,
                            const std::string& animation, bool faceLeft, float startTime) {
    // The shadow is a separate object and not a child, so it is given the figure's position and
    // scale here and stays behind if the figure is moved later.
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
    // Skin, animation and facing are written before the Advance below, so that the start time is
    // spent in the requested animation.
    s->initialSkinName = skin;
    s->animationName = animation;
    s->flipX = faceLeft;
    // Start each one at its own point of the loop so the line-up does not move in step.
    s->Advance(startTime);
    return s;
}

}  // namespace

// Relies on the rig having ids 0 to 27, each with variants 1 and 2. The count is not read from the
// rig, so the loop bound and the title have to change together.
void BuildSkeletonSample(World& world) {
    AddSampleSprites();
    Camera10(world, {0.85f, 0.92f, 0.96f, 1.0f});
    Label(world, "28 skins, two teams", {0, 8.75f, 0}, 0.5f, {0.16f, 0.2f, 0.3f, 1.0f});
    // Indexed by (row + col) % 7, so the modulus must follow the length of this list. Row 3,
    // column 1 takes index 4, "idle", and the next column takes index 5, "victory".
    const char* animations[] = {"idle", "idle1", "idle", "wave hand", "idle", "victory", "idle"};
    const Color ink{0.2f, 0.24f, 0.33f, 1.0f};
    for (int id = 0; id < 28; ++id) {
        // Rows of four: id 13 lands in row 3, column 1, and the 28 ids fill seven rows.
        int row = id / 4, col = id % 4;
        float cx = kSampleFirstPairX + kSamplePairStep * static_cast<float>(col);
        float feetY = kSampleFirstRowFeetY - kSampleRowStep * static_cast<float>(row);
        // Alternate the pair's animation by column so every row shows some movement.
        std::string anim = animations[(row + col) % 7];
        // Variant 1 stands left of the centre and variant 2 right of it, facing left, so the two
        // look at each other. The start time differs within a pair as well as between ids: id 13,
        // variant 2 begins at 4.81 + 0.4 = 5.21 seconds.
        for (int variant = 1; variant <= 2; ++variant) {
            std::string skin = std::to_string(id) + "_" + std::to_string(variant);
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
    // Without the rig the scene keeps its backdrop and title; Get has already logged the error.
    if (!data) return;
    const std::vector<std::string> names = data->AnimationNames();
    const Color ink{0.2f, 0.24f, 0.33f, 1.0f};
    // A telling moment of each: a turn at full width, a flip mid-air.
    auto moment = [](const std::string& name) {
        // Seconds into the animation. A name not listed here, such as one newly added to the rig,
        // starts at 0.3.
        if (name == "spin1") return 0.45f;
        if (name == "spin2") return 0.55f;
        if (name == "win4") return 0.6f;
        if (name == "win6") return 0.4f;
        if (name == "idle1") return 1.2f;
        return 0.3f;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        // Four to a row, going down: index 6 is row 1, column 2, which puts its feet at x = 1.35,
        // y = 2.8.
        int row = static_cast<int>(i) / 4, col = static_cast<int>(i) % 4;
        float x = -4.05f + 2.7f * static_cast<float>(col);
        float feetY = 6.0f - 3.2f * static_cast<float>(row);
        // 5 and 28 share no factor, so the first 28 figures all get different skin ids. Index 6
        // gives 30 % 28 = 2 and variant 1, the skin "2_1".
        int skinId = static_cast<int>((i * 5) % 28);
        std::string skin = std::to_string(skinId) + "_" + std::to_string(1 + static_cast<int>(i % 2));
        Stickman(world, "Anim " + names[i], {x, feetY, 0}, 1.15f, skin, names[i], false, moment(names[i]));
        Label(world, names[i], {x, feetY - 0.35f, 0}, 0.32f, ink);
    }
}

}  // namespace Engine
