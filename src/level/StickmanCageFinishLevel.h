#pragma once
// A cage of prisoners that the free stickmen open together, on the kit's activation zone.
// Each stickman walking in hands over its key: the key leaves the HUD and flies into the
// cage (keySprite of its order shows and travels to where it rests). When every key the
// cage asks for is in, the zone's activationEvent fires; the level data binds it to
// GateOpen(index) once per index of OderPlayerType, which lifts the door, sets the
// prisoners celebrating and reports exit OderPlayerType[index] open. A stickman walking
// out takes its key back (it flies to its HUD icon) and the exitEvent fires, bound to
// GateClose(index): the door drops and the exits are reported closed.
//
// Keys asked for: the orders listed in OderPlayerType (0 and 1 for a two-stickman level,
// one of them for a level with one stickman). Entering counts only when (CheckConditions)
// the collider's character has a swap ability whose order is listed, the level
// controller says that stickman holds its key, and the kit's own conditions hold.
//
// At Start: the key sprites are hidden and their positions kept as the keys' resting
// places; the catalogue skinDatasText is read, and the prisoners (skin[i]) are dressed in
// "<rescue id>_<i + 1>" in the setup pose, the rescue id being that of the first
// catalogue entry whose level is this level's number (the second word of the scene's
// name), or 0 when there is none.
//
// The door goes to local y 2 in 1 s (in-expo) when opening and back to 0 in 0.7 s
// (out-bounce) when closing, each move stopping the one under way where it is. The enter
// and exit actions fire the zone's events while `activable` and nothing more.
#include <string>
#include <vector>

#include "home/SkinData.h"
#include "platform/engine/Object.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/bases/ActivationZone.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SkeletonAnimation;
}
class StickmanWaveHand;

class StickmanCageFinishLevel : public Engine::ActivationZone {
public:
    // Data.
    std::vector<Engine::Ref<Engine::SkeletonAnimation>> skin;  // the prisoners; entry i wears variant i + 1
    std::vector<std::string> skinAnimWinNames;  // celebrations (animations of the stickman rig)
    Engine::TextAsset skinDatasText;             // the skin catalogue
    std::vector<int> OderPlayerType{0, 1};       // index -> order reported; also the keys asked for
    std::vector<Engine::Ref<Engine::GameObject>> keySprite;  // the key shown in the cage, by order (0, 1)
    Engine::Ref<Engine::GameObject> imgGate;     // the door, moved along its local y; may be empty
    std::string openSound = "door";              // once as the door lifts (not once per index); "" for none

    // State.
    std::vector<SkinData> skinDatas;   // the parsed catalogue
    bool keyIndex[2] = {false, false};  // the key of order i is in the cage
    Engine::Vector3 keyPos[2];         // world resting places of the two key sprites
    Engine::Tween tweener;             // the door's move under way
    int rescueSkinId = 0;              // the prisoners' skin id
    bool doorOpen = false;             // GateOpen lifted the door and no GateClose dropped it since

    static constexpr int kKeys = 2;
    // Door heights (local y, world units) and move times (seconds).
    static constexpr float kOpenY = 2.0f;
    static constexpr float kClosedY = 0.0f;
    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kCloseSeconds = 0.7f;

    void Start() override;

    bool CheckConditions(Engine::Collider2D* collider) override;
    // The entering stickman's key goes in; activationEvent when it was the last one asked for.
    void TriggerButtonAction(Engine::GameObject* object) override;
    // The leaving stickman's key flies back to the HUD; exitEvent.
    void TriggerExitAction(Engine::GameObject* object) override;

    // Door up, each prisoner loops a celebration of its own draw, the stickman in the zone
    // (the last to enter) waves, OpenedGate(OderPlayerType[index]).
    void GateOpen(int index);
    // Door down, the waving stickman stops, ClosedGate(OderPlayerType[index]).
    void GateClose(int index);

    // Every key the cage asks for is in (false when it asks for none).
    bool AllKeysIn() const;
    // The rescue skin id for level `level` in `catalogue`: the first entry whose level it
    // is, else 0.
    static int RescueSkinFor(const std::vector<SkinData>& catalogue, int level);
    StickmanWaveHand* wavingHand() const { return mWave.Get(); }

private:
    // The swap order of the character owning `object`, or -1.
    static int OrderOf(const Engine::GameObject* object);
    bool Asks(int order) const;
    Engine::GameObject* Key(int order) const;
    void DressPrisoners();

    Engine::Ref<StickmanWaveHand> mWave;
};
