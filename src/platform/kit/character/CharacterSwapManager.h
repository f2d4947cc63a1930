#pragma once
// One per level: hands control from one character to the next when its player presses
// the swap button. It keeps every CharacterSwap of its PlayerID sorted by Order.
//
// SwapCharacter (kit step; the game extends it): every character's ResetCharacterSwap,
// then the one after the character that was in control (after the last: the first)
// runs SwapToThisCharacter, takes the place of the one it took over from in the level's
// Players (moved first; the one handed back, now an AI, leaves the list) and a
// CharacterSwap event is raised with it. When none was in control nothing more happens.
// While swapping is disabled (DisableSwap, for the whole world) the button does nothing.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Character;
class CharacterSwap;

class CharacterSwapManager : public Component {
public:
    // Data.
    std::string SwapInputName = "Swap";
    std::string PlayerID = "Player1";

    // State.
    std::vector<CharacterSwap*> characterSwaps;  // sorted by Order (refreshed by UpdateList)
    int currentIndex = -1;                       // the one in control, -1 when none

    void Start() override;
    void Update() override;

    virtual void SwapCharacter();
    // Collects every live CharacterSwap whose PlayerID is ours, sorted by Order (ties
    // keep scene order), and finds the one in control.
    virtual void UpdateList();

    // Swapping held off (a dead character waiting, a camera focus) in the current world,
    // across its scene loads; a new world starts with swapping allowed. With no world
    // alive swapping reads as allowed and the setters do nothing.
    static void DisableSwap();
    static void EnableSwap();
    static bool SwapDisabled();

protected:
    // A swap on the list was destroyed (or one was added) since the list was made.
    bool ListStale() const;

private:
    std::vector<Ref<CharacterSwap>> mRefs;  // notice swaps destroyed since the list was made
};

}  // namespace Engine
