#pragma once
// A world with input, the UI system and one screen canvas for the UI tests. The screen
// is `width` x `height` pixels (the canvas scales to it); with `draw` an offscreen
// display and a renderer draw the overlay, so tests can read pixels.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace UiTest {

// A square sprite of one colour, `pixels` across, 100 ppu, added once by name.
inline Engine::SpritePtr SolidSprite(const std::string& name, const std::string& hex, int pixels = 100) {
    auto& lib = Engine::SpriteLibrary::Default();
    if (lib.IsLoaded(name)) return lib.Get(name);
    std::string p = std::to_string(pixels);
    return lib.AddFromJson(name, R"({"size": [)" + p + "," + p + R"(], "shapes": [{"type": "rect", "rect": [0, 0, )" + p + "," + p +
                                     R"(], "fill": ")" + hex + R"("}]})");
}

struct Stage {
    explicit Stage(int width = 1080, int height = 1920, bool draw = false) : w(width), h(height) {
        world.AddSystem(&input);
        input.screenSize(width, height);
        if (draw) {
            display = Engine::Display::CreateOffscreen(width, height);
            renderer = std::make_unique<Engine::Renderer>(*display);
            renderer->presentFrames = false;
            world.AddSystem(renderer.get());
        }
        ui = std::make_unique<Engine::UISystem>(world, renderer.get());
        ui->screenSize(width, height);
        world.AddSystem(ui.get());
        root = world.CreateGameObject("Canvas");
        canvas = root->AddComponent<Engine::Canvas>();
        canvas->rectTransform();
        world.Commit();
    }
    ~Stage() {
        world.RemoveSystem(ui.get());
        if (renderer) world.RemoveSystem(renderer.get());
        world.RemoveSystem(&input);
    }

    // A UI object under `parent` (the canvas when null).
    Engine::RectTransform* Element(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                   Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 position,
                                   Engine::Vector2 size) {
        Engine::GameObject* go = world.CreateGameObject(name, &(parent ? parent : root)->transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->anchoredPosition(position);
        return rt;
    }
    // A centred box with an image of `color` (a point anchor at the parent's centre).
    Engine::UIImage* Box(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Color color = Engine::Color::White()) {
        auto* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        auto* img = rt->gameObject()->AddComponent<Engine::UIImage>();
        img->color = color;
        return img;
    }
    Engine::Button* ButtonBox(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                              Engine::Vector2 size, int* clicks) {
        Engine::UIImage* img = Box(name, parent, position, size);
        auto* b = img->gameObject()->AddComponent<Engine::Button>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frame() { world.Frame(1.0 / 60.0); }
    // Frames that make `seconds` (rounded up).
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
    }
    // Past the tap guard of what was just shown (Selectable.h).
    void PastTapGuard() { Seconds(Engine::Selectable::kTapGuardSeconds); }
    // Screen points have y up; the input takes window pixels from the top-left.
    void Down(Engine::Vector2 s, int64_t id = Engine::kScriptPointer) { input.PointerDown(s.x, h - s.y, id); }
    void Move(Engine::Vector2 s, int64_t id = Engine::kScriptPointer) { input.PointerMove(s.x, h - s.y, id); }
    void Up(Engine::Vector2 s, int64_t id = Engine::kScriptPointer) { input.PointerUp(s.x, h - s.y, id); }
    // Down in one frame, up in the next.
    void Tap(Engine::Vector2 s) {
        Down(s);
        Frame();
        Up(s);
        Frame();
    }
    // Centre of the screen plus an offset, in screen points.
    Engine::Vector2 Center(Engine::Vector2 offset = {}) const { return {w * 0.5f + offset.x, h * 0.5f + offset.y}; }

    const Engine::Image& Draw() {
        world.Commit();
        renderer->Render(world);
        frame = renderer->Screenshot();
        return frame;
    }
    // The drawn pixel under a screen point (y up).
    Engine::Color At(Engine::Vector2 s) const { return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(h - s.y)); }

    int w, h;
    Engine::World world;
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UISystem> ui;
    Engine::GameObject* root = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Image frame{0, 0};
};

}  // namespace UiTest
