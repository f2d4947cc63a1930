// The shipped TutHand prefab under a home-screen button: shown only in its level, gone at
// the button's first click, and never in the way of the finger.
#include "tutorial/TutHand.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiStage.h"
#include "tutorial/TutHandBob.h"

using namespace Engine;

namespace {

// Builds a one-button home screen around the TutHand prefab and checks when the hand is active and
// that clicks still reach the button. HandStage saves a level, builds the scene from this JSON,
// and counts the clicks Play receives. The hand is a child of Play and its btnFocus is "..", so
// the tests click Play and then look at the hand's own active flag.
const char* kHome = R"({ "objects": [
  { "name": "Home", "components": [ { "Canvas": {} } ], "children": [
    { "name": "Play",
      "components": [ { "RectTransform": { "anchoredPosition": [0, -500], "sizeDelta": [520, 150] } },
                      { "Image": {} },
                      { "SimpleTMPButton": { "mPlaySound": false } } ],
      "children": [ { "prefab": "TutHand", "override": { "TutHand": { "btnFocus": "..", "level": 5 } } } ] }
  ] }
] })";

// The home screen built with the saved level set to `scene` (none: a fresh install).
struct HandStage {
    UiTest::Stage stage;
    ComponentRegistry registry;
    int clicks = 0;

    explicit HandStage(const char* scene) {
        PreferenceStore::Shared().Close();
        if (scene) Config::currentScene(scene);
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        SceneLoader loader(registry, STICKDUO_ASSET_DIR);
        loader.BuildScene(stage.world, nlohmann::json::parse(kHome), "home-test");
        stage.world.Commit();
        // The listener captures this, so a HandStage must stay where it was constructed: a copy's
        // button would still count into the original.
        stage.world.FindByPath("/Home/Play")->GetComponent<Button>()->AddListener([this] { ++clicks; });
        stage.Frame();
        stage.PastTapGuard();
    }
    ~HandStage() {
        PreferenceStore::Shared().Close();
    }

    // The true lets the lookup find an inactive hand, so a hidden hand can be told from a missing
    // one.
    GameObject* Hand() const { return stage.world.FindByPath("/Home/Play/TutHand", true); }
    // Runs one frame after the click, so callers see its effects; a failed click fails the test
    // with the stage's error text.
    bool Click() {
        std::string error;
        const bool ok = stage.ui->Click("/Home/Play", error);
        EXPECT_TRUE(ok) << error;
        stage.Frame();
        return ok;
    }
};

TEST(TutHand, ShowsOnlyInItsLevel) {
    // 4 and 6 are the neighbours of level 5, and "Level 15" ends in the same digit, so matching
    // only the last character would fail here.
    const struct {
        const char* scene;
        bool shown;
    } cases[] = {{nullptr, false}, {"Level 4", false}, {"Level 5", true}, {"Level 15", false}, {"Level 6", false}};
    for (const auto& c : cases) {
        HandStage s(c.scene);
        const char* what = c.scene ? c.scene : "a fresh install";
        ASSERT_NE(s.Hand(), nullptr);
        EXPECT_EQ(s.Hand()->activeSelf(), c.shown) << what;
        ASSERT_NE(s.Hand()->GetComponentInChildren<TutHandBob>(true), nullptr) << "the glove taps";
        s.Click();
        EXPECT_EQ(s.clicks, 1) << what << ": hand or not, the button takes the click";
    }
}

TEST(TutHand, GoesAtTheFirstClickOfItsButton) {
    HandStage s("Level 5");
    ASSERT_TRUE(s.Hand()->activeSelf());
    for (int i = 0; i < 30; ++i) s.stage.Frame();
    EXPECT_TRUE(s.Hand()->activeSelf()) << "it waits for the click, however long";
    s.Click();
    EXPECT_EQ(s.clicks, 1) << "the glove over the button takes no touch";
    EXPECT_FALSE(s.Hand()->activeSelf());
}

}  // namespace
