/*
 * Registers the tween enums' values under text names. The Ease names come from the Easing table
 * itself, while the loop and rotate modes are listed by hand.
 */
#include "platform/tween/TweenComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace Engine {

void RegisterTweenComponents(ComponentRegistry& registry) {
    std::vector<std::pair<std::string, Ease>> eases;
    for (Ease e : Easing::All()) eases.emplace_back(Easing::Name(e), e);
    registry.Enum<Ease>(std::move(eases));
    // A LoopType or RotateMode value left out of these lists has no name in scene data.
    registry.Enum<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    registry.Enum<RotateMode>(
        {{"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360}, {"Add", RotateMode::Add}});
}

}  // namespace Engine
