/*
 * Checks how control passes between two characters: which one the player's input drives, which one
 * its brain drives, and what the rest of the game is told. A swap press goes through the stage's
 * input to the manager, which moves control along its ordered list. The tests then read the result
 * from the swap, character and brain components, the level's player list and the logged swap
 * events. They share a stage that starts with A in control, so one press gives control to B and a
 * second gives it back.
 */
#include "platform/kit/character/CharacterSwapManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "KitStage.h"
#include "platform/kit/managers/LevelManager.h"

using namespace KitTest;

namespace {

// Two characters of Player1 that hand control back and forth: A starts in control.
struct SwapStage : Stage {
    Hero a, b;
    CharacterSwapManager* manager = nullptr;
    LevelManager* level = nullptr;
    std::vector<GameObject*> swapEvents;

    // Keeps the originator of each swap event, which is the character that gained control. `log`
    // is dereferenced unchecked, so it must be set before listening starts.
    struct EventLog : EngineEventListener {
        std::vector<GameObject*>* log = nullptr;
        void OnEngineEvent(const EngineEvent& e) override {
            if (e.type == EngineEventType::CharacterSwap) log->push_back(e.originator);
        }
    } events;

    SwapStage() {
        Ground();
        a = Character("A", {-2.0f, 0.0f}, CharacterType::Player, "Player1");
        b = Character("B", {2.0f, 0.0f}, CharacterType::AI, "Player2");
        a.swap->Order = 0;
        b.swap->Order = 1;
        // Position is the body's centre, one unit above the feet, so y = 1 keeps B standing on the
        // ground. The non-zero z gives the depth test a start value other than 0.
        b.object->transform().position({2.0f, 1.0f, 0.3f});
        GameObject* managers = world.CreateGameObject("Managers");
        manager = managers->AddComponent<CharacterSwapManager>();
        level = managers->AddComponent<LevelManager>();
        level->sceneCharacters = {a.character};
        events.log = &swapEvents;
        events.EventStartListening();
        Frames(3);
    }
    // Runs before the members are destroyed, so no event can reach a log that is gone.
    ~SwapStage() { events.EventStopListening(); }

