#pragma once
// The level-2 tutorial. It also holds the run's level-2 offer flags, which the magnet and
// life pickups read and set: false when the program starts, never reset, never stored.
#include "platform/engine/Component.h"

class TutLevel2 : public Engine::Component {
public:
    static inline bool magnetClaimed = false;
    static inline bool liveClaimed = false;
};
