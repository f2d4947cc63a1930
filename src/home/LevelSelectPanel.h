#pragma once
// The level select (prefab "LevelSelectPanel"): every level of the build list as a tile
// (LevelTile), a page of `columns` x `rows` at a time. Passed levels show their best
// time and coins and replay when pressed (MainPanel::ReplayLevel: the replay stores
// only its best result); the level to play starts as the play button does; the rest
// are locked and a press only says which level opens them. It opens on the page of the
// level to play. Shown by MainPanel (its levels button); fades in over kFade and the
// home screen out; btnBack hides it at once and fades the home screen in.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Text;
}
namespace Utilities::Components {
class SimpleTMPButton;
}
class LevelTile;

class LevelSelectPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    Engine::Ref<Button> btnBack, btnPrev, btnNext;
    Engine::Ref<Engine::GameObject> grid;  // the tiles go under it, laid out from its centre
    Engine::Ref<Engine::Text> txtPage;     // "2 / 3"
    std::string tilePrefab = "LevelTile";
    int columns = 4;
    int rows = 4;
    Engine::Vector2 cellSize{230.0f, 260.0f};  // canvas units from one tile's centre to the next

    static constexpr float kFade = 0.35f;
    // The toast on a locked tile: "Finish Level 7 first".
    static std::string LockedMessage(int nextLevel);

    // The level numbers of the build list, in its order.
    const std::vector<int>& levels() const { return mLevels; }
    int page() const { return mPage; }
    int pageCount() const;
    // Shows page `page` (held within the pages).
    void ShowPage(int page);
    // What a tile's press does (see the top of this file).
    void Pressed(int number);
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeTiles();

    bool mWired = false;
    int mPage = 0;
    std::vector<int> mLevels;
    std::vector<Engine::Ref<LevelTile>> mTiles;
    Engine::Tween mFade;
};
