#pragma once
// The skin collection of the home screen (prefab "SkinPanel"): three tabs (premium,
// rescue, coin), a grid of cells for the tab's skins, the two stickman models wearing
// the chosen cell's skin, and the buttons that get a skin: select an owned one, try a
// locked one for a level by video, take a rescue skin whose level is passed by video,
// and the random unlock of a coin skin for coins.
//
// The panel lives in the home scene inactive. MainPanel shows it and calls Refresh()
// (the skin button) or Refresh(type, skin) (the carousel's buy button). Opening fades
// the panel's CanvasGroup in over 0.35 s (linear) and the home screen out; Close()
// clears and hides the models, fades the panel out and hides it, and fades the home
// screen in. The tab shown is kept across closing and reopening; a new home scene
// starts on the premium tab.
//
// Skin types: 1 premium (always usable), 2 rescue (tied to a level), 3 coin. Ownership
// is Config::GetUnlockSkin, the worn skin Config::currentSkin. Everything the panel
// knows of the catalogue comes from MainPanel::Instance(); without one it does nothing.
//
// Random unlock (coin tab): the price, UNLOCK_SKIN_COST + UNLOCK_SKIN_COST_MORE ×
// unlockSkinCount coins, is taken first; then, with the lock screen blocking input,
// 12 highlights 0.25 s apart (scaled time) jump among the tab's locked cells, never
// twice in a row on the same cell (nor first on the first locked cell), each with the
// wheel tick; the last one is unlocked and worn, and unlockSkinCount grows by one. With
// a single locked coin skin it is unlocked at once. Short of coins, the coins-for-a-video
// panel opens when one video (MainPanel::kCoinByAds) would close the gap.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class SkeletonView;
class Text;
class Toggle;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}
class SkinUIItem;

class SkinPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::Ref<Button> btnBack1, btnBack2;
    Engine::Ref<Button> btnUnlockRandom;
    Engine::Ref<Engine::GameObject> imgUnlockRandomNoti;
    Engine::Ref<Engine::Text> txtUnlockCost;
    Engine::Ref<Button> btnTrySkin, btnGetRescue, btnSelectSkin;
    // Mutually exclusive (one toggle group).
    Engine::Ref<Engine::Toggle> tabPremium, tabRescue, tabCoin;
    Engine::Ref<Engine::GameObject> imgRescueNoti, imgCoinNoti;
    Engine::Ref<Engine::GameObject> groupSkinUI;     // the grid the cells go under
    std::string skinUIItemPrefab = "SkinUIItem";     // the prefab each cell is made from
    std::vector<std::string> imgSkins;               // sprite names, indexed by skin id
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;
    std::vector<std::string> soundWins;  // one is played when a skin is got or selected
    std::string soundWheel = "spin_tick";
    // Celebrations for a skin without its own, index-paired between the two models.
    std::vector<std::string> character1AnimWinNames, character2AnimWinNames;
    std::string characterAnimIdleNames = "idle";

    // ---- Constants -----------------------------------------------------------------
    static constexpr int kPremium = 1, kRescue = 2, kCoin = 3;
    static constexpr int kHighlights = 12;        // highlights of a random unlock
    static constexpr float kHighlightStep = 0.25f;  // seconds between them, scaled time
    static constexpr float kFade = 0.35f;         // seconds of the panel's own fades

    // ---- State ---------------------------------------------------------------------
    int skinType = kPremium;  // the tab shown
    int selectSkin = 0;       // the chosen cell's skin id
    std::vector<Engine::Ref<SkinUIItem>> skinUIItems;             // the tab's cells, display order
    std::vector<Engine::Ref<SkinUIItem>> skinUIItemsNotUnlocked;  // those not usable, catalogue order

    // Coins a random unlock costs now.
    static int UnlockPrice();

    // Rebuilds the grid for skinType, updates the tab markers and chooses the worn skin's
    // cell (or the first one) with the celebration.
    void Refresh();
    // Switches to the tab of `type` (1..3; another value keeps the tab shown), rebuilds
    // it and chooses the cell of skin `select` with the celebration when the tab has it.
    void Refresh(int type, int select);
    // Chooses a cell: its focus frame, the buttons that fit its skin, the models in it
    // (celebrating when `playAnim`).
    void ActionChoice(SkinUIItem* cell, bool playAnim);
    void Close();

    // The random unlock is running (the lock screen is up).
    bool unlocking() const { return mUnlocking; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WireTab(const Engine::Ref<Engine::Toggle>& tab, int type);
    void OnUnlockRandom();
    Engine::Routine UnlockRandom();
    void OnTrySkin();
    void OnGetRescue();
    void OnSelectSkin();
    void ShowUnlockSkin();
    void Celebrate(int skinId);
    void ShowModels(bool shown);
    void PlayOnce(const std::string& clip);
    void FadeTo(float from, float to, bool hideAfter);
    Engine::CanvasGroup* Group();
    SkinUIItem* CellOf(int skinId) const;

    bool mWired = false;
    bool mClosing = false;
    bool mUnlocking = false;
    int mRefreshes = 0;  // counts Refresh() calls, to tell whether a tab change rebuilt the grid
    Engine::Tween mFade;
};
