#pragma once
// Fits a grid's cells to the size of its object: each time it is enabled, the cell
// width (autoScaleWidth) is clamped to [cellMinWidth, cellMaxWidth] percent of the
// object's rect width, and the cell height (autoScaleHeight) to [cellMinHeight,
// cellMaxHeight] percent of its rect height; when a minimum exceeds its maximum, the
// minimum wins. The grid is mGridLayoutGroup, or the GridLayoutGroup on the same
// object when that is empty (then kept there). The grid lays its children out with the
// new cells in the next layout pass.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class GridLayoutGroup;
}  // namespace Engine

namespace Utilities::Components {

class UIGridScaler : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GridLayoutGroup> mGridLayoutGroup;
    bool autoScaleWidth = false;
    float cellMinWidth = 0.0f;  // percent of the object's width
    float cellMaxWidth = 0.0f;
    bool autoScaleHeight = false;
    float cellMinHeight = 0.0f;  // percent of the object's height
    float cellMaxHeight = 0.0f;

    void OnEnable() override;
};

}  // namespace Utilities::Components
