// The level camera follows the first player, moves to the character taken in control by
// a swap, obeys the camera events, keeps the stage fit under the level's zoom and stays
// inside the level's bounds.
#include "platform/kit/managers/KitCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/kit/managers/LevelManager.h"

using namespace Engine;

namespace {

class KitCameraTest : public ::testing::Test {
protected:
    // Only Hero is listed in the level's sceneCharacters, which makes him the first player; Buddy
    // is an AI standing elsewhere. The closing frame lets the level and the camera start, so tests
    // begin with the camera already on Hero.
    void SetUp() override {
        hero = stage.MakeCharacter("Hero", {2, 1, 0});
        buddy = stage.MakeCharacter("Buddy", {-6, 3, 0});
        buddy->characterType = CharacterType::AI;
        level = stage.world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        level->sceneCharacters = {hero};
        GameObject* go = stage.world->CreateGameObject("Main Camera");
        go->tag("MainCamera");
        go->transform().position({0, 0, -10});
        cam = go->AddComponent<Camera>();
        // With a fit mode the kit's size is kept as a share of the fitted size. The plain camera
        // in the zoom test goes without one to show the other case.
        cam->fitMode = CameraFitMode::StageWidthOrHeight;
        kit = go->AddComponent<KitCamera>();
        stage.world->Commit();
        stage.Frame();
    }
    // Drops z, which is why the first test checks the depth separately.
    Vector2 CameraAt() { return kit->transform().position(); }

