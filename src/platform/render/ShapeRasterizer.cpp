/*
 * Turns a vector path into per-pixel coverage and either returns that grid or blends a paint
 * through it into an image. GridFor first limits the work to the part of the path's bounding box
 * that lies on the canvas, and an Accumulator is sized to that box. Rasterize feeds it the edges
 * of all contours and then resolves it once; only after that do its cells mean coverage. Coverage
 * copies the box into a full-size grid, while Fill composites straight from it.
 */
#include "platform/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// A coverage grid over part of the canvas: `stride` = columns + 2 so the right-most
// edge contributions have somewhere to land without spilling into the next row.
struct Accumulator {
    int x0, y0, w, h, stride;
    // Holds signed edge contributions until Resolve, and coverage 0..1 afterwards, so no edge may
    // be added once it is resolved.
    std::vector<float> cells;

    Accumulator(int x0_, int y0_, int w_, int h_)
        : x0(x0_), y0(y0_), w(w_), h(h_), stride(w_ + 2), cells(static_cast<size_t>(w_ + 2) * static_cast<size_t>(h_), 0.0f) {}

    // Adds the signed area that the edge p->q sweeps to its right, clamped to the grid.
    void Line(Vector2 p, Vector2 q) {
        p.x -= static_cast<float>(x0);
        q.x -= static_cast<float>(x0);
        p.y -= static_cast<float>(y0);
        q.y -= static_cast<float>(y0);
        // A horizontal edge sweeps no area, and its slope below would divide by zero.
        if (p.y == q.y) return;
        float dir = 1.0f;
        if (p.y > q.y) {
            std::swap(p, q);
            // The sign keeps the original direction, so the left and right edges of a shape cancel
            // beyond it.
            dir = -1.0f;
        }
        const float fh = static_cast<float>(h), fw = static_cast<float>(w);
        float yStart = std::max(p.y, 0.0f), yEnd = std::min(q.y, fh);
        if (yStart >= yEnd) return;
        float dxdy = (q.x - p.x) / (q.y - p.y);
        float x = p.x + (yStart - p.y) * dxdy;
        for (int y = static_cast<int>(std::floor(yStart)); static_cast<float>(y) < yEnd && y < h; ++y) {
            float top = std::max(static_cast<float>(y), yStart);
            float bottom = std::min(static_cast<float>(y + 1), yEnd);
            float dy = bottom - top;
            if (dy <= 0.0f) continue;
            float xNext = x + dxdy * dy;
            float d = dy * dir;
            // Left of the grid an edge counts in full from column 0; right of it, it lands in
            // column w, which Resolve does not read. x itself advances unclamped, so later rows
            // stay on the true edge.
            float xa = std::clamp(x, 0.0f, fw), xb = std::clamp(xNext, 0.0f, fw);
            x = xNext;
            float lo = std::min(xa, xb), hi = std::max(xa, xb);
            float* row = &cells[static_cast<size_t>(y) * stride];
            int loI = static_cast<int>(std::floor(lo));
            float loF = lo - static_cast<float>(loI);
            int hiI = static_cast<int>(std::ceil(hi));
            if (hiI <= loI + 1) {
                // The edge stays inside one pixel column in this row.
                float mid = 0.5f * (xa + xb) - static_cast<float>(loI);
                row[loI] += d - d * mid;
                row[loI + 1] += d * mid;
            } else {
                // Example: an edge from x = 0 to 2 across one full row has s = 0.5 and a0 = am =
                // 0.25, adding 0.25, 0.5 and 0.25 to three cells, which sum to 0.25, 0.75 and 1.
                float s = 1.0f / (hi - lo);
                float a0 = 0.5f * s * (1.0f - loF) * (1.0f - loF);
                float hiF = hi - static_cast<float>(hiI) + 1.0f;
                float am = 0.5f * s * hiF * hiF;
                row[loI] += d * a0;
                if (hiI == loI + 2) {
                    row[loI + 1] += d * (1.0f - a0 - am);
                } else {
                    float a1 = s * (1.5f - loF);
                    row[loI + 1] += d * (a1 - a0);
                    for (int xi = loI + 2; xi < hiI - 1; ++xi) row[xi] += d * s;
                    float a2 = a1 + static_cast<float>(hiI - loI - 3) * s;
                    row[hiI - 1] += d * (1.0f - a2 - am);
                }
                row[hiI] += d * am;
            }
        }
    }

    // Turns the edge contributions into coverage, in place (first w cells of a row).
    void Resolve() {
        for (int y = 0; y < h; ++y) {
            float* row = &cells[static_cast<size_t>(y) * stride];
            float acc = 0.0f;
            for (int x = 0; x < w; ++x) {
                acc += row[x];
                // The absolute value makes either winding fill, and the cap holds overlapping
                // contours of the same direction at 1.
                row[x] = std::min(1.0f, std::fabs(acc));
            }
        }
    }
};

