/*
 * Shows the skins of one type as a grid of cells and runs the ways to wear, win or try one.
 * Refresh() rebuilds the cells from MainPanel's list and passes one to ActionChoice(), which
 * stores its id in selectSkin and decides which buttons show; the button handlers then act on
 * selectSkin. A skin won or selected here is written to Config first and then presented by
 * ShowUnlockSkin(), which rebuilds the grid from that state and tells the home screen. While
 * UnlockRandom() runs, mUnlocking turns away Close() and a second draw.
 */
#include "home/SkinPanel.h"

#include <algorithm>

#include "core/Config.h"
#include "home/LockScreen.h"
#include "home/MainPanel.h"
#include "home/SkinUIItem.h"
#include "home/Toast.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

namespace {

// A reference that yields no object is skipped, so callers need not check optional parts of the
// panel.
void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* o = go.Get()) o->SetActive(shown);
}

template <typename T>
void Show(const Engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

bool Succeeded(AdsManager::ADS_CALLBACK_STATE state) { return state == AdsManager::ADS_CALLBACK_STATE::SUCCESS; }

}  // namespace

// The price grows by a fixed step with each finished random unlock: were the base 100 and the step
// 50, the third draw (count 2) would cost 200.
int SkinPanel::UnlockPrice() { return Config::UNLOCK_SKIN_COST + Config::UNLOCK_SKIN_COST_MORE * Config::unlockSkinCount(); }

// ---- Lifecycle -------------------------------------------------------------------------

void SkinPanel::Awake() {
    // Wiring twice would give each button two listeners, and one press would act twice.
    if (mWired) return;
    mWired = true;
    // The buttons and tabs are part of the panel: they never outlive `this`.
    auto on = [](const Engine::Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->AddListener(std::move(action));
    };
    on(btnBack1, [this] { Close(); });
    on(btnBack2, [this] { Close(); });
    on(btnUnlockRandom, [this] { OnUnlockRandom(); });
    on(btnTrySkin, [this] { OnTrySkin(); });
    on(btnGetRescue, [this] { OnGetRescue(); });
    on(btnSelectSkin, [this] { OnSelectSkin(); });
    WireTab(tabPremium, kPremium);
    WireTab(tabRescue, kRescue);
    WireTab(tabCoin, kCoin);
}

void SkinPanel::WireTab(const Engine::Ref<Engine::Toggle>& tab, int type) {
    if (Engine::Toggle* t = tab.Get())
        t->onValueChanged.push_back([this, type](bool on) {
            if (!on) return;  // the tab that goes on rebuilds the grid
            // Set before Refresh(), which reads skinType to choose the cells.
            skinType = type;
            Refresh();
        });
}

// Puts back what Close() changed, since the flag and the raycast setting survive while the panel
// is hidden. The grid is not built here; that is left to Refresh().
void SkinPanel::OnEnable() {
    mClosing = false;
    if (Engine::CanvasGroup* g = Group()) g->blocksRaycasts = true;
    ShowModels(true);
    FadeTo(0.0f, 1.0f, false);
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
}

void SkinPanel::OnDisable() {
    // A fade left running would keep writing alpha, and the completion of a closing fade could
    // hide a panel that has been opened again.
    mFade.Kill();
    // A draw cut short (the panel hidden or the scene going) must not leave the screen locked.
    if (mUnlocking) {
        mUnlocking = false;
        if (!gameObject()->IsDestroying())
            if (LockScreen* lock = LockScreen::Instance()) lock->Hide();
    }
}

void SkinPanel::Close() {
    // The object stays active until the closing fade ends, so mClosing is what stops a second
    // press from starting the close again.
    if (mClosing || !isActiveAndEnabled() || mUnlocking) return;
    mClosing = true;
    ShowModels(false);
    // Pointers pass to the home screen while the panel fades away.
    if (Engine::CanvasGroup* g = Group()) g->blocksRaycasts = false;
    FadeTo(1.0f, 0.0f, true);
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
}

// Adds the group when the panel has none; FadeTo() uses the result without a check and depends on
// that.
Engine::CanvasGroup* SkinPanel::Group() {
    if (auto* g = GetComponent<Engine::CanvasGroup>()) return g;
    return gameObject()->AddComponent<Engine::CanvasGroup>();
}