    KitLevelTest::Stage stage;
    Character* hero = nullptr;
    Character* buddy = nullptr;
    LevelManager* level = nullptr;
    Camera* cam = nullptr;
    KitCamera* kit = nullptr;
};

TEST_F(KitCameraTest, StartsOnTheFirstPlayerAndGlidesAfterIt) {
    EXPECT_EQ(kit->target(), hero->gameObject());
    EXPECT_EQ(CameraAt(), (Vector2{2, 1}));
    EXPECT_EQ(kit->transform().position().z, -10.0f) << "z is kept";
    hero->transform().position({8, 1, 0});
    stage.Frame();
    // One frame of 1/60 s must move the camera off x = 2 but leave it well short of Hero at 8. The
    // 1.5 s run after it, 90 frames, closes the gap to within 0.05.
    EXPECT_GT(CameraAt().x, 2.0f);
    EXPECT_LT(CameraAt().x, 6.0f) << "damped, not a jump";
    stage.Run(1.5f);
    EXPECT_NEAR(CameraAt().x, 8.0f, 0.05f);
}

TEST_F(KitCameraTest, MovesToTheCharacterTheSwapPutsInControl) {
    auto* heroSwap = hero->gameObject()->AddComponent<CharacterSwap>();
    // Orders 0 and 1 put Hero before Buddy, so one swap hands control to Buddy and a second one
    // returns it.
    heroSwap->Order = 0;
    auto* buddySwap = buddy->gameObject()->AddComponent<CharacterSwap>();
    buddySwap->Order = 1;
    hero->CacheAbilities();
    buddy->CacheAbilities();
    auto* swaps = stage.world->CreateGameObject("Swap")->AddComponent<CharacterSwapManager>();
    stage.world->Commit();
    stage.Frame();

    level->Players.insert(level->Players.begin(), buddy);  // reordered without the event
    stage.Run(0.5f);
    EXPECT_NEAR(CameraAt().x, 2.0f, 0.01f) << "only the event retargets";
    // Takes out the extra Buddy entry, so the real swap starts from the level's own list.
    level->Players.erase(level->Players.begin());

    swaps->SwapCharacter();
    ASSERT_EQ(level->Players.front(), buddy) << "the swap made Buddy the first player";
    // Retargeting happens during SwapCharacter itself, so no frame is needed here. The position
    // does need frames, as the camera glides there.
    EXPECT_EQ(kit->target(), buddy->gameObject());
    stage.Run(1.5f);
    EXPECT_NEAR(CameraAt().x, -6.0f, 0.05f);
    EXPECT_NEAR(CameraAt().y, 3.0f, 0.05f);
    swaps->SwapCharacter();
    EXPECT_EQ(kit->target(), hero->gameObject()) << "and back";
}

TEST_F(KitCameraTest, CameraEventsStopStartAndRetarget) {
    CameraEvent::Trigger(CameraEventTypes::StopFollowing);
    hero->transform().position({9, 1, 0});
    stage.Run(0.5f);
    EXPECT_EQ(CameraAt(), (Vector2{2, 1})) << "held still";
    CameraEvent::Trigger(CameraEventTypes::StartFollowing);
    stage.Run(1.5f);
    EXPECT_NEAR(CameraAt().x, 9.0f, 0.05f);

    CameraEvent::Trigger(CameraEventTypes::SetTargetCharacter, buddy);
    EXPECT_EQ(kit->target(), buddy->gameObject());
    CameraEvent::Trigger(CameraEventTypes::ResetPriorities);
    // ResetPriorities drops the target set by hand and goes back to the level's first player,
    // still Hero.
    EXPECT_EQ(kit->target(), hero->gameObject());
    stage.world->Destroy(hero->gameObject());
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(kit->target(), nullptr) << "no player left";
}

TEST_F(KitCameraTest, ZoomIsAShareOfTheStageFitThatSurvivesAResize) {
    // 1080 x 1920: 10.8 across and 19.2 up both fit, half height 9.6.
    EXPECT_NEAR(kit->orthographicSize(), 9.6f, 1e-4f);
    kit->orthographicSize(7.2f);
    EXPECT_NEAR(cam->orthographicSize, 7.2f, 1e-4f);
    EXPECT_NEAR(kit->zoom(), 0.75f, 1e-4f);
    struct Case {
        int w, h;
        float fitted;  // the engine's stage fit at that size
    };
    const Case cases[] = {{1080, 2400, 12.0f}, {1920, 1080, 9.6f}, {720, 1280, 9.6f}};
    for (const Case& c : cases) {
        stage.ui->screenSize(c.w, c.h);  // the screen the UI lays out for is the one the cameras draw on
        stage.Frame();
        EXPECT_NEAR(cam->orthographicSize, c.fitted * 0.75f, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(kit->orthographicSize(), c.fitted * 0.75f, 1e-3f);
    }
    // A camera without a fit keeps absolute sizes.
    GameObject* other = stage.world->CreateGameObject("Plain Camera");
    auto* plain = other->AddComponent<Camera>();
    plain->orthographicSize = 4.0f;
    auto* plainKit = other->AddComponent<KitCamera>();
    stage.world->Commit();
    plainKit->orthographicSize(6.0f);
    plain->SetPixelSize(1920, 1080);
    stage.Frame();
    EXPECT_FLOAT_EQ(plain->orthographicSize, 6.0f);
}

TEST_F(KitCameraTest, StaysInsideTheLevelBounds) {
    struct Case {
        Vector3 target;
        RectF bounds;
        Vector2 expect;
    };
    // The view is 10.8 x 19.2 (half 5.4 x 9.6).
    const Case cases[] = {
        {{-20, 5, 0}, {-10, -10, 30, 40}, {-4.6f, 5}},
        {{5, 100, 0}, {-10, -10, 30, 40}, {5, 30.4f}},
        // Narrower than the view: the view shrinks to the bounds' width (8 across, half
        // height 8 / 2 / 0.5625) and stays inside them.
        {{5, 5, 0}, {0, 0, 8, 40}, {4, 8.0f / 1.125f}},
        {{-20, 5, 0}, {0, 0, 0, 0}, {-20, 5}},  // no bounds
    };
    for (const Case& c : cases) {
        level->levelBounds = c.bounds;
        hero->transform().position(c.target);
        kit->SnapToTarget();
        EXPECT_NEAR(CameraAt().x, c.expect.x, 1e-3f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(CameraAt().y, c.expect.y, 1e-3f) << c.target.x << ", " << c.target.y;
    }
    kit->clampToLevelBounds = false;
    level->levelBounds = {0, 0, 8, 40};
    kit->SnapToTarget();
    EXPECT_NEAR(CameraAt().x, -20.0f, 1e-3f);
}

// Two players at once: the view centres on the pair and its size frames both, from the
// rest size when they stand together up to the whole level when they are far apart.
TEST_F(KitCameraTest, APairIsFramedTogetherUpToTheWholeLevel) {
    kit->SetPartner(buddy->gameObject());
    struct Case {
        Vector3 hero, buddy;
        RectF bounds;
        const char* expect;  // "rest", "between" or "whole"
    };
    const Case cases[] = {
        {{0, 1, 0}, {1, 1, 0}, {0, 0, 0, 0}, "rest"},
        {{-2, 1, 0}, {6, 1, 0}, {0, 0, 0, 0}, "between"},      // wider than the rest view
        {{0, 1, 0}, {2, 19, 0}, {0, 0, 0, 0}, "between"},      // taller
        {{-200, 1, 0}, {200, 1, 0}, {0, 0, 0, 0}, "whole"},     // no bounds: rest + zoomOutWithoutBounds
        {{-9, 1, 0}, {29, 38, 0}, {-10, -10, 30, 40}, "whole"}, // corner to corner of the level
        {{-2, 1, 0}, {14, 5, 0}, {-10, -10, 30, 40}, "between"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hero.x << "," << c.hero.y << " and " << c.buddy.x << "," << c.buddy.y);
        level->levelBounds = c.bounds;
        hero->transform().position(c.hero);
        buddy->transform().position(c.buddy);
        kit->zoom(1.0f);
        const float size = kit->PairSize();
        const std::string expect = c.expect;
        if (expect == "rest") {
            EXPECT_FLOAT_EQ(size, kit->RestSize());
        }
        if (expect == "whole") {
            EXPECT_FLOAT_EQ(size, kit->WholeLevelSize());
        }
        if (expect == "between") {
            EXPECT_GT(size, kit->RestSize());
            EXPECT_LT(size, kit->WholeLevelSize());
        }
        kit->orthographicSize(size);
        kit->SnapToTarget();
        const RectF view = cam->WorldView();
        for (const Vector3& p : {c.hero, c.buddy}) {
            if (expect == "whole" && !level->HasLevelBounds()) continue;  // capped: farther than any view
            EXPECT_GE(p.x, view.xMin);
            EXPECT_LE(p.x, view.xMax);
            EXPECT_GE(p.y, view.yMin);
            EXPECT_LE(p.y, view.yMax);
        }
        if (!level->HasLevelBounds()) {
            EXPECT_NEAR(CameraAt().x, (c.hero.x + c.buddy.x) / 2, 1e-3f) << "centred on the pair";
            EXPECT_NEAR(CameraAt().y, (c.hero.y + c.buddy.y) / 2, 1e-3f);
        }
    }
    kit->SetPartner(nullptr);
    hero->transform().position({-4, 1, 0});
    buddy->transform().position({12, 1, 0});
    level->levelBounds = {0, 0, 0, 0};
    EXPECT_FLOAT_EQ(kit->PairSize(), kit->RestSize()) << "alone, the rest size";
    kit->SnapToTarget();
    EXPECT_NEAR(CameraAt().x, -4.0f, 1e-3f) << "alone, on the target";
}

}  // namespace

// Framed by view height as the levels are, on screens of every shape: the view never
// shows outside the level's bounds, wherever the player stands, and is as tall as the
// framing asks where the bounds allow it.
TEST_F(KitCameraTest, AWindowOfAnyShapeShowsOnlyTheLevel) {
    kit->viewHeight = 12.0f;
    level->levelBounds = {-8.0f, -1.5f, 8.0f, 16.0f};
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {1920, 1080}, {3000, 1000}, {800, 800}};
    const Vector3 spots[] = {{0, 1, 0}, {-7.5f, 1, 0}, {7.5f, 1, 0}, {7.5f, 15, 0}, {-20, -30, 0}};
    for (auto [w, h] : screens) {
        stage.ui->screenSize(w, h);
        for (const Vector3& spot : spots) {
            hero->transform().position(spot);
            kit->SnapToTarget();
            stage.Run(0.3f);
            const RectF view = cam->WorldView();
            const RectF& b = level->levelBounds;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " at " << spot.x << ", " << spot.y);
            EXPECT_GE(view.xMin, b.xMin - 1e-3f);
            EXPECT_LE(view.xMax, b.xMax + 1e-3f);
            EXPECT_GE(view.yMin, b.yMin - 1e-3f);
            EXPECT_LE(view.yMax, b.yMax + 1e-3f);
            // 12 up, or 8 across on narrower screens; then no more than the bounds.
            const float a = cam->aspect();
            const float half = std::min({std::max(6.0f, 4.0f / a), b.height() / 2.0f, b.width() / (2.0f * a)});
            EXPECT_NEAR(view.height(), 2.0f * half, 1e-3f) << "the framing's height";
        }
    }
}