// Gives the half-open pixel box to work on, or false when the path is empty or off the canvas.
// Bounds of 2.25 to 5.5 in x give columns 2 to 6 (x1 = 7) on a wide enough canvas.
bool GridFor(const VectorPath& path, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    RectF b = path.Bounds();
    if (b.IsEmpty()) return false;
    x0 = std::max(0, static_cast<int>(std::floor(b.xMin)));
    y0 = std::max(0, static_cast<int>(std::floor(b.yMin)));
    x1 = std::min(width, static_cast<int>(std::ceil(b.xMax)) + 1);
    y1 = std::min(height, static_cast<int>(std::ceil(b.yMax)) + 1);
    return x1 > x0 && y1 > y0;
}

void Rasterize(const VectorPath& path, Accumulator& acc) {
    for (auto& c : path.contours())
        for (size_t i = 0, n = c.size(); i < n; ++i) acc.Line(c[i], c[(i + 1) % n]);
    acc.Resolve();
}

}  // namespace

std::vector<float> ShapeRasterizer::Coverage(const VectorPath& path, int width, int height) {
    std::vector<float> out(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)), 0.0f);
    int x0, y0, x1, y1;
    if (!GridFor(path, width, height, x0, y0, x1, y1)) return out;
    Accumulator acc(x0, y0, x1 - x0, y1 - y0);
    Rasterize(path, acc);
    for (int y = 0; y < acc.h; ++y)
        for (int x = 0; x < acc.w; ++x)
            out[static_cast<size_t>(y + y0) * width + (x + x0)] = acc.cells[static_cast<size_t>(y) * acc.stride + x];
    return out;
}

void ShapeRasterizer::Fill(Image& image, const VectorPath& path, const Paint& paint, float opacity) {
    int x0, y0, x1, y1;
    if (opacity <= 0.0f || !GridFor(path, image.width(), image.height(), x0, y0, x1, y1)) return;
    Accumulator acc(x0, y0, x1 - x0, y1 - y0);
    Rasterize(path, acc);
    const bool solid = paint.IsSolid();
    // A linear gradient running straight down has one colour a row (the dot product's x
    // term is exactly zero), so it is looked up once a row instead of once a pixel.
    const bool byRow = paint.kind == Paint::Kind::Linear && paint.to.x == paint.from.x;
    Color c = paint.color;
    auto opaqueBytes = [](Color k, uint8_t out[4]) {
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        out[0] = byte(k.r), out[1] = byte(k.g), out[2] = byte(k.b), out[3] = 255;
    };
    uint8_t opaque[4];
    opaqueBytes(c, opaque);
    for (int y = 0; y < acc.h; ++y) {
        const float* cov = &acc.cells[static_cast<size_t>(y) * acc.stride];
        uint8_t* px = image.data() + static_cast<size_t>(y + y0) * image.pitch() + static_cast<size_t>(x0) * 4;
        if (byRow) {
            c = paint.At({static_cast<float>(x0) + 0.5f, static_cast<float>(y + y0) + 0.5f});
            opaqueBytes(c, opaque);
        }
        const bool fixed = solid || byRow;
        for (int x = 0; x < acc.w; ++x, px += 4) {
            // Over an opaque pixel so little paint moves a byte by at most a quarter step, which
            // rounds away.
            if (cov[x] < 1.0f / 1024.0f) continue;
            if (!fixed) c = paint.At({static_cast<float>(x + x0) + 0.5f, static_cast<float>(y + y0) + 0.5f});
            float sa = std::clamp(c.a * cov[x] * opacity, 0.0f, 1.0f);
            if (sa == 1.0f) {
                // Wholly covered by an opaque paint: the blend below gives the paint itself.
                if (fixed) {
                    std::memcpy(px, opaque, 4);
                } else {
                    opaqueBytes(c, px);
                }
                continue;
            }
            float da = px[3] / 255.0f;
            float oa = sa + da * (1.0f - sa);
            // With no alpha in paint or pixel there is nothing to mix, and mix would divide by
            // zero.
            if (oa <= 0.0f) continue;
            float keep = da * (1.0f - sa);
            auto mix = [&](float s, uint8_t d) {
                // Weights straight colours by alpha, then divides it out: white at 0.5 over black
                // at 0.5 gives oa = 0.75 and 0.5 / 0.75, byte 170.
                float v = (std::clamp(s, 0.0f, 1.0f) * sa + d / 255.0f * keep) / oa;
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            px[0] = mix(c.r, px[0]);
            px[1] = mix(c.g, px[1]);
            px[2] = mix(c.b, px[2]);
            px[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    // The early return above skips this, so a fill that misses the image does not mark it.
    image.MarkChanged();
}

}  // namespace Engine