void SkinPanel::FadeTo(float from, float to, bool hideAfter) {
    mFade.Kill();
    Engine::CanvasGroup* g = Group();
    // The fade starts from the given value, not from the current alpha: a close begun at alpha 0.4
    // jumps to 1 and then falls to 0.
    g->alpha = from;
    mFade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, kFade)
                .SetEase(Engine::Ease::Linear);
    if (!mFade) {  // no tween system: at once
        g->alpha = to;
        if (hideAfter) gameObject()->SetActive(false);
        return;
    }
    if (hideAfter) mFade.OnComplete([this] { gameObject()->SetActive(false); });
}

void SkinPanel::ShowModels(bool shown) {
    for (Engine::SkeletonView* m : {modelCharacter1.Get(), modelCharacter2.Get()}) {
        if (!m) continue;
        m->gameObject()->SetActive(shown);
        // ActionChoice() initializes the models again when a cell is next chosen.
        if (!shown) m->Clear();
    }
}

// ---- The grid ----------------------------------------------------------------------------

void SkinPanel::Refresh(int type, int select) {
    // Tells whether setting the tab below has already rebuilt the grid through its listener. If
    // the count has not moved, because the tab is unset or its listener did not run, Refresh() is
    // called here instead, which avoids a second rebuild in the other case.
    const int before = mRefreshes;
    // A type outside kPremium to kCoin leaves the current tab as it is and only rebuilds it.
    if (type >= kPremium && type <= kCoin) {
        const Engine::Ref<Engine::Toggle>& tab = type == kPremium ? tabPremium : type == kRescue ? tabRescue : tabCoin;
        // A tab that goes on rebuilds the grid itself (its listener).
        if (Engine::Toggle* t = tab.Get()) t->isOn(true);
        skinType = type;
    }
    if (mRefreshes == before) Refresh();
    if (SkinUIItem* cell = CellOf(select)) ActionChoice(cell, true);
}

