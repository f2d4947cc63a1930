#pragma once
// Scenes from JSON text with every component of the game, built into the world of the
// ground a test stands on: the toolkit's data-binding tests.
//
//   DataScene<UiTest::Stage> d;          // the stage's world, UI, Frame() ...
//   ASSERT_EQ(d.Build(R"({ "objects": [ ... ] })"), "");
//   auto* tab = d.Get<CustomToggleTab>("/Menu/Tabs/Gifts");
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

// `Ground` has a public Engine::World `world`.
template <class Ground>
struct DataScene : Ground {
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, STICKDUO_ASSET_DIR};

    DataScene() { registry.AddCatalogue(Engine::ComponentCatalogue::Main()); }

    // Builds `scene` (JSON text, comments allowed) as the active scene `name`, read as
    // scenes/<name>.json; the error text, empty on success.
    std::string Build(const std::string& scene, const std::string& name = "Menu") {
        std::string error;
        this->world.LoadSceneNow(name, 0, [&](Engine::World& w, std::string& err) {
            try {
                loader.BuildScene(w, nlohmann::json::parse(scene, nullptr, true, true), "scenes/" + name + ".json");
                return true;
            } catch (const Engine::DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        return error;
    }
    template <typename T>
    T* Get(const std::string& path) {
        Engine::GameObject* go = this->world.FindByPath(path, true);
        return go ? go->GetComponent<T>() : nullptr;
    }
};
