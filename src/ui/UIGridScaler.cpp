/*
 * Limits a grid's cell size to percentages of its own object's size whenever the component is
 * enabled, each axis by its own switch.
 */
#include "ui/UIGridScaler.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Utilities::Components {

void UIGridScaler::OnEnable() {
    if (!mGridLayoutGroup) mGridLayoutGroup = GetComponent<Engine::GridLayoutGroup>();
    Engine::GridLayoutGroup* grid = mGridLayoutGroup.Get();
    const Engine::RectTransform* own = GetComponent<Engine::RectTransform>();
    if (!grid || !own) return;
    const Engine::Vector2 size = own->size();
    Engine::Vector2 cell = grid->cellSize;
    if (autoScaleWidth) {
        // With width 500 and limits of 10 and 30 percent the range is 50 to 150, so a cell of 200
        // becomes 150. The outer max lets the minimum win: limits of 40 and 30 percent give 200.
        cell.x = std::max(size.x * cellMinWidth / 100.0f, std::min(size.x * cellMaxWidth / 100.0f, cell.x));
        grid->cellSize = cell;
    }
    if (autoScaleHeight) {
        cell.y = std::max(size.y * cellMinHeight / 100.0f, std::min(size.y * cellMaxHeight / 100.0f, cell.y));
        grid->cellSize = cell;
    }
}

STICKDUO_COMPONENT(UIGridScaler) {
    type.Field(FIELD(mGridLayoutGroup))
        .Field(FIELD(autoScaleWidth))
        .Field(FIELD(cellMinWidth))
        .Field(FIELD(cellMaxWidth))
        .Field(FIELD(autoScaleHeight))
        .Field(FIELD(cellMinHeight))
        .Field(FIELD(cellMaxHeight));
}

}  // namespace Utilities::Components
