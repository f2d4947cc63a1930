#pragma once
// Anti-aliased filling of vector paths into an image: each pixel gets the exact area of
// it that the path covers (signed-area accumulation along every edge, then a running
// sum along each row), so edges are smooth without supersampling. Drawing composites
// the paint over what the image holds (source over, straight alpha).
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Paint.h"
#include "platform/render/VectorPath.h"

namespace Engine {

class ShapeRasterizer {
public:
    // Coverage 0..1 of each pixel of a `width` x `height` grid, row after row.
    static std::vector<float> Coverage(const VectorPath& path, int width, int height);

    // Paints `path` into `image`, its alpha scaled by `opacity` (0..1).
    static void Fill(Image& image, const VectorPath& path, const Paint& paint, float opacity = 1.0f);
};

}  // namespace Engine
