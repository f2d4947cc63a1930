#pragma once
// The skin panels' tests stand on the shipped home scene (HomeStage), with the sounds
// they count made 10 s long in code (so every play stays countable while a test runs)
// and the button click silenced (it would take effect channels too).
//
//   HomeTest::SkinStage s;
//   s.Arrive();
//   s.Click(HomeTest::kSkinsButton);
//   s.Click(HomeTest::kTabCoin);
#include <string>
#include <vector>

#include "home/HomeStage.h"
#include "home/LockScreen.h"
#include "home/SkinPanel.h"
#include "home/SkinUIItem.h"
#include "platform/sound/AudioClip.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/JustButton.h"

namespace HomeTest {

inline constexpr const char* kSkinsButton = "/Canvas/Home/Bottom/Row/Skins";
inline constexpr const char* kSkinPanel = "/SkinPanel";
inline constexpr const char* kSkinsClose = "/SkinPanel/Card/Header/Close";
inline constexpr const char* kSkinsBack = "/SkinPanel/Card/Bottom/Back";
inline constexpr const char* kTabPremium = "/SkinPanel/Card/Tabs/Premium";
inline constexpr const char* kTabRescue = "/SkinPanel/Card/Tabs/Rescue";
inline constexpr const char* kTabCoin = "/SkinPanel/Card/Tabs/Coin";
inline constexpr const char* kRescueNoti = "/SkinPanel/Card/Tabs/Rescue/Noti";
inline constexpr const char* kCoinNoti = "/SkinPanel/Card/Tabs/Coin/Noti";
inline constexpr const char* kUnlockRandom = "/SkinPanel/Card/Bottom/UnlockRandom";
inline constexpr const char* kUnlockNoti = "/SkinPanel/Card/Bottom/UnlockRandom/Noti";
inline constexpr const char* kUnlockCost = "/SkinPanel/Card/Bottom/UnlockRandom/Cost";
inline constexpr const char* kSkinsSelect = "/SkinPanel/Card/Actions/Select";
inline constexpr const char* kSkinsTry = "/SkinPanel/Card/Actions/Try";
inline constexpr const char* kSkinsGetRescue = "/SkinPanel/Card/Actions/GetRescue";
inline constexpr const char* kSkinsModel1 = "/SkinPanel/Card/Stage/Model1";
inline constexpr const char* kSkinsModel2 = "/SkinPanel/Card/Stage/Model2";
inline constexpr const char* kGrid = "/SkinPanel/Card/Grid";
inline constexpr const char* kOfferLater = "/GetSkinPanel/Card/Later";
inline constexpr const char* kOfferBack = "/GetSkinPanel/Card/Close";
inline constexpr const char* kOfferWatch = "/GetSkinPanel/Card/WatchAds";
inline constexpr const char* kOfferModel1 = "/GetSkinPanel/Card/Stage/Model1";
inline constexpr const char* kOfferModel2 = "/GetSkinPanel/Card/Stage/Model2";

// The path of skin `id`'s cell in the grid.
inline std::string CellPath(int id) { return std::string(kGrid) + "/Skin" + std::to_string(id); }

class SkinStage : public HomeStage {
public:
    explicit SkinStage(const Patch& patchMain = nullptr) : HomeStage(patchMain) {
        for (const char* name : {"spin_tick", "unlock", "win"}) {
            std::vector<float> mono(static_cast<size_t>(sound.sampleRate() * 10), 0.0f);
            sound.library().Add(std::make_shared<Engine::AudioClip>(name, mono, sound.sampleRate(), sound.outputChannels()));
        }
        Utilities::Components::JustButton::playClickSound.Override([] {});
    }

    SkinPanel* Skins() const { return Panel() ? Panel()->skinPanel.Get() : nullptr; }
    // Sounds of `clip` started so far (the counted clips outlast every test).
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& h : sound.Playing())
            if (h.clip() && h.clip()->name() == clip) ++n;
        return n;
    }
    int WinPlays() const { return Plays("unlock") + Plays("win"); }
    // The grid's cell of skin `id` (the current one, not one waiting to be destroyed).
    SkinUIItem* Cell(int id) const {
        SkinPanel* p = Skins();
        if (!p) return nullptr;
        for (const auto& c : p->skinUIItems)
            if (c && c->index == id) return c.Get();
        return nullptr;
    }
    // Skin ids of the cells whose focus frame shows.
    std::vector<int> Focused() const {
        std::vector<int> out;
        if (SkinPanel* p = Skins())
            for (const auto& c : p->skinUIItems)
                if (c && c->focused()) out.push_back(c->index);
        return out;
    }
    // Names of the grid's active children, in sibling (display) order.
    std::vector<std::string> GridOrder() const {
        std::vector<std::string> out;
        if (Engine::GameObject* grid = Find(kGrid))
            for (Engine::Transform* child : grid->transform().children())
                if (child->gameObject()->activeSelf()) out.push_back(child->gameObject()->name());
        return out;
    }
    bool Shown(const std::string& path) const { return Active(path); }
    bool Locked() const {
        LockScreen* lock = LockScreen::Instance();
        return lock && lock->isShown();
    }
    float Alpha(const std::string& path) const {
        auto* g = Get<Engine::CanvasGroup>(path);
        return g ? g->alpha : -1.0f;
    }
    // Unlocks every skin of `ids`.
    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) Config::SetUnlockSkin(id);
    }

private:
};

}  // namespace HomeTest