void SkinPanel::Refresh() {
    // Counted before the early returns, so a rebuild that stops early still counts as done for
    // Refresh(type, select).
    ++mRefreshes;
    MainPanel* home = MainPanel::Instance();
    if (!home) return;
    const int next = Config::currentSceneIndex();
    const int price = UnlockPrice();

    // A locked rescue skin is worth a mark once its level is behind the player: with a current
    // index of 5, level 4 counts and level 5 does not. ActionChoice() draws the same line between
    // claiming and trying.
    const std::vector<SkinData> lockedRescue = home->GetSkinDatasNotUnlocked(kRescue);
    if (!lockedRescue.empty())
        Show(imgRescueNoti, std::any_of(lockedRescue.begin(), lockedRescue.end(),
                                        [next](const SkinData& e) { return e.level < next; }));
    const bool coinNoti = !home->GetSkinDatasNotUnlocked(kCoin).empty() && price < Config::currentCoins();
    Show(imgCoinNoti, coinNoti);
    Show(imgUnlockRandomNoti, coinNoti);

    const int worn = Config::currentSkin();
    // Drops any earlier choice, which is why ShowUnlockSkin() keeps its id in a local across the
    // rebuild.
    selectSkin = worn;
    skinUIItems.clear();
    skinUIItemsNotUnlocked.clear();
    Engine::GameObject* grid = groupSkinUI.Get();
    if (!grid) return;
    Engine::World& world = *gameObject()->world();
    // Hidden at once, so that the layout and the pointer see only the new cells until the
    // old ones are gone at the commit point.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(grid->transform().children())) {
        // The loop walks a copy of the child list, so changes to the grid's own list cannot upset
        // it.
        child->gameObject()->SetActive(false);
        world.Destroy(child->gameObject());
    }

    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    SkinUIItem* wornCell = nullptr;
    for (const SkinData& e : home->skinDatas) {
        if (e.type != skinType) continue;
        Engine::GameObject* go = nullptr;
        try {
            if (loader) go = loader->InstantiatePrefab(world, skinUIItemPrefab, &grid->transform());
        } catch (const Engine::DataError& error) {
            Log::Error(std::string("SkinPanel: the cell prefab cannot be made: ") + error.what());
        }
        SkinUIItem* cell = go ? go->GetComponent<SkinUIItem>() : nullptr;
        if (!cell) {
            // An object made without the component would stay in the grid as a stray child. The
            // loop then ends, since the remaining cells use the same prefab.
            if (go) world.Destroy(go);
            Log::Error("SkinPanel: no SkinUIItem from the prefab \"" + skinUIItemPrefab + "\"; the grid stays empty");
            break;
        }
        go->name("Skin" + std::to_string(e.id));
        const bool usable = Config::GetUnlockSkin(e.id) || skinType == kPremium;
        // A sprite list shorter than the catalogue gives an empty name instead of a read past its
        // end.
        const std::string sprite = e.id < static_cast<int>(imgSkins.size()) ? imgSkins[static_cast<size_t>(e.id)] : "";
        cell->Init(e.id, sprite, usable, e.id == worn, [this](SkinUIItem* c, bool playAnim) { ActionChoice(c, playAnim); },
                   e.level);
        // Init() comes first, so the cell is already filled in when it is activated.
        go->SetActive(true);
        skinUIItems.emplace_back(cell);
        if (!usable) skinUIItemsNotUnlocked.emplace_back(cell);
        if (e.id == worn) wornCell = cell;
    }

    // Lowest level first; equal levels keep catalogue order. The grid places its children
    // in sibling order, behind the old cells still waiting to go.
    std::stable_sort(skinUIItems.begin(), skinUIItems.end(),
                     [](const Engine::Ref<SkinUIItem>& a, const Engine::Ref<SkinUIItem>& b) { return a->level < b->level; });
    // Moving each cell to the last place in turn leaves them in sorted order: children old, 7, 3
    // with the sorted list 3, 7 become old, 7, 3 and then old, 3, 7.
    for (const auto& cell : skinUIItems) {
        Engine::Transform& t = cell->transform();
        t.SetSiblingIndex(static_cast<int>(grid->transform().children().size()) - 1);
    }

    // When the worn skin is of another type, the first cell is chosen and previewed without being
    // worn.
    if (SkinUIItem* chosen = wornCell ? wornCell : (skinUIItems.empty() ? nullptr : skinUIItems.front().Get()))
        ActionChoice(chosen, true);

    // Hidden by default, so the button goes away on the other tabs and once no coin skin is left
    // to win.
    Show(btnUnlockRandom, false);
    if (skinType == kCoin && !skinUIItemsNotUnlocked.empty()) {
        if (Engine::Text* t = txtUnlockCost.Get()) t->text = std::to_string(price);
        Show(btnUnlockRandom, true);
    }
}

// Searches only the cells of the type on show; an id of another type gives nullptr, and
// Refresh(type, select) then keeps the choice already made.
SkinUIItem* SkinPanel::CellOf(int skinId) const {
    for (const auto& cell : skinUIItems)
        if (cell && cell->index == skinId) return cell.Get();
    return nullptr;
}

void SkinPanel::ActionChoice(SkinUIItem* cell, bool playAnim) {
    if (!cell) return;
    // Clearing every cell keeps a single mark without having to remember which cell held it.
    for (const auto& c : skinUIItems)
        if (c) c->HideChoice();
    cell->Choice();
    selectSkin = cell->index;

    // All three go off first, because each branch below turns on just one of them.
    Show(btnGetRescue, false);
    Show(btnTrySkin, false);
    Show(btnSelectSkin, false);
    if (Config::GetUnlockSkin(selectSkin) || skinType == kPremium) {
        Show(btnSelectSkin, true);
        // On the skin already worn the button stays visible but disabled.
        if (Button* b = btnSelectSkin.Get()) b->SetEnable(selectSkin != Config::currentSkin());
    } else if (skinType == kRescue) {
        // With a current index of 5, a locked skin of level 5 or more can only be tried, while one
        // of level 4 can be claimed.
        Show(cell->level >= Config::currentSceneIndex() ? btnTrySkin : btnGetRescue, true);
    } else {
        Show(btnTrySkin, true);
    }

    ShowModels(true);
    const std::string id = std::to_string(selectSkin);
    // Each model has its own variant of a skin: id 7 is 7_1 on the first and 7_2 on the second.
    const std::pair<Engine::SkeletonView*, const char*> models[] = {{modelCharacter1.Get(), "_1"},
                                                                    {modelCharacter2.Get(), "_2"}};
    for (const auto& [model, suffix] : models) {
        if (!model) continue;
        // Built again standing idle: a highlight of the random unlock does not celebrate.
        model->animation = characterAnimIdleNames;
        model->loop = true;
        // The idle animation and loop flag have to be set before the model is built, and the skin
        // is applied to the built model, so these calls cannot change places.
        model->Initialize();
        model->SetSkin(id + suffix);
        model->SetToSetupPose();
    }
    if (playAnim) Celebrate(selectSkin);
}

