/*
 * Finds four cut lines per axis, in destination units and in image pixels, and pairs neighbouring
 * lines into nine source and destination rectangles.
 */
#include "platform/render/NineSlice.h"

namespace Engine {

std::array<NineSlice::Piece, 9> NineSlice::Cut(const Sprite& s, const RectF& local, float unitsPerPixel) {
    const RectF& r = s.rect();
    const SpriteBorder& b = s.border();
    float bl = b.left * unitsPerPixel, br = b.right * unitsPerPixel;
    float bb = b.bottom * unitsPerPixel, bt = b.top * unitsPerPixel;
    // One factor shrinks both borders, keeping their proportion: 6 and 2 in a width of 4 become 3
    // and 1, leaving a middle of no width.
    float kx = bl + br > local.width() && bl + br > 0 ? local.width() / (bl + br) : 1.0f;
    float ky = bb + bt > local.height() && bb + bt > 0 ? local.height() / (bb + bt) : 1.0f;
    bl *= kx, br *= kx, bb *= ky, bt *= ky;
    const float xs[4] = {local.xMin, local.xMin + bl, local.xMax - br, local.xMax};
    const float ys[4] = {local.yMin, local.yMin + bb, local.yMax - bt, local.yMax};  // up
    const float us[4] = {r.xMin, r.xMin + b.left, r.xMax - b.right, r.xMax};
    const float vs[4] = {r.yMax, r.yMax - b.bottom, r.yMin + b.top, r.yMin};  // image rows, bottom first
    std::array<Piece, 9> pieces{};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // vs falls as j rises, so vs[j + 1] is the smaller row and has to be yMin.
            RectF src{us[i], vs[j + 1], us[i + 1], vs[j]};
            // Borders meeting at pixel 8 give a source of 8..8, widened here to 7.5..8.5.
            if (src.width() <= 0) src = {src.xMin - 0.5f, src.yMin, src.xMin + 0.5f, src.yMax};
            if (src.height() <= 0) src = {src.xMin, src.yMin - 0.5f, src.xMax, src.yMin + 0.5f};
            pieces[static_cast<size_t>(j * 3 + i)] = {src, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, i == 1 && j == 1};
        }
    return pieces;
}

}  // namespace Engine
