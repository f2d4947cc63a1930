// OcclusionCuller with OcclusionCulledRenderer: which objects are switched off, when the
// culler tests at all, objects made after it started, static objects, switching the
// culler off, teardown, and how CacheRenderers fills the renderer list.
#include "ui/OcclusionCuller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderStage.h"
#include "ui/OcclusionCulledRenderer.h"

using namespace Engine;
using Utilities::Components::OcclusionCulledRenderer;
using Utilities::Components::OcclusionCuller;
using Utilities::Components::RendererCachingScheme;

namespace {

// A drawable with a box of its own around its object (or no bounds at all), counting
// how often it is asked for its bounds and how often it is switched on.
class Probe : public Drawable {
public:
    RectF local{-0.5f, -0.5f, 0.5f, 0.5f};
    bool hasBounds = true;
    // WorldBounds is const, so the counter has to be mutable. The tests use it to tell whether the
    // culler tested an object at all, even when the outcome did not change.
    mutable int boundsQueries = 0;
    int* enables = nullptr;  // counts OnEnable calls when set; outlives the probe

    bool WorldBounds(RectF& out) const override {
        // The query is counted before the early return, so a probe without bounds still records
        // that it was asked.
        ++boundsQueries;
        if (!hasBounds) return false;
        // Only the position is applied; rotation and scale of the object do not affect the box.
        const Vector3 p = transform().position();
        out = {p.x + local.xMin, p.y + local.yMin, p.x + local.xMax, p.y + local.yMax};
        return true;
    }
    void Draw(DrawContext&) override {}
    void OnEnable() override {
        if (enables) ++*enables;
    }
};

// These are plain pointers to things the world owns. They are invalid once the object is destroyed
// and the world has committed.
struct Item {
    GameObject* go;
    Probe* probe;
    OcclusionCulledRenderer* culled;
};

// A camera at the origin showing 5 units above and below and, at the 1080 x 1920
// reference size, 2.8125 to each side; a culler; objects made with Add.
struct CullStage {
    static constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;

    // Nothing starts here. Objects join at the world's Commit or at the end of a frame, so a test
    // can still change fields after constructing the stage.
    explicit CullStage(bool withCamera = true) {
        if (withCamera) camera = MakeCamera("Main Camera", {0, 0}, true);
        cullerObject = world.CreateGameObject("Culler");
        culler = cullerObject->AddComponent<OcclusionCuller>();
    }

    Camera* MakeCamera(const std::string& name, Vector2 at, bool main) {
        GameObject* go = world.CreateGameObject(name);
        if (main) go->tag("MainCamera");
        go->transform().localPosition({at.x, at.y, -10});
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = 5.0f;
        return c;
    }

    Item Add(const std::string& name, Vector2 at, bool isStatic = false, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform().localPosition({at.x, at.y, 0});
        auto* probe = go->AddComponent<Probe>();
        auto* culled = go->AddComponent<OcclusionCulledRenderer>();
        // The flag has to be set before the next Commit, because a static object is kept out of
        // the culler's list when it joins.
        culled->isStatic = isStatic;
        return {go, probe, culled};
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }

    // The total has no meaning of its own; tests take it before and after some frames and compare.
    // An unchanged total means that no bounds were asked for.
    static int Queries(const std::vector<Item>& items) {
        int n = 0;
        for (const Item& i : items) n += i.probe->boundsQueries;
        return n;
    }

