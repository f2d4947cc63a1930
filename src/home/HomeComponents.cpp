/*
 * Makes the home screen's component types known to a registry under text names and ties field
 * names to members, so that scene data can create the objects and fill them in. One function does
 * all of it and keeps nothing of its own; it has to run before data that names these types is read
 * with that registry. The same call also installs the function through which the ads service shows
 * its messages. That hook is static, so it holds for the whole program and not just for the
 * registry passed in.
 */
#include "home/HomeComponents.h"

#include "home/FireworkUI.h"
#include "home/GetSkinPanel.h"
#include "home/ImageChanger.h"
#include "home/LockScreen.h"
#include "home/MainPanel.h"
#include "home/ParticleGold.h"
#include "home/SkinPanel.h"
#include "home/SkinUIItem.h"
#include "home/Toast.h"
#include "home/TxtCoinExplosion.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "ui/MyAlignment.h"
#include "ui/SimpleTMPButton.h"

// Register returns something the Field calls chain on, so the fields of one type stay in one
// statement up to its semicolon. The includes above bring in the full classes, because a pointer
// to a member cannot be taken from a forward declaration. Data knows a field by the quoted text
// alone: a member can be renamed freely while its text stays, but a changed text no longer matches
// data written with the old one.
void RegisterHomeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ParticleGold>("ParticleGold")
        .Field("soundCoinExplosion", &ParticleGold::soundCoinExplosion)
        .Field("soundCoin", &ParticleGold::soundCoin)
        .Field("transformTarget", &ParticleGold::transformTarget)
        .Field("minSpeed", &ParticleGold::minSpeed)
        .Field("maxSpeed", &ParticleGold::maxSpeed)
        .Field("system", &ParticleGold::system);
    registry.Register<TxtCoinExplosion>("TxtCoinExplosion").Field("txtCoin", &TxtCoinExplosion::txtCoin);
    registry.Register<FireworkUI>("FireworkUI")
        .Field("childs", &FireworkUI::childs)
        .Field("soundFirework", &FireworkUI::soundFirework);
    registry.Register<Toast>("Toast").Field("imgBG", &Toast::imgBG).Field("txtMessage", &Toast::txtMessage);
    // No fields: the lock screen works by switching its own object on and off, so data has nothing
    // to set.
    registry.Register<LockScreen>("LockScreen");
    // imgSkins is a list of sprite names, copied as text into the image's spriteName. Its order in
    // the data is the order in which the pictures are shown.
    registry.Register<ImageChanger>("ImageChanger")
        .Field("imgIcon", &ImageChanger::imgIcon)
        .Field("imgSkins", &ImageChanger::imgSkins);

    // The references to labels, buttons and panels may stay unset: the panel tests them before use
    // and hides a button such as btnGifts when its panel is missing. character1AnimStartNames and
    // character2AnimStartNames work as pairs, since one index is drawn from the first list and
    // used in both, so the two must be kept in the same order in the data.
    registry.Register<MainPanel>("MainPanel")
        .Field("IntroFadeDuration", &MainPanel::IntroFadeDuration)
        .Field("OutroFadeDuration", &MainPanel::OutroFadeDuration)
        .Field("FaderID", &MainPanel::FaderID)
        .Field("FadeTween", &MainPanel::FadeTween)
        .Field("txtLiveCount", &MainPanel::txtLiveCount)
        .Field("txtCoin", &MainPanel::txtCoin)
        .Field("txtLastLevel", &MainPanel::txtLastLevel)
        .Field("txtComplete", &MainPanel::txtComplete)
        .Field("txtCurrentLevel", &MainPanel::txtCurrentLevel)
        .Field("txtLastWinCoin", &MainPanel::txtLastWinCoin)
        .Field("txtCoinByAds", &MainPanel::txtCoinByAds)
        .Field("character1AnimStartNames", &MainPanel::character1AnimStartNames)
        .Field("character2AnimStartNames", &MainPanel::character2AnimStartNames)
        .Field("character1AnimEndNames", &MainPanel::character1AnimEndNames)
        .Field("character2AnimEndNames", &MainPanel::character2AnimEndNames)
        .Field("characterAnimIdleNames", &MainPanel::characterAnimIdleNames)
        .Field("characterAnimLoseNames", &MainPanel::characterAnimLoseNames)
        .Field("modelCharacter1", &MainPanel::modelCharacter1)
        .Field("modelCharacter2", &MainPanel::modelCharacter2)
        .Field("soundWins", &MainPanel::soundWins)
        .Field("soundCount", &MainPanel::soundCount)
        .Field("soundPanelOpen", &MainPanel::soundPanelOpen)
        .Field("firework", &MainPanel::firework)
        .Field("btnPre", &MainPanel::btnPre)
        .Field("btnNext", &MainPanel::btnNext)
        .Field("btnStart", &MainPanel::btnStart)
        .Field("btnLastWinCoin", &MainPanel::btnLastWinCoin)
        .Field("btnBuySkin", &MainPanel::btnBuySkin)
        .Field("btnTrySkin", &MainPanel::btnTrySkin)
        .Field("btnSelectSkin", &MainPanel::btnSelectSkin)
        .Field("btnSpin", &MainPanel::btnSpin)
        .Field("btnGifts", &MainPanel::btnGifts)
        .Field("btnSkin", &MainPanel::btnSkin)
        .Field("btnLiveByAds", &MainPanel::btnLiveByAds)
        .Field("btnCoinByAds", &MainPanel::btnCoinByAds)
        .Field("btnDailyReward", &MainPanel::btnDailyReward)
        .Field("imgSpinNoti", &MainPanel::imgSpinNoti)
        .Field("imgSkinNoti", &MainPanel::imgSkinNoti)
        .Field("imgSkinNormal", &MainPanel::imgSkinNormal)
        .Field("rowButtons", &MainPanel::rowButtons)
        .Field("skinPanel", &MainPanel::skinPanel)
        .Field("getSkinPanel", &MainPanel::getSkinPanel)
        .Field("giftsPanel", &MainPanel::giftsPanel)
        .Field("dailyRewardPanel", &MainPanel::dailyRewardPanel)
        .Field("spinPanel", &MainPanel::spinPanel)
        .Field("spinMorePanel", &MainPanel::spinMorePanel)
        .Field("spinBonusPanel", &MainPanel::spinBonusPanel)
        .Field("ratePanel", &MainPanel::ratePanel)
        .Field("coinByAdsPanel", &MainPanel::coinByAdsPanel)
        .Field("particleGold", &MainPanel::particleGold)
        .Field("particleLive", &MainPanel::particleLive)
        .Field("skinDatasText", &MainPanel::skinDatasText)
        .Field("canvasGroup", &MainPanel::canvasGroup);

    registry.Register<SkinUIItem>("SkinUIItem")
        .Field("btnChoice", &SkinUIItem::btnChoice)
        .Field("index", &SkinUIItem::index)
        .Field("imgSkin", &SkinUIItem::imgSkin)
        .Field("imgLock", &SkinUIItem::imgLock)
        .Field("imgSelected", &SkinUIItem::imgSelected)
        .Field("imgFocus", &SkinUIItem::imgFocus)
        .Field("txtLevel", &SkinUIItem::txtLevel)
        .Field("imgNoti", &SkinUIItem::imgNoti)
        .Field("level", &SkinUIItem::level);
    // MainPanel's skinPanel field refers to this component directly, as its getSkinPanel does to
    // the next one, while giftsPanel, spinPanel and ratePanel refer to plain objects on which the
    // component is then looked up.
    registry.Register<SkinPanel>("SkinPanel")
        .Field("btnBack1", &SkinPanel::btnBack1)
        .Field("btnBack2", &SkinPanel::btnBack2)
        .Field("btnUnlockRandom", &SkinPanel::btnUnlockRandom)
        .Field("imgUnlockRandomNoti", &SkinPanel::imgUnlockRandomNoti)
        .Field("txtUnlockCost", &SkinPanel::txtUnlockCost)
        .Field("btnTrySkin", &SkinPanel::btnTrySkin)
        .Field("btnGetRescue", &SkinPanel::btnGetRescue)
        .Field("btnSelectSkin", &SkinPanel::btnSelectSkin)
        .Field("tabPremium", &SkinPanel::tabPremium)
        .Field("tabRescue", &SkinPanel::tabRescue)
        .Field("imgRescueNoti", &SkinPanel::imgRescueNoti)
        .Field("tabCoin", &SkinPanel::tabCoin)
        .Field("imgCoinNoti", &SkinPanel::imgCoinNoti)
        .Field("groupSkinUI", &SkinPanel::groupSkinUI)
        .Field("skinUIItemPrefab", &SkinPanel::skinUIItemPrefab)
        .Field("imgSkins", &SkinPanel::imgSkins)
        .Field("modelCharacter1", &SkinPanel::modelCharacter1)
        .Field("modelCharacter2", &SkinPanel::modelCharacter2)
        .Field("soundWins", &SkinPanel::soundWins)
        .Field("soundWheel", &SkinPanel::soundWheel)
        .Field("character1AnimWinNames", &SkinPanel::character1AnimWinNames)
        .Field("character2AnimWinNames", &SkinPanel::character2AnimWinNames)
        .Field("characterAnimIdleNames", &SkinPanel::characterAnimIdleNames);
    // MainPanel may have no reference to this panel; the offer of a skin on arrival is then passed
    // over without an error.
    registry.Register<GetSkinPanel>("GetSkinPanel")
        .Field("btnBack", &GetSkinPanel::btnBack)
        .Field("btnLater", &GetSkinPanel::btnLater)
        .Field("btnWatchAds", &GetSkinPanel::btnWatchAds)
        .Field("modelCharacter1", &GetSkinPanel::modelCharacter1)
        .Field("modelCharacter2", &GetSkinPanel::modelCharacter2)
        .Field("character1AnimWinNames", &GetSkinPanel::character1AnimWinNames)
        .Field("character2AnimWinNames", &GetSkinPanel::character2AnimWinNames);

    // The function captures nothing and looks the banner up at each call, so it holds no pointer
    // that a change of scene could leave dangling. Running the registration again just puts an
    // equal function in its place.
    AdsManager::showToast = [](const std::string& message) {
        // A null instance drops the message, and the caller gets no sign of it.
        if (Toast* toast = Toast::Instance()) toast->ShowInfo(message);
    };
}
