/*
 * Checks the mapping from pointer pixels to a world point through an orthographic camera, and the
 * zero vector given for a null camera.
 */
#include "core/CameraHelper.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

using namespace Engine;
using Utilities::Common::CameraHelper;

namespace {

TEST(CameraHelper, PointerMapsThroughTheCameraWithZeroZ) {
    World world;
    InputSystem input{InputBindings::Defaults()};
    GameObject* go = world.CreateGameObject("Main Camera");
    // Off the origin on every axis: the camera's x and y must show in the result, its z of -10
    // must not.
    go->transform().position({2, 3, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;  // 1920 px over 19.2 units: 100 px a unit
    cam->SetPixelSize(1080, 1920);
    world.Commit();

    input.PointerDown(540, 960);  // the centre of the screen
    input.Step(0.016f);
    Vector3 centre = CameraHelper::MousePointToWorldPoint(cam);
    EXPECT_NEAR(centre.x, 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-3f);
    EXPECT_EQ(centre.z, 0.0f);

    input.PointerMove(640, 760);  // 100 px right and 200 px up (pixels grow downwards)
    input.Step(0.016f);
    Vector3 moved = CameraHelper::MousePointToWorldPoint(cam);
    // 100 px at 100 px a unit is one unit: 2 + 1 = 3; the 200 px up give 3 + 2 = 5.
    EXPECT_NEAR(moved.x, 3.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 5.0f, 1e-3f);

    EXPECT_EQ(CameraHelper::MousePointToWorldPoint(nullptr), Vector3());
}

}  // namespace
