#pragma once
// A tiny rig for the runtime's tests: a root, an arm one unit to the right of it pointing
// up, and a hand at the arm's tip; one slot on the arm. Its animations have values that
// are easy to check (degrees added to the arm's setup rotation of 90).
#include <memory>
#include <string>

#include "platform/anim/skeleton/SkeletonDataReader.h"

namespace SkeletonTest {

inline const char* kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "paint", "bone": "arm", "attachment": "dot"},
    {"name": "mark", "bone": "hand", "attachment": "dot"}
  ],
  "palette": {"ink": "#FF0000"},
  "attachments": {
    "paint": {
      "dot": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.1, "fill": "$ink"}]},
      "square": {"shapes": [{"type": "roundedRect", "rect": [-0.1, -0.1, 0.2, 0.2], "fill": "#0000FF"}]}
    },
    "mark": {"dot": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.05, "fill": "#00FF00"}]}}
  },
  "animations": {
    "turn": {"curve": "linear", "bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}},
    "hold30": {"bones": {"arm": {"rotate": [[0, 30]]}}, "duration": 0.5},
    "hold60": {"bones": {"arm": {"rotate": [[0, 60]]}, "hand": {"translate": [[0, 0, 1]]}}, "duration": 0.5},
    "cycle": {"curve": "linear", "bones": {"arm": {"rotate": [[0, 0], [0.5, 50], [1, 0]]}},
              "events": [[0, "top"], [0.5, "middle"]]},
    "swap": {"slots": {"paint": {"attachment": [[0, "square"]], "color": [[0, "#00000080"]]}}, "duration": 0.2}
  }
})";

inline std::shared_ptr<const Engine::SkeletonData> Rig() {
    static std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonDataReader::ReadText(kRig, "test-rig.json");
    return data;
}

}  // namespace SkeletonTest