    World world;
    Camera* camera = nullptr;
    GameObject* cullerObject = nullptr;
    OcclusionCuller* culler = nullptr;
};

TEST(OcclusionCuller, FirstTestShowsWhatOverlapsTheViewAndHidesTheRest) {
    struct Case {
        const char* what;
        Vector2 at;
        bool hasBounds;
        bool shown;
    };
    // With a half width of 2.8125 this is 3.3125, so the left side of the box lies exactly on the
    // edge of the view and still counts as overlapping. Another 0.05 leaves a gap, and the object
    // is hidden.
    const float edge = CullStage::kHalfWidth + 0.5f;  // its box touches the view's right edge
    const Case cases[] = {
        {"centre", {0, 0}, true, true},
        {"far right", {10, 0}, true, false},
        {"box touching the right edge", {edge, 0}, true, true},
        {"box just past the right edge", {edge + 0.05f, 0}, true, false},
        {"box reaching in from below", {0, -5.4f}, true, true},
        {"box just above the top", {0, 5.6f}, true, false},
        {"nothing to draw, position in view", {0, 0}, false, true},
        {"nothing to draw, position out of view though a box would reach in", {3.0f, 0}, false, false},
    };
    CullStage s;
    std::vector<Item> items;
    for (const Case& c : cases) {
        items.push_back(s.Add(c.what, c.at));
        // Without bounds the object's position alone decides. At x 3.0 the point is beyond 2.8125,
        // although a unit box there would start at 2.5 and overlap the view.
        items.back().probe->hasBounds = c.hasBounds;
    }
    s.world.Commit();
    ASSERT_TRUE(s.culler->initialized());
    EXPECT_EQ(s.culler->mainCamera.Get(), s.camera) << "the scene's main camera is kept";
    EXPECT_EQ(CullStage::Queries(items), 0) << "nothing is tested before the first LateUpdate";

    s.Frames(1);
    int shown = 0;
    // `items` was filled in the order of `cases`, so one index serves both. InsideCamera is asked
    // directly too, and must agree with what the culler did to the renderer.
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].probe->enabled(), cases[i].shown) << cases[i].what;
        EXPECT_EQ(items[i].culled->InsideCamera(*s.camera), cases[i].shown) << cases[i].what;
        shown += cases[i].shown ? 1 : 0;
    }
    EXPECT_EQ(s.culler->visibleCount(), shown);
}

TEST(OcclusionCuller, TestsAgainOnlyWhenTheViewChanges) {
    struct Case {
        const char* what;
        std::function<void(Camera&)> change;
        bool retests;
        bool sideItemShown;  // the item at x 3.5, hidden at first
    };
    // The side item covers x 3.0 to 4.0 and the view ends at 2.8125. Moving right by 1 brings the
    // edge to 3.8125, zooming to 6 gives 3.375, and landscape about 8.9. Turned by 5 degrees, the
    // view still misses the item, though an upright box drawn around the turned view would reach
    // about 3.24 and include it.
    const Case cases[] = {
        {"still", [](Camera&) {}, false, false},
        {"moved by a millionth", [](Camera& c) { c.transform().localPosition({1e-6f, 0, -10}); }, false, false},
        {"moved right", [](Camera& c) { c.transform().localPosition({1, 0, -10}); }, true, true},
        {"turned", [](Camera& c) { c.transform().localRotation(5.0f); }, true, false},
        {"zoomed out", [](Camera& c) { c.orthographicSize = 6.0f; }, true, true},
        {"screen turned to landscape", [](Camera& c) { c.SetPixelSize(1920, 1080); }, true, true},
    };
    for (const Case& c : cases) {
        CullStage s;
        std::vector<Item> items{s.Add("Centre", {0, 0}), s.Add("Side", {3.5f, 0})};
        s.world.Commit();
        s.Frames(1);
        ASSERT_FALSE(items[1].probe->enabled()) << c.what;
        // The first test has already asked for bounds, so later totals are compared with this
        // baseline and not with zero.
        const int afterFirst = CullStage::Queries(items);
        s.Frames(5);
        EXPECT_EQ(CullStage::Queries(items), afterFirst) << c.what << ": a still camera costs no tests";

        c.change(*s.camera);
        s.Frames(1);
        // The visible result alone would not prove a new test, since turning the camera leaves the
        // item hidden. The query count shows whether one took place.
        EXPECT_EQ(CullStage::Queries(items) > afterFirst, c.retests) << c.what;
        EXPECT_EQ(items[1].probe->enabled(), c.sideItemShown) << c.what;
        EXPECT_EQ(s.culler->visibleCount(), c.sideItemShown ? 2 : 1) << c.what;
        const int afterChange = CullStage::Queries(items);
        s.Frames(5);
        EXPECT_EQ(CullStage::Queries(items), afterChange) << c.what << ": tested once per change";
    }
}

