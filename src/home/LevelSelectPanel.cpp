/*
 * Turns the build list into level numbers and shows them through one page's worth of tiles, which
 * are relabelled, not rebuilt, when the page changes. Each enabling reads the list again, fills up
 * the tiles if some are lacking and picks the page; ShowPage then compares the numbers with the
 * level to play and gives each tile in use its look and a callback. A press comes back through
 * that callback to Pressed, which leaves through MainPanel or shows a toast.
 */
#include "home/LevelSelectPanel.h"

#include <algorithm>

#include "core/Config.h"
#include "home/LevelTile.h"
#include "home/MainPanel.h"
#include "home/PanelFade.h"
#include "home/Toast.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

std::string LevelSelectPanel::LockedMessage(int nextLevel) {
    return "Finish Level " + std::to_string(nextLevel) + " first";
}

void LevelSelectPanel::OnEnable() {
    // OnEnable runs at each showing while listeners add up: wired twice, one press of btnNext
    // would turn two pages.
    if (!mWired) {
        mWired = true;
        // The buttons are part of the panel: they never outlive `this`.
        if (Button* b = btnBack.Get()) b->AddListener([this] { Close(); });
        if (Button* b = btnPrev.Get()) b->AddListener([this] { ShowPage(mPage - 1); });
        if (Button* b = btnNext.Get()) b->AddListener([this] { ShowPage(mPage + 1); });
    }
    mLevels.clear();
    // Scenes without a level number are left out, so positions in mLevels count levels and are not
    // build indexes.
    for (const std::string& scene : Engine::SceneManager::BuildList())
        if (const std::optional<int> number = Config::LevelNumberOf(scene)) mLevels.push_back(*number);
    MakeTiles();
    // The page of the level to play (the last page once every level is passed).
    const int next = Config::currentSceneIndex();
    // With levels 1 to 40, 16 tiles a page and level 18 to play, index is 17 and 17 / 16 opens
    // page 1, labelled "2 / 3".
    const auto at = std::find_if(mLevels.begin(), mLevels.end(), [next](int n) { return n >= next; });
    const int index = at == mLevels.end() ? static_cast<int>(mLevels.size()) - 1 : static_cast<int>(at - mLevels.begin());
    const int perPage = std::max(1, columns * rows);
    // No levels at all give index -1, which the max turns into page 0.
    ShowPage(std::max(0, index) / perPage);
    PanelFade::Shown(*this, mFade, kFade);
}

void LevelSelectPanel::OnDisable() { PanelFade::Hidden(*this, mFade); }

void LevelSelectPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

int LevelSelectPanel::pageCount() const {
    const int perPage = std::max(1, columns * rows);
    // Rounds up: 17 levels at 16 a page give (17 + 15) / 16 = 2. At least one page is reported, so
    // the clamp in ShowPage has a valid range.
    return std::max(1, (static_cast<int>(mLevels.size()) + perPage - 1) / perPage);
}

void LevelSelectPanel::MakeTiles() {
    Engine::GameObject* parent = grid.Get();
    const int perPage = std::max(1, columns * rows);
    if (!parent || static_cast<int>(mTiles.size()) == perPage) return;
    Engine::World& world = *gameObject()->world();
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    // Starts at the number of tiles already made, so after a failure the next showing carries on
    // from there.
    for (int i = static_cast<int>(mTiles.size()); i < perPage; ++i) {
        Engine::GameObject* go = nullptr;
        try {
            if (loader) go = loader->InstantiatePrefab(world, tilePrefab, &parent->transform());
        } catch (const Engine::DataError& error) {
            Log::Error(std::string("LevelSelectPanel: the tile prefab cannot be made: ") + error.what());
        }
        LevelTile* tile = go ? go->GetComponent<LevelTile>() : nullptr;
        if (!tile) {
            if (go) world.Destroy(go);
            Log::Error("LevelSelectPanel: no LevelTile from the prefab \"" + tilePrefab + "\"");
            return;
        }
        const int column = i % std::max(1, columns), row = i / std::max(1, columns);
        // Centres the grid with row 0 on top: 4 columns of 230 put the tiles at x -345, -115, 115
        // and 345, and 4 rows of 260 run from y 390 down to -390.
        if (auto* rect = go->GetComponent<Engine::RectTransform>())
            rect->anchoredPosition({(static_cast<float>(column) - (static_cast<float>(columns) - 1.0f) / 2.0f) * cellSize.x,
                                    ((static_cast<float>(rows) - 1.0f) / 2.0f - static_cast<float>(row)) * cellSize.y});
        mTiles.emplace_back(tile);
    }
}

void LevelSelectPanel::ShowPage(int page) {
    const int perPage = std::max(1, columns * rows);
    mPage = std::clamp(page, 0, pageCount() - 1);
    const int next = Config::currentSceneIndex();
    const bool allPassed = !mLevels.empty() && next > *std::max_element(mLevels.begin(), mLevels.end());
    // The tiles keep the callback, so it holds a Ref that can be tested and not a bare `this`.
    Engine::Ref<LevelSelectPanel> self(this);
    for (size_t i = 0; i < mTiles.size(); ++i) {
        LevelTile* tile = mTiles[i].Get();
        if (!tile) continue;
        const size_t at = static_cast<size_t>(mPage * perPage) + i;
        // A last page that is not full hides its spare tiles; they are needed again on other
        // pages.
        tile->gameObject()->SetActive(at < mLevels.size());
        if (at >= mLevels.size()) continue;
        const int number = mLevels[at];
        const LevelTile::State state = allPassed || number < next ? LevelTile::State::Passed
                                       : number == next          ? LevelTile::State::Next
                                                                 : LevelTile::State::Locked;
        tile->Show(number, state, Config::levelBest(number), [self](int n) {
            if (LevelSelectPanel* panel = self.Get()) panel->Pressed(n);
        });
    }
    if (Engine::Text* t = txtPage.Get()) t->text = std::to_string(mPage + 1) + " / " + std::to_string(pageCount());
    if (Button* b = btnPrev.Get()) b->gameObject()->SetActive(mPage > 0);
    if (Button* b = btnNext.Get()) b->gameObject()->SetActive(mPage + 1 < pageCount());
}

void LevelSelectPanel::Pressed(int number) {
    MainPanel* home = MainPanel::Instance();
    // Progress is read again at the press and not taken from the tile's look.
    const int next = Config::currentSceneIndex();
    if (number < next) {
        if (home) home->ReplayLevel(number);
    } else if (number == next) {
        if (home) home->GotoLevel(true);
    } else {
        Log::Debug("LevelSelectPanel: level " + std::to_string(number) + " is locked: " + LockedMessage(next));
        if (Toast* toast = Toast::Instance()) toast->ShowInfo(LockedMessage(next));
    }
}

STICKDUO_COMPONENT(LevelSelectPanel) {
    type.Field(FIELD(btnBack))
        .Field(FIELD(btnPrev))
        .Field(FIELD(btnNext))
        .Field(FIELD(grid))
        .Field(FIELD(txtPage))
        .Field(FIELD(tilePrefab))
        .Field(FIELD(columns))
        .Field(FIELD(rows))
        .Field(FIELD(cellSize));
}