void SkinPanel::Celebrate(int skinId) {
    Engine::SkeletonView* m1 = modelCharacter1.Get();
    Engine::SkeletonView* m2 = modelCharacter2.Get();
    const MainPanel* home = MainPanel::Instance();
    const SkinData* e = home ? home->SkinDataOf(skinId) : nullptr;
    if (e && !e->anim.empty()) {
        if (m1) m1->SetAnimation(e->anim, false);
        if (m2) m2->SetAnimation(e->anim, false);
    } else if (!character1AnimWinNames.empty()) {
        // One index serves both models, so the two lists pair up by position. If the second list
        // is shorter and the index is past its end, the second model gets no win animation.
        const size_t k = static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(character1AnimWinNames.size())));
        if (m1) m1->SetAnimation(character1AnimWinNames[k], false);
        if (m2 && k < character2AnimWinNames.size()) m2->SetAnimation(character2AnimWinNames[k], false);
    }
    // Queued behind the celebration, so the models return to idle when it ends; with no
    // celebration, idle is all that is queued.
    if (m1) m1->AddAnimation(characterAnimIdleNames, true);
    if (m2) m2->AddAnimation(characterAnimIdleNames, true);
}

// ---- Getting skins -------------------------------------------------------------------------

void SkinPanel::OnUnlockRandom() {
    MainPanel* home = MainPanel::Instance();
    if (!home || mUnlocking) return;
    Show(imgUnlockRandomNoti, false);
    const int price = UnlockPrice();
    const int coins = Config::currentCoins();
    // Were the price 500 and a video worth 200, a player with 300 coins would get the offer and
    // one with 299 the message.
    if (coins < price) {
        // One video's coins would close the gap: offer it. Otherwise say why the
        // button did nothing.
        if (coins + MainPanel::kCoinByAds >= price) home->ShowCoinByAdsPanel();
        else if (Toast* toast = Toast::Instance()) toast->ShowInfo(MainPanel::kNotEnoughCoins);
        return;
    }
    // UnlockRandom() depends on this too: it needs at least one locked cell to draw from.
    if (skinUIItemsNotUnlocked.empty()) return;  // nothing to draw: nothing is taken
    // The price was read above and cannot shift during the draw, because the unlock count rises
    // only at its end.
    Config::currentCoins(coins - price);
    home->ShowInfo();
    StartCoroutine(UnlockRandom());
}

Engine::Routine SkinPanel::UnlockRandom() {
    mUnlocking = true;
    if (LockScreen* lock = LockScreen::Instance()) lock->Show();
    // The cells of this draw (the grid is rebuilt only at its end).
    const std::vector<Engine::Ref<SkinUIItem>> locked = skinUIItemsNotUnlocked;
    const int n = static_cast<int>(locked.size());
    // A single cell needs its own path: the loop below looks for an index other than the previous
    // one, and with only index 0 to draw it would never end.
    if (n == 1) {
        PlayOnce(soundWheel);
        if (SkinUIItem* only = locked.front().Get()) selectSkin = only->index;
    } else {
        int previous = 0;  // so the first highlight is never the first locked cell
        for (int i = 0; i < kHighlights; ++i) {
            PlayOnce(soundWheel);
            // Draws again until the highlight moves: with three cells and previous at 1, only 0 or
            // 2 is accepted. ActionChoice() stores each highlighted id in selectSkin, so the last
            // highlight is the skin that is won.
            int r = previous;
            while (r == previous) r = Config::EasyRandom(0, n);
            previous = r;
            ActionChoice(locked[static_cast<size_t>(r)].Get(), false);
            // The wait also follows the last highlight, so the winner stays marked for one step
            // before it is unlocked.
            co_await Engine::WaitForSeconds(kHighlightStep);
        }
    }
    // The coins were taken before the draw; SetUnlockSkin's flush makes both durable together.
    Config::SetUnlockSkin(selectSkin);
    Config::currentSkin(selectSkin);
    // Raises the next price, so it has to precede ShowUnlockSkin(), whose rebuild writes that
    // price on the button.
    Config::unlockSkinCount(Config::unlockSkinCount() + 1);
    Config::SaveGame();
    ShowUnlockSkin();
    mUnlocking = false;
    if (LockScreen* lock = LockScreen::Instance()) lock->Hide();
}

