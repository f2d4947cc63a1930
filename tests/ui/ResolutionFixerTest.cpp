// ResolutionFixer: the camera's size for the screen's aspect, kept through the frames
// the renderer draws, and fitted again when the component is enabled again.
#include "ui/ResolutionFixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::ResolutionFixer;

namespace {

struct Screen {
    int width, height;
    float size;
};

TEST(ResolutionFixer, SizesTheCameraForTheScreenAndKeepsItThroughDrawing) {
    const std::vector<Screen> screens = {
        {1080, 2340, 10.8f / (2.0f * (1080.0f / 2340.0f))},  // about 11.7
        {1080, 2400, 12.0f},
        {1080, 1920, 9.6f},
        {1536, 2048, 9.6f},  // a tablet
        {1920, 1080, 9.6f},  // landscape
    };
    for (const Screen& s : screens) {
        const std::string what = std::to_string(s.width) + " x " + std::to_string(s.height);
        UiTest::Stage stage(s.width, s.height);
        GameObject* go = stage.world.CreateGameObject("Main Camera");
        auto* cam = go->AddComponent<Camera>();
        // A fit rule of its own that would give other sizes.
        cam->fitMode = CameraFitMode::StageWidthOrHeight;
        cam->stageWidth = 8.0f;
        cam->stageHeight = 30.0f;
        go->AddComponent<ResolutionFixer>()->camera = cam;
        stage.world.Commit();
        EXPECT_NEAR(cam->orthographicSize, s.size, 1e-4f) << what;
        cam->SetPixelSize(s.width, s.height);  // what the renderer does before each frame it draws
        EXPECT_NEAR(cam->orthographicSize, s.size, 1e-4f) << what << ", after the renderer's fit";
        EXPECT_EQ(cam->fitMode, CameraFitMode::None) << what;
    }
    EXPECT_NEAR(ResolutionFixer::OrthographicSizeFor(1080.0f / 2340.0f), 11.7f, 1e-4f);
}

TEST(ResolutionFixer, FitsAgainWhenEnabledAgain) {
    UiTest::Stage stage(1080, 1920);
    GameObject* go = stage.world.CreateGameObject("Main Camera");
    auto* cam = go->AddComponent<Camera>();
    auto* fixer = go->AddComponent<ResolutionFixer>();
    fixer->camera = cam;
    stage.world.Commit();
    EXPECT_NEAR(cam->orthographicSize, 9.6f, 1e-5f);

    fixer->enabled(false);
    stage.ui->screenSize(1080, 2400);
    EXPECT_NEAR(cam->orthographicSize, 9.6f, 1e-5f) << "only enabling or Match() refits";
    fixer->enabled(true);
    EXPECT_NEAR(cam->orthographicSize, 12.0f, 1e-5f);
}

}  // namespace