    void PressSwap() {
        input.Press("Swap");
        Frames(2);
    }
};

TEST(CharacterSwap, TheSwapButtonHandsControlToTheNextCharacter) {
    SwapStage s;
    ASSERT_EQ(s.manager->characterSwaps, (std::vector<CharacterSwap*>{s.a.swap, s.b.swap}));
    EXPECT_EQ(s.manager->currentIndex, 0);
    EXPECT_EQ(s.a.character->linkedInputManager(), s.player1);
    EXPECT_EQ(s.b.character->linkedInputManager(), nullptr);
    EXPECT_FALSE(s.a.brain->brainActive);  // brains think for the characters nobody controls
    EXPECT_TRUE(s.b.brain->brainActive);

    s.PressSwap();
    EXPECT_EQ(s.manager->currentIndex, 1);
    EXPECT_TRUE(s.b.swap->Current());
    EXPECT_FALSE(s.a.swap->Current());
    EXPECT_EQ(s.b.character->characterType, CharacterType::Player);
    // B was created as "Player2" and takes the id of the player now driving it. A keeps "Player1"
    // too, so the id alone doesn't tell who is in control.
    EXPECT_EQ(s.b.character->playerID, "Player1");
    EXPECT_EQ(s.b.character->linkedInputManager(), s.player1);
    EXPECT_EQ(s.a.character->characterType, CharacterType::AI);
    EXPECT_EQ(s.a.character->playerID, "Player1");  // its own id, which it had from the start
    EXPECT_EQ(s.a.character->linkedInputManager(), nullptr);
    EXPECT_FALSE(s.b.brain->brainActive);
    EXPECT_TRUE(s.a.brain->brainActive);
    // B takes A's place among the players: still one character under player control.
    EXPECT_EQ(s.level->Players, std::vector<Character*>{s.b.character});
    EXPECT_EQ(s.swapEvents, (std::vector<GameObject*>{s.b.object}));

    // Input now moves B; A stands.
    s.input.Hold("Horizontal");
    // 0.4 s at up to 5 u/s takes B from x = 2 to nearly 3.9, well past the 3 checked below.
    s.Frames(20);
    EXPECT_GT(s.b.position().x, 3.0f);
    EXPECT_NEAR(s.a.position().x, -2.0f, 1e-4f);
}

TEST(CharacterSwap, SwappingTwiceReturnsBothToTheirStartingDepth) {
    SwapStage s;
    const float za = s.a.object->transform().position().z;
    const float zb = s.b.object->transform().position().z;
    s.PressSwap();
    // The one in control comes toward the camera, the one it took over from goes back.
    EXPECT_FLOAT_EQ(s.b.object->transform().position().z, zb - s.b.swap->inControlDepthOffset);
    EXPECT_FLOAT_EQ(s.a.object->transform().position().z, za + s.a.swap->inControlDepthOffset);
    // The roles reverse, so each offset is undone: A gets za + offset - offset.
    s.PressSwap();
    EXPECT_FLOAT_EQ(s.a.object->transform().position().z, za);
    EXPECT_FLOAT_EQ(s.b.object->transform().position().z, zb);
    EXPECT_TRUE(s.a.swap->Current());
    EXPECT_EQ(s.level->Players, std::vector<Character*>{s.a.character});
    EXPECT_EQ(s.swapEvents.size(), 2u);
}

TEST(CharacterSwap, TheCharacterLeftBehindStopsAndIsStillCarried) {
    SwapStage s;
    GameObject* platform = s.MovingPlatform({-2.0f, 4.0f}, {3.0f, 0.5f});
    // The platform's top is at 4 + 0.25, and the centre is one unit above the feet: 5.25.
    s.a.controller->SetTransformPosition({-2.0f, 5.25f});
    s.Frames(10);
    ASSERT_EQ(s.a.controller->StandingOnObject(), platform);
    s.input.SetAxis("Horizontal", -1.0f);
    s.Frames(3);
    s.PressSwap();  // walking left when control goes away
    // Zeroed only after the handover, so A has to stop because it lost control, not because the
    // axis was let go.
    s.input.SetAxis("Horizontal", 0.0f);
    platform->GetComponent<Rigidbody2D>()->velocity({0.0f, 1.0f});
    // Lets A come to rest before its offset is measured. The next 50 frames lift the platform by
    // one unit.
    s.Frames(30);
    float offset = s.a.position().x - platform->transform().position().x;
    s.Frames(50);
    EXPECT_NEAR(s.a.position().x - platform->transform().position().x, offset, 1e-3f);
    EXPECT_NEAR(s.a.feet(), platform->transform().position().y + 0.25f, 1e-3f);
    EXPECT_EQ(s.a.walk->horizontalMovement(), 0.0f);
    EXPECT_EQ(s.a.controller->Speed().x, 0.0f);
}

TEST(CharacterSwap, DisabledSwappingIgnoresTheButton) {
    SwapStage s;
    CharacterSwapManager::DisableSwap();
    s.PressSwap();
    EXPECT_TRUE(s.a.swap->Current());
    EXPECT_TRUE(s.swapEvents.empty());
    CharacterSwapManager::EnableSwap();
    // One press must reach B. Had the ignored press been kept, two swaps would have put A back in
    // control.
    s.PressSwap();
    EXPECT_TRUE(s.b.swap->Current());
}

TEST(CharacterSwap, WithNobodyInControlASwapOnlyResetsEveryone) {
    SwapStage s;
    s.a.swap->ResetCharacterSwap();
    // Called directly, so no frame runs between the reset and the checks.
    s.manager->SwapCharacter();
    EXPECT_EQ(s.manager->currentIndex, -1);
    EXPECT_FALSE(s.a.swap->Current());
    EXPECT_FALSE(s.b.swap->Current());
    EXPECT_TRUE(s.swapEvents.empty());
}

TEST(CharacterSwap, TheListFollowsOrderAndPlayerIdAndDropsTheDestroyed) {
    SwapStage s;
    Hero c = s.Character("C", {6.0f, 0.0f}, CharacterType::AI, "Player3");
    c.swap->Order = -1;
    Hero other = s.Character("D", {8.0f, 0.0f}, CharacterType::AI, "Player2");
    // The list filters on the swap's own PlayerID, not the character's: B was also created as
    // "Player2" and is still listed.
    other.swap->PlayerID = "Player2";  // another player's characters are not ours
    s.Frames(2);
    s.manager->UpdateList();
    EXPECT_EQ(s.manager->characterSwaps, (std::vector<CharacterSwap*>{c.swap, s.a.swap, s.b.swap}));
    // C's Order of -1 sorts it ahead of A, so the index follows A from 0 to 1.
    EXPECT_EQ(s.manager->currentIndex, 1);
    s.world.Destroy(c.object);
    // No UpdateList call here: the list has to drop C by itself within these frames.
    s.Frames(2);
    EXPECT_EQ(s.manager->characterSwaps, (std::vector<CharacterSwap*>{s.a.swap, s.b.swap}));
}

}  // namespace
