#pragma once
// Easing curves: progress in [0, 1] mapped to eased progress (0 at 0 and 1 at 1; Back
// and Elastic-like curves may leave [0, 1] in between).
//
// `overshoot` and `period` tune the curves that have a shape parameter:
// - InBack / OutBack / InOutBack: overshoot is how far past the end the curve swings
//   (1.70158, the default, overshoots by about 10 %).
// - Flash: the value visits the end `round(overshoot)` times (at least once), going back
//   toward the start between visits, and always ends on the end value: the default 1.70158
//   gives start -> end -> start -> end. `period` in [-1, 1] sets how deep the returns go:
//   0 all the way back to the start, > 0 shallower and shallower returns (it calms down),
//   < 0 the first returns shallow and the later ones deeper.
#include <span>

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash,
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.0f;

    // Eased progress for `t` (clamped to [0, 1]).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
    // Every ease, in declaration order.
    static std::span<const Ease> All();
    // "OutBack" for Ease::OutBack (the names data uses).
    static const char* Name(Ease ease);
};

}  // namespace Engine
