#pragma once
// One gift card of the gifts panel (prefab "GiftUIItem"). Face down it is a wrapped
// present with a "?" (gold for a premium skin, blue otherwise); it turns over by itself
// after its delay, or when tapped (btnChoice), by squeezing imgCard to nothing and back
// (kFlip seconds each way, linear) with the flip sound. Face up it shows the two
// stickmen in its skin (standing still: ten animated models would redraw most of the
// screen every frame; they celebrate when the skin is taken) and either:
//   the progress box "N/need" with a bar and the video button (btnUnlockByAds),
//   the take button (btnGet) once the videos are watched, or
//   the owned badge (btnUnlocked, a tick and "OWNED") once the skin is the player's,
//   taken here or got elsewhere meanwhile.
// The panel deals it (Init) and rebuilds the whole deal after every watched video.
#include <functional>
#include <string>

#include "home/SkinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SkeletonView;
class Text;
class UIImage;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}

class GiftUIItem : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    std::string imgFrontNormal = "home/gift_front", imgBackNormal = "home/gift_back";
    std::string imgFrontPremium = "home/gift_front_premium", imgBackPremium = "home/gift_back_premium";
    Engine::Ref<Engine::UIImage> imgFront, imgBack;
    Engine::Ref<Engine::GameObject> imgCard;  // the part that turns over
    Engine::Ref<Button> btnChoice, btnUnlockByAds, btnGet;
    Engine::Ref<Engine::GameObject> btnUnlocked, imgGlow, progressBox;
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;
    Engine::Ref<Engine::Text> txtAdsCount, txtKind;
    Engine::Ref<Engine::UIImage> imgProcess;  // filled bar
    std::string soundUnlock = "unlock";
    std::string soundFlip = "flip";

    static constexpr float kFlip = 0.25f;        // seconds of each half of the turn
    static constexpr float kFirstTurn = 0.5f;    // seconds before the first card turns
    static constexpr float kTurnStep = 0.4f;     // seconds between cards

    // ---- State ---------------------------------------------------------------------
    SkinData skinData;  // the skin dealt
    int pos = 0;        // 0..4
    int skinId = 0;     // the revealed skin, 0 while face down
    int adsCount = 0;   // videos watched

    // Deals the card: face up at once when `revealed` is a skin id, else face down,
    // turning after kFirstTurn + kTurnStep × its index among its siblings.
    void Init(int position, const SkinData& dealt, int revealed, int videos, std::function<void()> rebuild,
              std::function<void(GiftUIItem*)> taken);
    // Videos a card of this skin needs (Config's remote-tunable counts).
    static int Need(const SkinData& skin);

    bool faceUp() const { return mFaceUp; }
    // Turns the card now (nothing when it is face up or turning).
    void Turn();

private:
    void ShowBack();
    void ShowFront();
    void OnWatch();
    void OnGet();
    Engine::Routine TurnAfter(float seconds);
    void DressModels(bool shown);
    void PlayOnce(const std::string& clip);

    std::function<void()> mRebuild;
    std::function<void(GiftUIItem*)> mTaken;
    bool mWired = false;
    bool mFaceUp = false;
    bool mTurning = false;
    Engine::Tween mFlip;
};