void SkinPanel::OnTrySkin() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const int id = selectSkin;  // the skin asked for, whatever is chosen when the video ends
    // The callback holds only the id and looks up MainPanel when it runs, so it does not need this
    // panel to exist by then.
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::TrySkin,
        [id](AdsManager::ADS_CALLBACK_STATE state) {
            if (!Succeeded(state)) return;
            // Stored before the level is opened. The skin is neither unlocked nor made the worn
            // one.
            Config::skinTryIndex(id);
            if (MainPanel* home = MainPanel::Instance()) home->GotoLevel(true);
        },
        {});
}

void SkinPanel::OnGetRescue() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const int id = selectSkin;
    // The panel can be destroyed while the video plays; the callback asks this reference for it
    // instead of keeping a bare pointer.
    Engine::Ref<SkinPanel> self(this);
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::GetSkin,
        [id, self](AdsManager::ADS_CALLBACK_STATE state) {
            if (!Succeeded(state)) return;
            // The skin is earned even if the panel has gone meanwhile.
            Config::SetUnlockSkin(id);
            Config::currentSkin(id);
            Config::SaveGame();
            if (SkinPanel* panel = self.Get(); panel && panel->isActiveAndEnabled()) {
                // Another cell may have been chosen during the video, and ShowUnlockSkin() works
                // from selectSkin.
                panel->selectSkin = id;
                panel->ShowUnlockSkin();
            } else if (MainPanel* home = MainPanel::Instance()) {
                // With no open panel there is no grid to rebuild, so only the home screen is told.
                home->ChoiceSkin(id);
            }
        },
        {});
}

void SkinPanel::OnSelectSkin() {
    // No unlock check is needed, because ActionChoice() shows this button only for skins that are
    // unlocked or premium.
    Config::currentSkin(selectSkin);
    Config::SaveGame();
    Show(btnSelectSkin, false);
    ShowUnlockSkin();
}

void SkinPanel::ShowUnlockSkin() {
    // Callers write the worn skin and any unlock to Config first, since Refresh() reads both from
    // there.
    const int id = selectSkin;
    Refresh();
    selectSkin = id;
    if (!soundWins.empty())
        PlayOnce(soundWins[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(soundWins.size())))]);
    Celebrate(id);
    // Comes after the rebuild and passes the saved id, so the home screen gets this skin whichever
    // cell Refresh() chose.
    if (MainPanel* home = MainPanel::Instance()) home->ChoiceSkin(id);
}

void SkinPanel::PlayOnce(const std::string& clip) {
    // An empty name means no sound, so callers can pass unset fields.
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, transform().position());
}

// Run-time state such as skinType, selectSkin and the cell lists is not registered; the tabs and
// Refresh() set it.
STICKDUO_COMPONENT(SkinPanel) {
    type.Field(FIELD(btnBack1))
        .Field(FIELD(btnBack2))
        .Field(FIELD(btnUnlockRandom))
        .Field(FIELD(imgUnlockRandomNoti))
        .Field(FIELD(txtUnlockCost))
        .Field(FIELD(btnTrySkin))
        .Field(FIELD(btnGetRescue))
        .Field(FIELD(btnSelectSkin))
        .Field(FIELD(tabPremium))
        .Field(FIELD(tabRescue))
        .Field(FIELD(imgRescueNoti))
        .Field(FIELD(tabCoin))
        .Field(FIELD(imgCoinNoti))
        .Field(FIELD(groupSkinUI))
        .Field(FIELD(skinUIItemPrefab))
        .Field(FIELD(imgSkins))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2))
        .Field(FIELD(soundWins))
        .Field(FIELD(soundWheel))
        .Field(FIELD(character1AnimWinNames))
        .Field(FIELD(character2AnimWinNames))
        .Field(FIELD(characterAnimIdleNames));
}
