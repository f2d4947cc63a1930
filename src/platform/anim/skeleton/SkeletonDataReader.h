#pragma once
// Reads a rig and its skins from JSON (comments allowed). Strict: an unknown key, a
// wrong type, a name that points nowhere or keys out of order is a DataError naming
// the file and the field ("skeleton/stickman.json: field bones[3].parent: no bone
// named \"hipp\"").
//
// The rig file:
//   {
//     "pixelsPerUnit": 256,                  // attachments are rasterised at this density
//     "viewBox": [-1, -0.1, 1, 1.9],         // xMin, yMin, xMax, yMax: what a UI view fits
//     "skins": "skins.json",                 // the skins file, next to this one (optional)
//     "palette": {"body": "#9AA3AD", ...},   // colours of the default skin; "$body" names one
//     "bones": [{"name": "root"},            // parents come before their children
//               {"name": "hip", "parent": "root", "x": 0, "y": 0.61, "rotation": 0,
//                "scaleX": 1, "scaleY": 1, "length": 0}, ...],
//     "slots": [{"name": "torso", "bone": "torso", "attachment": "torso",   // draw order
//                "color": "#FFFFFF", "outline": "body"}, ...],
//     "attachments": {"<slot>": {"<attachment>": ATTACHMENT}},              // the body
//     "animations": {"<name>": ANIMATION}
//   }
// ATTACHMENT: {"x", "y", "rotation", "scaleX", "scaleY" (placement on the bone),
//   "outline": width in units, "outlineColor": colour, "shapes": [SHAPE, ...]}
// SHAPE (units, y up, in the attachment's space), one of
//   {"type": "circle", "center": [x, y], "radius": r}
//   {"type": "ellipse", "center": [x, y], "radii": [rx, ry], "rotation": degrees}
//   {"type": "capsule", "from": [x, y], "to": [x, y], "width": w}
//   {"type": "polygon", "points": [[x, y], ...]}
//   {"type": "roundedRect", "rect": [x, y, width, height], "radius": r}   // x, y: bottom-left
//   {"type": "line", "points": [[x, y], ...], "width": w, "cap": "round|butt|square", "closed": false}
//   {"type": "arc", "center": [x, y], "radius": r or "radii": [rx, ry], "from": degrees, "to": degrees, "width": w}
//     (degrees counter-clockwise from +x; with a "fill" instead of a width, the piece
//     closed by the arc's chord: a dome, a half-moon mouth)
//   with "fill" (not for a line), "stroke", "strokeWidth", "opacity". A line and an arc
//   without a fill are strokes: "stroke" is their colour, "width" their width. A colour is
//   "#RRGGBB", "#RRGGBBAA" or "$name" from the skin's palette; a fill may be a gradient
//   {"type": "linear", "from": [x, y], "to": [x, y], "stops": [[0, colour], [1, colour]]}
//   or {"type": "radial", "center": [x, y], "radius": r, "stops": [...]}.
// ANIMATION: {"curve": "smooth" (default curve of its keys), "duration": seconds (at
//   least the last key), "bones": {"<bone>": {"rotate": [[t, degrees, curve?], ...],
//   "translate": [[t, x, y, curve?], ...], "scale": [[t, sx, sy, curve?], ...]}},
//   "slots": {"<slot>": {"attachment": [[t, name or null], ...], "color": [[t, colour, curve?], ...]}},
//   "events": [[t, name], ...]}
//   Curves: linear, stepped, smooth, in, out. Key times never decrease.
//
// The skins file:
//   {
//     "teams": {"1": {palette}, "2": {palette}},   // the variants every style comes in
//     "styles": [{"id": 7, "name": "Ninja",
//                 "colors": {"band": "#222222"},                 // palette of the style
//                 "variants": {"2": {"band": "#333333"}},        // per variant, optional
//                 "attachments": {"<slot>": {"<attachment>": ATTACHMENT}}}, ...]
//   }
// Each style makes one skin per team, named "<id>_<team>" ("7_1", "7_2"): the rig's
// attachments plus the style's, coloured by the rig palette, then the team's, then the
// style's, then the style's variant (later ones win). The skin "default" uses the rig
// palette alone.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/skeleton/SkeletonData.h"

namespace Engine {

class SkeletonDataReader {
public:
    // Reads `rigFile` and the skins file it names (next to it). Errors name the rig file
    // `label` ("skeleton/stickman.json"; the path as given when empty) and the skins file
    // by the same folder. The rig's name is the file's stem.
    static std::shared_ptr<SkeletonData> ReadFile(const std::filesystem::path& rigFile, const std::string& label = {});
    // From texts: `skinsText` is read when the rig names a skins file. `rigFile` and
    // `skinsFile` name the texts in errors; the rig's name is the stem of `rigFile`.
    static std::shared_ptr<SkeletonData> ReadText(std::string_view rigText, const std::string& rigFile,
                                                  std::string_view skinsText = {}, const std::string& skinsFile = {});

private:
    class Builder;
    static std::shared_ptr<SkeletonData> Read(std::string_view rigText, const std::string& rigFile,
                                              const std::string* skinsText, const std::string& skinsFile,
                                              const std::filesystem::path& rigPathForSkins);
};

}  // namespace Engine
