/*
 * Checks that the lock screen blocks the pointer only while shown. A button and the lock prefab
 * are loaded into one scene, and the UI system is asked what lies under a point before, during and
 * after the lock.
 */
#include "home/LockScreen.h"

#include <gtest/gtest.h>

#include "home/HomeFxStage.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace {

using LockScreenTest = HomeTest::HomeFxStage;

TEST_F(LockScreenTest, ItStartsHiddenAndWhileShownTakesThePointerOffEverythingBelow) {
    const Engine::SceneLoader* l = loader.get();
    Engine::Button* button = nullptr;
    ASSERT_TRUE(world.LoadSceneNow("Home", 0, [&, l](Engine::World& w, std::string&) {
        // Element makes the canvas on first use, so doing it inside the load puts canvas and
        // button in this scene.
        Engine::RectTransform* rt = Element("Play");
        rt->gameObject()->AddComponent<Engine::UIImage>();
        button = rt->gameObject()->AddComponent<Engine::Button>();
        l->InstantiatePrefab(w, "LockScreen");
        return true;
    }));
    Frames(1);
    LockScreen* lock = LockScreen::Instance();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isShown());
    // The middle of a 1080 x 1920 screen, where Element pins the button by default.
    const Engine::Vector2 centre{540.0f, 960.0f};
    EXPECT_EQ(ui->SelectableAt(centre), button);

    lock->Show();
    Frames(1);
    EXPECT_TRUE(lock->isShown());
    EXPECT_EQ(ui->SelectableAt(centre), nullptr);
    Engine::Graphic* hit = ui->Raycast({10.0f, 1900.0f});
    ASSERT_NE(hit, nullptr) << "the whole screen is covered, corners too";
    EXPECT_TRUE(hit->gameObject()->transform().IsChildOf(&lock->transform()));

    lock->Hide();
    Frames(1);
    EXPECT_EQ(ui->SelectableAt(centre), button);

    // One per scene: the next scene has none.
    ASSERT_TRUE(world.LoadSceneNow("Other", 1, [](Engine::World&, std::string&) { return true; }));
    // The instance goes away with its scene.
    EXPECT_EQ(LockScreen::Instance(), nullptr);
}

}  // namespace
