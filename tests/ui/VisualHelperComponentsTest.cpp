// The visual helpers built from scene data: every field binds by the name scenes use,
// the culled renderers fill their lists themselves, and a wrong caching scheme is a
// data error naming the choices.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CFX_ParticleEffect.h"
#include "ui/IFade.h"
#include "ui/OcclusionCulledRenderer.h"
#include "ui/OcclusionCuller.h"
#include "ui/OptimizedScrollItemTest.h"
#include "ui/DataScene.h"
#include "ui/UIDragController.h"

using namespace Engine;
using namespace Utilities::Components;

namespace {

// Paths come in several forms here: "/Side Camera" starts at the root, "./Body" is a child,
// "../Container" is a sibling, and "." is the object itself. The two cameras share position and
// size, so only the pointer check can tell which one the culler took.
const char* kLevel = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "Camera": { "orthographicSize": 5 } } ] },
  { "name": "Side Camera", "position": [0, 0, -10], "components": [ { "Camera": { "orthographicSize": 5 } } ] },
  { "name": "Culler", "components": [ { "OcclusionCuller": { "mainCamera": "/Side Camera" } } ] },
  { "name": "Near", "components": [ { "OcclusionCulledRenderer": { "scheme": "Children" } } ],
    "children": [
      { "name": "Body", "components": [ { "ShapeRenderer": { "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]] } } ] },
      { "name": "Eye", "components": [ { "ShapeRenderer": { "points": [[0, 0], [0.1, 0], [0.1, 0.1]] } } ] } ] },
  { "name": "Far", "position": [20, 0],
    "components": [ { "OcclusionCulledRenderer": { "scheme": "Manual", "renderers": ["./Body"] } } ],
    "children": [
      { "name": "Body", "components": [ { "ShapeRenderer": { "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5]] } } ] },
      { "name": "Shadow", "components": [ { "ShapeRenderer": { "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5]] } } ] } ] },
  { "name": "Sign", "position": [20, 0],
    "components": [ { "ShapeRenderer": { "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5]] } },
                    { "OcclusionCulledRenderer": { "isStatic": true } } ] },
  { "name": "Burst",
    "components": [ { "ParticleSystem": { "looping": false, "duration": 1, "startLifetime": 1 } },
                    { "CFX_ParticleEffect": { "lifeTime": 2.5, "renderers": ["."] } } ] },
  { "name": "Menu", "components": [ { "Canvas": {} } ], "children": [
    { "name": "Container", "components": [ { "RectTransform": {} } ] },
    { "name": "Row", "components": [ { "RectTransform": {} }, { "Text": { "text": "-" } },
                                     { "OptimizedScrollItemTest": { "mTxtIndex": "." } } ] },
    { "name": "Dragger", "components": [ { "UIDragController": { "dragContainer": "../Container" } },
                                         { "IFade": {} } ] } ] }
] })";

// Supplies just the world member that the tests step through d.world.
struct BareWorld {
    World world;
};
using DataWorld = DataScene<BareWorld>;

TEST(VisualHelperComponents, BuiltFromDataTheyBindAndCull) {
    DataWorld d;
    // Build returns its error text, so an empty string means success. Every lookup below needs the
    // built scene, hence the ASSERT.
    ASSERT_EQ(d.Build(kLevel, "Level"), "");
    auto* culler = d.Get<OcclusionCuller>("/Culler");
    ASSERT_TRUE(culler);
    // The scene names the untagged camera on purpose: a culler that ignored the field and took the
    // one tagged MainCamera would fail here.
    EXPECT_EQ(culler->mainCamera.Get(), d.Get<Camera>("/Side Camera"));
    EXPECT_EQ(OcclusionCuller::Instance(), culler);

    auto* near = d.Get<OcclusionCulledRenderer>("/Near");
    auto* far = d.Get<OcclusionCulledRenderer>("/Far");
    auto* sign = d.Get<OcclusionCulledRenderer>("/Sign");
    // All three pointers are dereferenced below, so a missing component must end the test here.
    ASSERT_TRUE(near && far && sign);
    EXPECT_EQ(near->scheme, RendererCachingScheme::Children);
    ASSERT_EQ(near->renderers.size(), 2u) << "filled from its children when it awoke";
    // Far has two child shapes, Body and Shadow, but its Manual list names only Body. A count of 2
    // would mean the children had been gathered over the authored list. The ASSERT also guards the
    // index on the next line.
    ASSERT_EQ(far->renderers.size(), 1u);
    EXPECT_EQ(far->renderers[0].Get(), d.Get<ShapeRenderer>("/Far/Body"));
    EXPECT_TRUE(sign->isStatic);
    // Three objects carry the renderer, but Sign is static and stays out of the culler's list,
    // leaving Near and Far.
    EXPECT_EQ(culler->culledRenderers().size(), 2u);

    // The enabled flags and the visible count are read only after one frame has run.
    d.world.Frame(1.0 / 60.0);
    // Near sits at the origin in front of the camera, while Far is at x = 20, out of its view, so
    // one of the two counts.
    EXPECT_EQ(culler->visibleCount(), 1);
    EXPECT_TRUE(d.Get<ShapeRenderer>("/Near/Body")->enabled());
    EXPECT_FALSE(d.Get<ShapeRenderer>("/Far/Body")->enabled());
    EXPECT_TRUE(d.Get<ShapeRenderer>("/Far/Shadow")->enabled()) << "not in its list";
    // Sign stands at the same x = 20 as Far, so only its static flag explains why its shape is
    // still enabled.
    EXPECT_TRUE(d.Get<ShapeRenderer>("/Sign")->enabled());

    auto* burst = d.Get<CFX_ParticleEffect>("/Burst");
    ASSERT_TRUE(burst);
    EXPECT_FLOAT_EQ(burst->GetLifeTime(), 2.5f);
    ASSERT_EQ(burst->renderers.size(), 1u);
    // "." leads back to Burst itself, and the entry resolves to the ParticleSystem on that object.
    EXPECT_EQ(burst->renderers[0].Get(), d.Get<ParticleSystem>("/Burst"));

    auto* row = d.Get<OptimizedScrollItemTest>("/Menu/Row");
    ASSERT_TRUE(row);
    // Row also holds a RectTransform, so "." has to pick the component that fits the field, here
    // the Text.
    EXPECT_EQ(row->mTxtIndex.Get(), d.Get<Text>("/Menu/Row"));
    EXPECT_EQ(d.Get<UIDragController>("/Menu/Dragger")->dragContainer.Get(), d.Get<RectTransform>("/Menu/Container"));
    EXPECT_TRUE(d.Get<IFade>("/Menu/Dragger"));
}

TEST(VisualHelperComponents, AnUnknownCachingSchemeIsADataErrorListingTheNames) {
    DataWorld d;
    // The scheme is the only bad value in this scene, so the error must come from it.
    const std::string error = d.Build(R"({ "objects": [
      { "name": "Crate", "components": [ { "OcclusionCulledRenderer": { "scheme": "Everything" } } ] } ] })", "Level");
    EXPECT_NE(error.find("Crate"), std::string::npos) << error;
    EXPECT_NE(error.find("scheme"), std::string::npos) << error;
    // The match is on the exact text, so renaming or reordering the listed schemes breaks this
    // check.
    EXPECT_NE(error.find("Self, Manual, Children"), std::string::npos) << error;
}

}  // namespace