TEST(OcclusionCuller, WaitsForACameraAndPrefersTheOneSet) {
    {
        CullStage s(false);
        Item far = s.Add("Far", {10, 0});
        s.world.Commit();
        s.Frames(5);
        // Without a camera the culler keeps waiting and hides nothing, so objects stay visible
        // until there is a view to test against.
        EXPECT_FALSE(s.culler->initialized());
        EXPECT_TRUE(far.probe->enabled());
        EXPECT_EQ(far.probe->boundsQueries, 0);

        // This camera does not carry the MainCamera tag, and the culler accepts it all the same
        // when there is no other.
        Camera* late = s.MakeCamera("Late Camera", {0, 0}, false);
        s.Frames(1);  // the camera joins at the end of this frame
        s.Frames(1);  // the routine finds it
        EXPECT_TRUE(s.culler->initialized());
        EXPECT_EQ(s.culler->mainCamera.Get(), late);
        s.Frames(1);
        EXPECT_FALSE(far.probe->enabled());
    }
    {
        CullStage s;
        Camera* side = s.MakeCamera("Side Camera", {20, 0}, false);
        // The camera is set before the Commit, so the culler finds one already there and must not
        // replace it by the tagged main camera at the origin. The view then covers x 17.1875 to
        // 22.8125.
        s.culler->mainCamera = side;
        Item origin = s.Add("Origin", {0, 0});
        Item there = s.Add("There", {20, 0});
        s.world.Commit();
        s.Frames(1);
        EXPECT_EQ(s.culler->mainCamera.Get(), side);
        EXPECT_FALSE(origin.probe->enabled());
        EXPECT_TRUE(there.probe->enabled());
    }
}

TEST(OcclusionCuller, ObjectsMadeAfterTheStartAreTestedAtOnceUnlessStatic) {
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "not static");
        CullStage s;
        s.Add("Centre", {0, 0});
        s.world.Commit();
        s.Frames(1);

        Item outside = s.Add("Spawned outside", {10, 0}, isStatic);
        Item inside = s.Add("Spawned inside", {1, 0}, isStatic);
        // There is a Commit but no frame, so the new object must be tested as it joins. The camera
        // is still, and waiting for the next change of view would leave it showing.
        s.world.Commit();
        EXPECT_EQ(outside.probe->enabled(), isStatic) << "hidden before it is ever drawn, unless static";
        EXPECT_TRUE(inside.probe->enabled());
        // The three are the centre object and both new ones; static objects stay out of the list,
        // which leaves one.
        EXPECT_EQ(s.culler->culledRenderers().size(), isStatic ? 1u : 3u);

        // The view now covers x 7.1875 to 12.8125, so the two new objects change places: the one
        // at 10 is in view and the one at 1 is out.
        s.camera->transform().localPosition({10, 0, -10});
        s.Frames(1);
        EXPECT_TRUE(outside.probe->enabled()) << "shown once the camera reaches it";
        EXPECT_EQ(inside.probe->enabled(), isStatic) << "the camera left it";
        if (isStatic) {
            EXPECT_EQ(inside.probe->boundsQueries + outside.probe->boundsQueries, 0) << "never tested";
        }
    }
}

TEST(OcclusionCuller, SwitchedOffItShowsEverythingAndCullsAgainWhenSwitchedOn) {
    CullStage s;
    Item far = s.Add("Far", {10, 0});
    s.world.Commit();
    s.Frames(1);
    ASSERT_FALSE(far.probe->enabled());

    // Switching off must undo the hiding at once, before another frame runs, because the culler
    // will no longer do so in LateUpdate.
    s.culler->enabled(false);
    EXPECT_TRUE(far.probe->enabled());
    s.Frames(3);
    EXPECT_TRUE(far.probe->enabled());

    // A still camera normally costs no tests, so enabling has to force one. Otherwise the object
    // would stay visible until the camera moved.
    s.culler->enabled(true);  // the camera has not moved meanwhile
    s.Frames(1);
    EXPECT_FALSE(far.probe->enabled());
}

