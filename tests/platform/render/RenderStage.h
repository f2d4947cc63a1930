#pragma once
// A small world with a camera and an offscreen display for the drawing tests: the
// camera shows 100 pixels a world unit, so 100 ppu sprites draw 1:1.
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace RenderTest {

// A square sprite of one colour, `pixels` across, 100 ppu, added once by name.
inline Engine::SpritePtr SolidSprite(const std::string& name, const std::string& hex, int pixels = 100) {
    auto& lib = Engine::SpriteLibrary::Default();
    if (lib.IsLoaded(name)) return lib.Get(name);
    std::string p = std::to_string(pixels);
    return lib.AddFromJson(name, R"({"size": [)" + p + "," + p + R"(], "shapes": [{"type": "rect", "rect": [0, 0, )" + p + "," + p +
                                     R"(], "fill": ")" + hex + R"("}]})");
}

struct Stage {
    explicit Stage(int width = 270, int height = 480, Engine::BackendChoice backend = Engine::BackendChoice::Software)
        : display(Engine::Display::CreateOffscreen(width, height, backend)), renderer(*display) {
        Engine::GameObject* go = world.CreateGameObject("Main Camera");
        go->tag("MainCamera");
        go->transform().localPosition({0, 0, -10});
        camera = go->AddComponent<Engine::Camera>();
        camera->orthographicSize = height / 200.0f;
        camera->backgroundColor = {0, 0, 0, 1};
        world.Commit();
    }

    Engine::SpriteRenderer* Sprite(const std::string& sprite, Engine::Vector3 at, int order = 0,
                                   Engine::Color color = Engine::Color::White()) {
        auto* r = world.CreateGameObject(sprite)->AddComponent<Engine::SpriteRenderer>();
        r->transform().localPosition(at);
        r->spriteName = sprite;
        r->orderInLayer = order;
        r->color = color;
        return r;
    }

    // Commits, draws one frame and reads it back.
    const Engine::Image& Draw() {
        world.Commit();
        renderer.Render(world);
        frame = renderer.Screenshot();
        return frame;
    }
    Engine::Color At(Engine::Vector2 worldPoint) const {
        Engine::Vector2 p = camera->WorldToPixel(worldPoint);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Engine::World world;
    std::unique_ptr<Engine::Display> display;
    Engine::Renderer renderer;
    Engine::Camera* camera = nullptr;
    Engine::Image frame{0, 0};
};

}  // namespace RenderTest
