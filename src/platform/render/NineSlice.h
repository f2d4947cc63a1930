#pragma once
// Cuts a sliced sprite into its nine pieces: corners keep their size, edges stretch along
// one axis and the centre along both.
#include <array>

#include "platform/render/RectF.h"
#include "platform/render/Sprite.h"

namespace Engine {

class NineSlice {
public:
    struct Piece {
        RectF src;  // sprite image pixels
        RectF dst;  // destination units, y up
        bool centre;
    };
    // `local` is the destination rectangle; `unitsPerPixel` turns the sprite's border
    // pixels into destination units. Borders wider than the rectangle shrink together;
    // borders that meet (a pill whose caps are the whole sprite) leave no middle texels,
    // so the seam's column or row is stretched instead. Pieces run bottom row first.
    static std::array<Piece, 9> Cut(const Sprite& sprite, const RectF& local, float unitsPerPixel);
};

}  // namespace Engine
