#pragma once
// Points of the level (the coins collected in this attempt): raised to change them,
// heard by the GameManager (which applies them) and by whatever shows them.
//
//   PointsEvent::Trigger(PointsMethods::Set, 0);  // a respawn loses the attempt's coins
#include "platform/kit/managers/KitEventBus.h"

namespace Engine {

enum class PointsMethods { Add, Set };

struct PointsEvent {
    PointsMethods pointsType = PointsMethods::Add;
    int points = 0;

    static void Trigger(PointsMethods method, int points) { KitEventBus<PointsEvent>::Trigger({method, points}); }
};

using PointsEventListener = KitEventListener<PointsEvent>;

}  // namespace Engine
