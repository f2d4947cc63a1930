#pragma once
// The ground the home screen's tests stand on: the level tests' stage (the
// game's systems, the store, local services) playing a private copy of the
// shipped game, whose "Main" a test may change before it loads (placeholder
// panels, another build list, a broken catalogue), so the tests exercise the
// scene a player gets.
//
//   HomeTest::HomeStage stage([](nlohmann::json& main) {
//   HomeTest::AddPanel(main, "spinPanel"); }); Config::currentScene("Level 6");
//   stage.Load("Main");
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "home/MainPanel.h"
#include "level/LevelStage.h"
#include "platform/ui/Text.h"

namespace HomeTest {

namespace fs = std::filesystem;

inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, true,
                                 /*ignore_comments=*/true);
}

inline void WriteJson(const fs::path& file, const nlohmann::json& json) { std::ofstream(file) << json.dump(1); }

// The MainPanel data of a "Main" scene.
inline nlohmann::json& MainPanelData(nlohmann::json& main) {
    for (nlohmann::json& root : main["objects"])
        if (root.value("name", "") == "Canvas")
            for (nlohmann::json& child : root["children"])
                if (child.value("name", "") == "Home")
                    for (nlohmann::json& component : child["components"])
                        if (component.contains("MainPanel")) return component["MainPanel"];
    throw std::runtime_error("Main has no /Canvas/Home MainPanel");
}

// An inactive stand-in object at the scene's root named after `field`
// ("spinPanel" -> /spinPanel), set as that MainPanel field: a panel the arrival
// may open.
inline void AddPanel(nlohmann::json& main, const std::string& field) {
    main["objects"].push_back({{"name", field}, {"active", false}});
    MainPanelData(main)[field] = "/" + field;
}

class HomeStage : public LevelTest::Stage {
public:
    using Patch = std::function<void(nlohmann::json& main)>;

    // `patchMain` edits the scene before it is written; `buildList` replaces the
    // shipped one when not empty; `adjust` changes the local services' settings.
    explicit HomeStage(const Patch& patchMain = nullptr, std::vector<std::string> buildList = {},
                       const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr)
        : LevelTest::Stage(adjust) {
        game = dir.Path() / "game";
        fs::create_directories(game);
        fs::copy(fs::path(STICKDUO_ASSET_DIR), game, fs::copy_options::recursive);
        nlohmann::json main = ReadJson(game / "scenes" / "Main.json");
        if (patchMain) patchMain(main);
        WriteJson(game / "scenes" / "Main.json", main);
        if (!buildList.empty()) WriteJson(game / "build.json", nlohmann::json{{"scenes", buildList}});
        UseGame(game);
    }

    MainPanel* Panel() const { return MainPanel::Instance(); }
    // Loads Main and runs until its buttons work.
    void Arrive() {
        Load("Main");
        ASSERT_TRUE(RunUntil([this] { return Panel() && Panel()->buttonsLive(); }, 3.0));
    }
    std::string TextAt(const std::string& path) const {
        Engine::Text* t = Get<Engine::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    bool Active(const std::string& path) const {
        Engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    fs::path game;
};

// Paths of the shipped home screen.
inline constexpr const char* kHome = "/Canvas/Home";
inline constexpr const char* kStart = "/Canvas/Home/Bottom/Start";
inline constexpr const char* kLastWinCoin = "/Canvas/Home/Bottom/LastWinCoin";
inline constexpr const char* kComplete = "/Canvas/Home/Top/Result/Complete";
inline constexpr const char* kLastLevel = "/Canvas/Home/Top/Result/LastLevel";
inline constexpr const char* kCoins = "/Canvas/Home/Top/Coins/Count";
inline constexpr const char* kLives = "/Canvas/Home/Top/Lives/Count";
inline constexpr const char* kPre = "/Canvas/Home/Middle/Pre";
inline constexpr const char* kNext = "/Canvas/Home/Middle/Next";
inline constexpr const char* kSelect = "/Canvas/Home/Bottom/SkinButtons/Select";
inline constexpr const char* kTry = "/Canvas/Home/Bottom/SkinButtons/Try";
inline constexpr const char* kBuy = "/Canvas/Home/Bottom/SkinButtons/Buy";
inline constexpr const char* kSkinNoti = "/Canvas/Home/Bottom/Row/Skins/Noti";
inline constexpr const char* kCoinByAds = "/Canvas/Home/Top/CoinByAds";
inline constexpr const char* kLiveByAds = "/Canvas/Home/Top/LiveByAds";
inline constexpr const char* kFirework = "/Canvas/Firework";
inline constexpr const char* kGetSkinPanel = "/GetSkinPanel";

}  // namespace HomeTest