TEST(OcclusionCuller, RenderersSwitchedOffByOtherCodeStayOff) {
    CullStage s;
    Item item = s.Add("Coin", {0, 0});
    auto* second = item.go->AddComponent<Probe>();
    // One culled object can control several renderers; the list is filled by hand before the
    // Commit.
    item.culled->renderers = {item.probe, second};
    s.world.Commit();
    s.Frames(1);

    item.probe->enabled(false);  // picked up: the game hid this one
    // Only the second renderer is on when the object leaves the view. On the way back just that
    // one may be switched on, so the culler must keep apart what it hid and what was already off.
    s.camera->transform().localPosition({20, 0, -10});
    s.Frames(1);
    EXPECT_FALSE(second->enabled());
    s.camera->transform().localPosition({0, 0, -10});
    s.Frames(1);
    EXPECT_TRUE(second->enabled());
    EXPECT_FALSE(item.probe->enabled());
    // The count is of objects, not renderers, and the object counts as visible even with one of
    // its renderers off.
    EXPECT_EQ(s.culler->visibleCount(), 1);
}

TEST(OcclusionCuller, TeardownLeavesNothingHiddenAndNothingDangling) {
    {  // a destroyed object leaves the list; the next test must not reach it
        CullStage s;
        Item a = s.Add("A", {0, 0});
        Item b = s.Add("B", {10, 0});
        s.world.Commit();
        // The object registered itself when it joined, so this is a second registration and the
        // list must still hold two entries. Unregistering null must change nothing.
        s.culler->Register(a.culled);  // no duplicates
        s.culler->UnRegister(nullptr);
        ASSERT_EQ(s.culler->culledRenderers().size(), 2u);
        s.world.Destroy(a.go);
        s.world.Commit();
        EXPECT_EQ(s.culler->culledRenderers().size(), 1u);
        // Moving the camera forces a new pass over the list, which would reach the destroyed
        // object if its entry had stayed.
        s.camera->transform().localPosition({10, 0, -10});
        s.Frames(1);
        EXPECT_TRUE(b.probe->enabled());
        EXPECT_EQ(s.culler->visibleCount(), 1);
    }
    {  // the culler goes alone: what it hid comes back
        CullStage s;
        Item far = s.Add("Far", {10, 0});
        s.world.Commit();
        s.Frames(1);
        s.world.Destroy(s.cullerObject);
        s.world.Commit();
        EXPECT_TRUE(far.probe->enabled());
        EXPECT_EQ(OcclusionCuller::Instance(), nullptr);
    }
    {  // the culled-renderer component goes alone: its object shows again
        CullStage s;
        Item far = s.Add("Far", {10, 0});
        s.world.Commit();
        s.Frames(1);
        // Just the component is destroyed. The object and its probe live on, so the probe must be
        // switched on again, as nothing else would do it.
        s.world.Destroy(far.culled);
        s.world.Commit();
        EXPECT_TRUE(far.probe->enabled());
        EXPECT_TRUE(s.culler->culledRenderers().empty());
    }
    {  // the culler and its hidden objects go together: nothing is switched on mid-teardown
        CullStage s;
        // Far is a child of the culler's object, so destroying the parent takes both in one
        // teardown.
        Item far = s.Add("Far", {10, 0}, false, &s.cullerObject->transform());
        s.world.Commit();
        s.Frames(1);
        ASSERT_FALSE(far.probe->enabled());
        int enables = 0;
        // The counter is attached once the probe is hidden, so its first enabling is not counted.
        // Any count after the teardown means that a renderer was switched on while its object was
        // being destroyed.
        far.probe->enables = &enables;
        s.world.Destroy(s.cullerObject);
        s.world.Commit();
        EXPECT_EQ(s.world.Find("Far"), nullptr);
        EXPECT_EQ(enables, 0);
    }
}

