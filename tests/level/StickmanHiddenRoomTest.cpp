// The hidden room's cover: it fades out for a stickman inside, back in when the room is
// empty, and a quick turn reverses the fade from wherever it is.
#include "level/StickmanHiddenRoom.h"

#include <gtest/gtest.h>

#include "StickmanStage.h"
#include "platform/render/ShapeRenderer.h"

using namespace StickmanTest;

namespace {

// Ground and a room trigger from x = 2 to 6 with its cover; stickmen tagged "Player".
struct RoomStage : StickmanStage {
    StickmanHiddenRoom* room = nullptr;
    ShapeRenderer* cover = nullptr;

    RoomStage() {
        Ground();
        GameObject* go = world.CreateGameObject("Room");
        go->transform().position({4.0f, 1.5f, 0.0f});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {4.0f, 3.0f};
        box->isTrigger = true;
        cover = go->AddComponent<ShapeRenderer>();
        cover->points = {{-2, 1.5f}, {2, 1.5f}, {2, -1.5f}, {-2, -1.5f}};
        cover->fillColor = {0.3f, 0.2f, 0.1f, 1.0f};
        cover->outlineColor = {0.1f, 0.1f, 0.1f, 1.0f};
        room = go->AddComponent<StickmanHiddenRoom>();
        Frames(2);
    }
    Stick Visitor(const std::string& name, float x) {
        Stick s = Stickman(name, {x, 0.0f});
        s.object->tag("Player");
        return s;
    }
    void MoveTo(Stick& s, float x) {
        s.controller->SetTransformPosition({x, 1.0f});
        Frames(1);
    }
};

}  // namespace

TEST(StickmanHiddenRoom, TheCoverFadesOutWhileAStickmanIsInsideAndBackWhenTheRoomIsEmpty) {
    RoomStage s;
    Stick a = s.Visitor("A", -2.0f);
    Stick b = s.Visitor("B", -3.0f);
    s.Frames(2);
    EXPECT_FLOAT_EQ(s.room->alpha(), 1.0f);

    s.MoveTo(a, 4.0f);
    s.Seconds(0.5f);
    EXPECT_GT(s.room->alpha(), 0.0f);
    EXPECT_LT(s.room->alpha(), 0.5f) << "half way through a 1 s fade with the default ease";
    s.Seconds(0.6f);
    EXPECT_FLOAT_EQ(s.room->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.cover->fillColor.r, 0.3f) << "only the alpha changes";
    EXPECT_FLOAT_EQ(s.cover->outlineColor.a, 0.0f) << "the outline goes with the fill";

    // With both inside, the first one out leaves the cover off.
    s.MoveTo(b, 3.0f);
    s.MoveTo(a, -2.0f);
    s.Seconds(1.1f);
    EXPECT_FLOAT_EQ(s.room->alpha(), 0.0f);
    s.MoveTo(b, -3.0f);
    s.Seconds(1.1f);
    EXPECT_FLOAT_EQ(s.room->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.cover->fillColor.g, 0.2f);
}

TEST(StickmanHiddenRoom, InAndOutQuicklyReversesTheFadeFromWhereItIs) {
    RoomStage s;
    Stick a = s.Visitor("A", -2.0f);
    s.Frames(2);
    s.MoveTo(a, 4.0f);
    s.Seconds(0.3f);
    const float turned = s.room->alpha();
    ASSERT_GT(turned, 0.2f);
    ASSERT_LT(turned, 0.9f);
    s.MoveTo(a, -2.0f);
    // No jump back to 0 or 1: it goes on from where it was, up.
    EXPECT_NEAR(s.room->alpha(), turned, 0.05f);
    s.Frames(5);
    EXPECT_GT(s.room->alpha(), turned);
    s.Seconds(1.0f);
    EXPECT_FLOAT_EQ(s.room->alpha(), 1.0f);

    // Untagged visitors (a crate, a stickman without the tag) do not open the room.
    Stick stranger = s.Stickman("Stranger", {-4.0f, 0.0f});
    s.Frames(2);
    s.MoveTo(stranger, 4.0f);
    s.Seconds(1.1f);
    EXPECT_FLOAT_EQ(s.room->alpha(), 1.0f);
}
