#pragma once
// Reads a sprite description (JSON) and rasterises it once into an image.
//
//   {
//     "size": [128, 64],          // canvas in pixels (x right, y down); required with "shapes"
//     "pixelsPerUnit": 100,       // canvas pixels per world unit (default 100)
//     "pivot": [0.5, 0.5],        // fraction of the canvas from its bottom-left (default centre)
//     "border": [8, 8, 8, 8],     // left, bottom, right, top pixels kept when drawn sliced
//     "shapes": [                 // painted in order, later ones on top
//       {"type": "roundedRect", "rect": [0, 0, 128, 64], "radius": 12, "fill": "#3FA34D",
//        "stroke": "#2B7A37", "strokeWidth": 4},
//       {"type": "circle", "center": [64, 32], "radius": 20,
//        "fill": {"type": "linear", "from": [0, 12], "to": [0, 52], "stops": [[0, "#FFE27A"], [1, "#F2A900"]]}},
//       {"type": "ellipse", "center": [64, 32], "radii": [30, 10], "fill": "#00000040"},
//       {"type": "polygon", "points": [[0, 64], [16, 40], [32, 64]], "fill": "#FFFFFF"},
//       {"type": "line", "points": [[10, 10], [118, 10]], "stroke": "#000000", "strokeWidth": 3, "cap": "round"},
//       {"type": "rect", "rect": [4, 4, 8, 8], "fill": "#FF0000", "opacity": 0.5}
//     ]
//   }
//
// or a picture: {"image": "hero.png", "pixelsPerUnit": 100, "pivot": [0.5, 0]} with the
// file relative to the description. Colours are "#RRGGBB" or "#RRGGBBAA"; a fill or a
// stroke may also be {"type": "radial", "center": [x, y], "radius": r, "stops": [...]}.
// Comments are allowed. Every fault is a DataError naming the file, sprite and field.
//
// `density` rasterises the canvas at that many pixels per canvas pixel (0.5 on a screen
// half the 1080 x 1920 reference), with its pixels per unit and slicing border scaled
// alike: the sprite keeps its size in the world and on a canvas, and is drawn close to
// 1:1 instead of being rasterised big and shrunk every time.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"

namespace Engine {

class VectorSprite {
public:
    // `file` names the source in errors ("" for text built in code); `baseDir` is where
    // an "image" is looked up.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& description, const std::string& name,
                                            const std::string& file = {}, const std::filesystem::path& baseDir = {},
                                            float density = 1.0f);
    static std::shared_ptr<Sprite> FromText(std::string_view text, const std::string& name,
                                            const std::string& file = {}, const std::filesystem::path& baseDir = {},
                                            float density = 1.0f);
};

}  // namespace Engine