TEST(OcclusionCulledRenderer, CacheRenderersFillsTheListByScheme) {
    struct Case {
        const char* what;
        RendererCachingScheme scheme;
        bool ownRenderer;
        bool childRenderers;
        int expected;  // renderers afterwards: -1 = the list is left as it was
        bool warns;
    };
    const Case cases[] = {
        {"self", RendererCachingScheme::Self, true, true, 1, false},
        {"self without a renderer", RendererCachingScheme::Self, false, true, -1, true},
        {"children, inactive ones too", RendererCachingScheme::Children, true, true, 3, false},
        {"children without any renderer", RendererCachingScheme::Children, false, false, -1, false},
        {"manual", RendererCachingScheme::Manual, true, true, -1, false},
    };
    for (const Case& c : cases) {
        // The world is not committed before CacheRenderers is called, so the list holds just what
        // the test and that call put there.
        World world;
        LogCapture log;
        GameObject* crate = world.CreateGameObject("Crate");
        Probe* own = c.ownRenderer ? crate->AddComponent<Probe>() : nullptr;
        auto* culled = crate->AddComponent<OcclusionCulledRenderer>();
        Probe* child = nullptr;
        Probe* grandchild = nullptr;
        if (c.childRenderers) {
            GameObject* lid = world.CreateGameObject("Lid", &crate->transform());
            child = lid->AddComponent<Probe>();
            GameObject* hinge = world.CreateGameObject("Hinge", &lid->transform());
            // The hinge is inactive before it gets its renderer, which shows that the search for
            // children also takes in inactive objects.
            hinge->SetActive(false);
            grandchild = hinge->AddComponent<Probe>();
        }
        Probe* before = world.CreateGameObject("Elsewhere")->AddComponent<Probe>();
        // A renderer from an unrelated object marks the list. If it is still the single entry
        // afterwards, the call left the list alone; if it is gone, the list was replaced and not
        // added to.
        culled->renderers = {before};
        culled->scheme = c.scheme;

        culled->CacheRenderers();
        if (c.expected < 0) {
            ASSERT_EQ(culled->renderers.size(), 1u) << c.what;
            EXPECT_EQ(culled->renderers[0].Get(), before) << c.what;
        } else if (c.expected == 1) {
            ASSERT_EQ(culled->renderers.size(), 1u) << c.what;
            EXPECT_EQ(culled->renderers[0].Get(), own) << c.what;
        } else {
            // The order is fixed too: the object's own renderer comes first, then the child, then
            // the grandchild.
            ASSERT_EQ(culled->renderers.size(), 3u) << c.what;
            EXPECT_EQ(culled->renderers[0].Get(), own) << c.what;
            EXPECT_EQ(culled->renderers[1].Get(), child) << c.what;
            EXPECT_EQ(culled->renderers[2].Get(), grandchild) << c.what;
        }
        // The text must match the logged message exactly, including the component name in it. The
        // check works both ways: cases that should be quiet fail if the warning appears.
        EXPECT_EQ(log.Has("Crate has DistanceCulledRenderer component with SELF caching scheme but has no renderer component!"),
                  c.warns)
            << c.what;
    }
}

TEST(OcclusionCulledRenderer, HiddenObjectsAreNotDrawnAndIsVisibleFollowsTheRenderer) {
    RenderTest::Stage stage;  // the camera shows 1.35 units to each side
    stage.world.CreateGameObject("Culler")->AddComponent<OcclusionCuller>();
    RenderTest::SolidSprite("cull-test/red", "#FF0000");
    SpriteRenderer* near = stage.Sprite("cull-test/red", {0, 0, 0});
    // At x 5 the sprite is well beyond the 1.35 units the camera shows, so the culler has to
    // switch it off.
    SpriteRenderer* far = stage.Sprite("cull-test/red", {5, 0, 0});
    auto* nearCulled = near->gameObject()->AddComponent<OcclusionCulledRenderer>();
    auto* farCulled = far->gameObject()->AddComponent<OcclusionCulledRenderer>();
    stage.world.Commit();
    // The culler works in the world's frame and drawing is a separate step, so the frame must come
    // first for the sprite to be off when Draw runs.
    stage.world.Frame(1.0 / 60.0);
    stage.Draw();

    EXPECT_FALSE(far->enabled());
    EXPECT_EQ(stage.renderer.lastFrame().drawn, 1);
    // A sprite rejected by the renderer's own view check would be counted in `culled`. Zero there
    // shows that the component was already off before drawing.
    EXPECT_EQ(stage.renderer.lastFrame().culled, 0) << "the switched-off sprite is not even considered";
    EXPECT_TRUE(nearCulled->IsVisible());
    EXPECT_FALSE(farCulled->IsVisible());
    // The pixel at the centre proves that the near sprite was really painted, which the frame
    // counts alone do not show.
    const Color centre = stage.At({0, 0});
    EXPECT_NEAR(centre.r, 1.0f, 0.01f);
    EXPECT_NEAR(centre.g, 0.0f, 0.01f);
}

}  // namespace
