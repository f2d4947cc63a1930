/*
 * Checks that a holder object decides one frame after its start whether to stay: without children
 * it is destroyed, and with at least one left it moves to the persistent scene and outlives a
 * scene load. A table of cases varies how the children disappear, and each case runs in a world of
 * its own.
 */
#include "core/DontDestroyObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

// A duplicate of a process-wide service: removes itself as soon as it is created.
class SelfRemoving : public Component {
public:
    // Destroys the whole object and not just this component, so the holder loses a child.
    void Awake() override { gameObject()->world()->Destroy(gameObject()); }
};

TEST(DontDestroyObject, OneFrameAfterStartAHolderIsRemovedWhenEmptyAndKeptOtherwise) {
    struct Case {
        const char* what;
        int children;
        // Covers children that go during creation, whereas the hook below removes them after the
        // holder has started.
        bool childrenAreDuplicates;  // each child removes itself on creation
        // Runs between the holder's start and the end of its first frame.
        std::function<void(World&, GameObject& holder)> duringFirstFrame;
        bool kept;
    };
    const Case cases[] = {
        {"no children at all", 0, false, nullptr, false},
        {"every child removed during the first frame", 2, false,
         [](World& w, GameObject& h) {
             for (Transform* c : h.transform().children()) w.Destroy(c->gameObject());
         },
         false},
        {"children that removed themselves on creation", 2, true, nullptr, false},
        {"one child left of two", 2, false,
         [](World& w, GameObject& h) { w.Destroy(h.transform().GetChild(0)->gameObject()); }, true},
        {"one child", 1, false, nullptr, true},
    };
    for (const Case& c : cases) {
        World world;
        ASSERT_TRUE(world.LoadSceneNow("A", 0, [&](World& w, std::string&) {
            GameObject* holder = w.CreateGameObject("Holder");
            holder->AddComponent<DontDestroyObject>();
            for (int i = 0; i < c.children; ++i) {
                GameObject* child = w.CreateGameObject("Service " + std::to_string(i), &holder->transform());
                if (c.childrenAreDuplicates) child->AddComponent<SelfRemoving>();
            }
            return true;
        }));
        GameObject* holder = world.FindByPath("/Holder");
        ASSERT_NE(holder, nullptr) << c.what << ": it waits one frame before deciding";
        // Turns false once the object is destroyed, so it can be tested after the frame when the
        // plain pointer may no longer be used.
        Ref<GameObject> ref(holder);
        if (c.duringFirstFrame) c.duringFirstFrame(world, *holder);
        world.Frame(1.0 / 60.0);
        EXPECT_EQ(static_cast<bool>(ref), c.kept) << c.what;
        // The remaining checks use the holder itself, which is gone in the other cases.
        if (!c.kept) continue;
        EXPECT_EQ(holder->scene(), &world.persistentScene()) << c.what;
        ASSERT_TRUE(world.LoadSceneNow("B", 1, [](World&, std::string&) { return true; }));
        world.Frame(1.0 / 60.0);
        EXPECT_TRUE(ref) << c.what << ": kept across a scene load";
        // Both kept cases end with exactly one child, either the only one or the one left of two.
        EXPECT_EQ(holder->transform().childCount(), 1) << c.what;
    }
}

}  // namespace
