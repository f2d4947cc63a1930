#include "platform/render/SoftwareRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpanBlend.h"

namespace Engine {
namespace {

// Premultiplied ARGB pixels with each row cut into runs, in order: opaque stretches
// that are copied (or filled, when of one colour: a vertical gradient), stretches of one
// partly transparent colour (a dimming layer) blended as that colour, and pixels that
// need blending. Fully transparent margins and wide gaps are in no run. Short opaque
// stretches and narrow gaps stay inside a blended run: blending them gives the same
// pixels, and one longer vectorised loop costs less than many tiny runs.
struct Pixmap {
    enum RunKind : uint8_t { kBlend, kCopy, kFill, kFillBlend };
    struct Run {
        int start, end;
        RunKind kind;
    };
    static constexpr int kMinCopy = 8;  // opaque pixels in a row worth a copy of their own
    static constexpr int kMinGap = 8;   // transparent pixels in a row worth skipping

    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;
    std::vector<Run> runs;
    std::vector<int> rowRuns;  // runs of row y: [rowRuns[y], rowRuns[y + 1])
    // Per row, the columns [opaqueFrom, opaqueTo) when the row is one opaque run (and
    // nothing else), else an empty range: what a draw of it covers for certain.
    std::vector<int> opaqueFrom, opaqueTo;
    // Which pixels it holds: every content is finished by ComputeRuns, which gives it a
    // number no other content had, so a draw can be recognised from frame to frame even
    // when a pixmap is remade at the same address.
    uint64_t serial = 0;

    void Resize(int width, int height) {
        w = width;
        h = height;
        px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    }
    void ComputeRuns() {
        static uint64_t sSerials = 0;
        serial = ++sSerials;
        runs.clear();
        rowRuns.assign(static_cast<size_t>(h) + 1, 0);
        opaqueFrom.assign(static_cast<size_t>(h), 0);
        opaqueTo.assign(static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = &px[static_cast<size_t>(y) * w];
            int s = 0, e = w;
            while (s < w && (row[s] >> 24) == 0) ++s;
            while (e > s && (row[e - 1] >> 24) == 0) --e;
            rowRuns[static_cast<size_t>(y)] = static_cast<int>(runs.size());
            int blendFrom = -1;  // start of the blended run being gathered
            auto closeBlend = [&](int at) {
                if (blendFrom >= 0 && at > blendFrom) runs.push_back({blendFrom, at, kBlend});
                blendFrom = -1;
            };
            for (int x = s; x < e;) {
                uint32_t a = row[x] >> 24;
                int r = x + 1;
                if (a == 255u) {
                    while (r < e && (row[r] >> 24) == 255u) ++r;
                    if (r - x >= kMinCopy) {
                        closeBlend(x);
                        bool one = std::all_of(row + x, row + r, [&](uint32_t c) { return c == row[x]; });
                        runs.push_back({x, r, one ? kFill : kCopy});
                    } else if (blendFrom < 0) {
                        blendFrom = x;
                    }
                } else if (a == 0u) {
                    while (r < e && (row[r] >> 24) == 0u) ++r;
                    if (r - x >= kMinGap) closeBlend(x);
                } else {
                    while (r < e && row[r] == row[x]) ++r;
                    if (r - x >= kMinCopy) {
                        closeBlend(x);
                        runs.push_back({x, r, kFillBlend});
                    } else {
                        // Up to the next pixel that is not partly transparent, or that
                        // starts a stretch of one colour.
                        while (r < e && (row[r] >> 24) != 255u && (row[r] >> 24) != 0u && row[r] != row[r - 1]) ++r;
                        if (blendFrom < 0) blendFrom = x;
                    }
                }
                x = r;
            }
            closeBlend(e);
            const size_t first = static_cast<size_t>(rowRuns[static_cast<size_t>(y)]);
            const bool one = runs.size() == first + 1 && runs[first].kind != kBlend && runs[first].kind != kFillBlend;
            opaqueFrom[static_cast<size_t>(y)] = one ? runs[first].start : 0;
            opaqueTo[static_cast<size_t>(y)] = one ? runs[first].end : 0;
        }
        rowRuns[static_cast<size_t>(h)] = static_cast<int>(runs.size());
    }
    size_t bytes() const {
        return px.size() * 4 + (rowRuns.size() + opaqueFrom.size() + opaqueTo.size()) * 4 + runs.size() * sizeof(Run);
    }
};

// Where pixels go: a surface, a band of it being composited, or a pixmap being resampled
// into. `px` holds the rows from `top` on.
struct Target {
    uint32_t* px = nullptr;
    int stride = 0;  // in pixels
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // clip, end exclusive
    int top = 0;

    uint32_t* Row(int y) const { return px + static_cast<size_t>(y - top) * static_cast<size_t>(stride); }
};

using Tint = SpanBlend::Tint;
inline uint32_t Over(uint32_t s, uint32_t d) { return SpanBlend::Over(s, d); }

inline uint32_t Lerp(uint32_t c0, uint32_t c1, uint32_t w) { return SpanBlend::Lerp(c0, c1, w); }

// Floor without a library call (baseline x86-64 has no rounding instruction).
inline int FastFloor(float v) {
    int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

Pixmap Premultiply(const Image& img) {
    Pixmap p;
    p.Resize(img.width(), img.height());
    const uint8_t* s = img.data();
    for (size_t i = 0, n = p.px.size(); i < n; ++i, s += 4) {
        uint32_t a = s[3];
        if (a == 0) continue;
        uint32_t r = (s[0] * a + 127u) / 255u, g = (s[1] * a + 127u) / 255u, b = (s[2] * a + 127u) / 255u;
        p.px[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    p.ComputeRuns();
    return p;
}

Pixmap HalfSize(const Pixmap& s) {
    Pixmap p;
    p.Resize(std::max(1, (s.w + 1) / 2), std::max(1, (s.h + 1) / 2));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int xa = std::min(2 * x, s.w - 1), xb = std::min(2 * x + 1, s.w - 1);
            int ya = std::min(2 * y, s.h - 1), yb = std::min(2 * y + 1, s.h - 1);
            uint32_t c0 = s.px[static_cast<size_t>(ya) * s.w + xa], c1 = s.px[static_cast<size_t>(ya) * s.w + xb];
            uint32_t c2 = s.px[static_cast<size_t>(yb) * s.w + xa], c3 = s.px[static_cast<size_t>(yb) * s.w + xb];
            p.px[static_cast<size_t>(y) * p.w + x] = Lerp(Lerp(c0, c1, 128), Lerp(c2, c3, 128), 128);
        }
    p.ComputeRuns();
    return p;
}

// Narrows [lo, hi) of steps i for which min <= a + b*i < max holds.
inline void Constrain(float a, float b, float min, float max, float& lo, float& hi) {
    if (std::fabs(b) < 1e-9f) {
        if (a < min || a >= max) hi = lo - 1.0f;
        return;
    }
    float t0 = (min - a) / b, t1 = (max - a) / b;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
}

// Where the pixel at `at` samples along one axis, for a draw whose texel region starts at
// `tl` (pixels) and spans `size` texels of `scale` pixels each (negative: mirrored): the
// texel offset into the region, u = (at + 0.5 - tl) / scale. Pixels at whole-pixel offsets
// from `tl` sample the same places wherever `tl` is, so a kept copy and a draw straight
// onto the screen give the same pixels.
struct AxisSample {
    int a = 0, b = 0;   // the two texels around the sample (clamped to the picture)
    uint32_t w = 0;     // 0..255 toward b
};
inline bool SampleAxis(int at, float tl, float inv, float start, float size, int last, AxisSample& out) {
    const float u = (static_cast<float>(at) + 0.5f - tl) * inv;
    if (!(u >= 0.0f && u < size)) return false;
    // Texel i spans [i, i + 1): the sample sits between the centres of a and a + 1.
    float f = start + u - 0.5f;
    f = std::clamp(f, -2.0f, static_cast<float>(last) + 2.0f);
    int i = FastFloor(f);
    out.w = static_cast<uint32_t>(static_cast<int>((f - static_cast<float>(i)) * 256.0f));
    out.a = std::clamp(i, 0, last);
    out.b = std::clamp(i + 1, 0, last);
    return true;
}

// DrawTransformed without rotation or shear (ex = (kx, 0), ey = (0, ky)), done
// separably: each pixel column's texels and weight are found once, each texel row is
// mixed along the row once for every pixel row that samples it, and then the two rows
// around a pixel row are mixed: the same pixels as mixing the four texels at once
// (SpanBlend::Bilinear), at a fraction of the cost, since a picture stretched over the
// screen (a backdrop, the ground while the camera zooms) is drawn this way every frame.
void DrawAxisAligned(Target& t, const Pixmap& src, float sx, float sy, float sw, float sh, Vector2 tl, float kx, float ky,
                     const Tint& tint) {
    if (std::fabs(kx) < 1e-9f || std::fabs(ky) < 1e-9f || src.w <= 0 || src.h <= 0) return;
    const float ix = 1.0f / kx, iy = 1.0f / ky;
    const float xe = tl.x + kx * sw, ye = tl.y + ky * sh;
    const int bx0 = std::max(t.cx0, FastFloor(std::min(tl.x, xe))), bx1 = std::min(t.cx1, FastFloor(std::max(tl.x, xe)) + 1);
    const int by0 = std::max(t.cy0, FastFloor(std::min(tl.y, ye))), by1 = std::min(t.cy1, FastFloor(std::max(tl.y, ye)) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;
    // Scratch kept between calls (one compositor draws at a time on a thread).
    thread_local std::vector<int> colA, colB;
    thread_local std::vector<uint32_t> colW, tmp0, tmp1, rows[2], sample;
    const size_t span = static_cast<size_t>(bx1 - bx0);
    if (colA.size() < span) {
        for (auto* v : {&colA, &colB}) v->resize(span);
        for (auto* v : {&colW, &tmp0, &tmp1, &rows[0], &rows[1], &sample}) v->resize(span);
    }
    // The pixel columns inside the region: u is monotonic in x, so they are one stretch.
    int first = -1, n = 0;
    for (int x = bx0; x < bx1; ++x) {
        AxisSample s;
        if (!SampleAxis(x, tl.x, ix, sx, sw, src.w - 1, s)) {
            if (first >= 0) break;
            continue;
        }
        if (first < 0) first = x;
        colA[static_cast<size_t>(n)] = s.a;
        colB[static_cast<size_t>(n)] = s.b;
        colW[static_cast<size_t>(n)] = s.w;
        ++n;
    }
    if (n == 0) return;
    int held[2] = {-1, -1};  // the texel row each of `rows` holds, mixed along the row
    auto rowMixed = [&](int r, int keep) -> const uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == r) return rows[k].data();
        const int k = held[0] == keep ? 1 : 0;
        const uint32_t* texels = &src.px[static_cast<size_t>(r) * static_cast<size_t>(src.w)];
        for (int i = 0; i < n; ++i) {
            tmp0[static_cast<size_t>(i)] = texels[colA[static_cast<size_t>(i)]];
            tmp1[static_cast<size_t>(i)] = texels[colB[static_cast<size_t>(i)]];
        }
        SpanBlend::Mix(rows[k].data(), tmp0.data(), tmp1.data(), colW.data(), n);
        held[k] = r;
        return rows[k].data();
    };
    for (int y = by0; y < by1; ++y) {
        AxisSample s;
        if (!SampleAxis(y, tl.y, iy, sy, sh, src.h - 1, s)) continue;
        const uint32_t* upper = rowMixed(s.a, s.b);
        const uint32_t* mixed = upper;
        if (s.w != 0) {  // a weight of 0 leaves the upper row exactly
            const uint32_t* lower = rowMixed(s.b, s.a);
            SpanBlend::Mix(sample.data(), upper, lower, s.w, n);
            mixed = sample.data();
        }
        uint32_t* row = t.Row(y) + first;
        if (tint.white) SpanBlend::Over(row, mixed, n);
        else SpanBlend::OverTinted(row, mixed, n, tint);
    }
}

// Resamples the `sw` x `sh` texel region at (sx, sy) of `src` onto the parallelogram
// tl + u*ex + v*ey (u in [0, sw), v in [0, sh)).
void DrawTransformed(Target& t, const Pixmap& src, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex,
                     Vector2 ey, const Tint& tint) {
    if (ex.y == 0.0f && ey.x == 0.0f) {
        DrawAxisAligned(t, src, sx, sy, sw, sh, tl, ex.x, ey.y, tint);
        return;
    }
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-9f) return;
    float inv = 1.0f / det;
    Vector2 c1 = tl + ex * sw, c2 = tl + ey * sh, c3 = c1 + ey * sh;
    int bx0 = std::max(t.cx0, static_cast<int>(std::floor(std::min({tl.x, c1.x, c2.x, c3.x}))));
    int bx1 = std::min(t.cx1, static_cast<int>(std::ceil(std::max({tl.x, c1.x, c2.x, c3.x}))));
    int by0 = std::max(t.cy0, static_cast<int>(std::floor(std::min({tl.y, c1.y, c2.y, c3.y}))));
    int by1 = std::min(t.cy1, static_cast<int>(std::ceil(std::max({tl.y, c1.y, c2.y, c3.y}))));
    if (bx0 >= bx1 || by0 >= by1) return;
    const float dudx = ey.y * inv, dvdx = -ex.y * inv;
    for (int y = by0; y < by1; ++y) {
        float dx = static_cast<float>(bx0) + 0.5f - tl.x, dy = static_cast<float>(y) + 0.5f - tl.y;
        float u = (ey.y * dx - ey.x * dy) * inv;
        float v = (-ex.y * dx + ex.x * dy) * inv;
        float lo = 0.0f, hi = static_cast<float>(bx1 - bx0);
        Constrain(u, dudx, 0.0f, sw, lo, hi);
        Constrain(v, dvdx, 0.0f, sh, lo, hi);
        if (hi <= lo) continue;
        int i0 = std::max(0, static_cast<int>(std::floor(lo))), i1 = std::min(bx1 - bx0, static_cast<int>(std::ceil(hi)));
        // The span is rounded outwards: drop the pixels at its ends that map outside the
        // region. u and v are monotonic along the row, so what is left maps inside.
        auto inside = [&](int i) {
            float uu = u + dudx * static_cast<float>(i), vv = v + dvdx * static_cast<float>(i);
            return uu >= 0.0f && uu < sw && vv >= 0.0f && vv < sh;
        };
        while (i0 < i1 && !inside(i0)) ++i0;
        while (i1 > i0 && !inside(i1 - 1)) --i1;
        uint32_t* row = t.Row(y) + bx0;
        // A stretch of the row at a time: where each pixel samples (texel i spans
        // [i, i + 1), clamped to the edges), the four texels around it, their bilinear
        // mix, then one blend loop; all but the texel fetches vectorise.
        constexpr int kChunk = 64;
        uint32_t c00[kChunk], c10[kChunk], c01[kChunk], c11[kChunk], wx[kChunk], wy[kChunk], sample[kChunk];
        int xa[kChunk], xb[kChunk], ya[kChunk], yb[kChunk];  // the texels around each sample (row offsets for y)
        const float maxX = static_cast<float>(src.w) + 1.0f, maxY = static_cast<float>(src.h) + 1.0f;
        const int lastX = src.w - 1, lastY = src.h - 1;
        for (int i = i0; i < i1; i += kChunk) {
            const int n = std::min(kChunk, i1 - i);
            for (int k = 0; k < n; ++k) {
                float fi = static_cast<float>(i + k);
                float fx = sx + (u + dudx * fi) - 0.5f, fy = sy + (v + dvdx * fi) - 0.5f;
                // std::clamp, spelled so it vectorises.
                fx = fx < -2.0f ? -2.0f : fx;
                fx = maxX < fx ? maxX : fx;
                fy = fy < -2.0f ? -2.0f : fy;
                fy = maxY < fy ? maxY : fy;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                ix -= fx < static_cast<float>(ix) ? 1 : 0;  // floor
                iy -= fy < static_cast<float>(iy) ? 1 : 0;
                // In [0, 256): through int, which converts without a detour.
                wx[k] = static_cast<uint32_t>(static_cast<int>((fx - static_cast<float>(ix)) * 256.0f));
                wy[k] = static_cast<uint32_t>(static_cast<int>((fy - static_cast<float>(iy)) * 256.0f));
                int x1 = ix + 1, y1 = iy + 1;
                ix = ix < 0 ? 0 : (ix > lastX ? lastX : ix);
                x1 = x1 < 0 ? 0 : (x1 > lastX ? lastX : x1);
                iy = iy < 0 ? 0 : (iy > lastY ? lastY : iy);
                y1 = y1 < 0 ? 0 : (y1 > lastY ? lastY : y1);
                xa[k] = ix;
                xb[k] = x1;
                ya[k] = iy * src.w;
                yb[k] = y1 * src.w;
            }
            const uint32_t* texels = src.px.data();
            for (int k = 0; k < n; ++k) {
                c00[k] = texels[ya[k] + xa[k]], c10[k] = texels[ya[k] + xb[k]];
                c01[k] = texels[yb[k] + xa[k]], c11[k] = texels[yb[k] + xb[k]];
            }
            SpanBlend::Bilinear(sample, c00, c10, c01, c11, wx, wy, n);
            if (tint.white) SpanBlend::Over(row + i, sample, n);
            else SpanBlend::OverTinted(row + i, sample, n, tint);
        }
    }
}

// Copies a texel rectangle 1:1 (optionally mirrored) with blending, run by run of each
// row: opaque runs are copied, transparent gaps skipped, the rest blended; with a tint
// every run is blended.
void Blit(Target& t, const Pixmap& p, int sx, int sy, int sw, int sh, int dx, int dy, bool flipX, bool flipY,
          const Tint& tint) {
    int x0 = std::max(dx, t.cx0), x1 = std::min(dx + sw, t.cx1);
    int y0 = std::max(dy, t.cy0), y1 = std::min(dy + sh, t.cy1);
    if (x0 >= x1 || y0 >= y1) return;
    // The texel columns that land inside the clip; texel c goes to dx + (c - sx), or
    // mirrored to base - c.
    const int lo = flipX ? sx + sw - (x1 - dx) : sx + (x0 - dx);
    const int hi = flipX ? sx + sw - (x0 - dx) : sx + (x1 - dx);
    const int base = dx + sx + sw - 1;
    const Pixmap::Run* runs = p.runs.data();
    for (int y = y0; y < y1; ++y) {
        const int row = flipY ? sy + (sh - 1 - (y - dy)) : sy + (y - dy);
        const uint32_t* src = &p.px[static_cast<size_t>(row) * p.w];
        uint32_t* dst = t.Row(y);
        for (int r = p.rowRuns[static_cast<size_t>(row)], rEnd = p.rowRuns[static_cast<size_t>(row) + 1]; r < rEnd; ++r) {
            const Pixmap::Run& run = runs[r];
            if (run.start >= hi) break;
            const int a = std::max(run.start, lo), b = std::min(run.end, hi);
            if (a >= b) continue;
            const int n = b - a;
            if (!flipX) {
                uint32_t* d = dst + (dx - sx) + a;
                if (!tint.white) SpanBlend::OverTinted(d, src + a, n, tint);
                else if (run.kind == Pixmap::kCopy) std::memcpy(d, src + a, static_cast<size_t>(n) * 4);
                else if (run.kind == Pixmap::kFill) std::fill(d, d + n, src[a]);
                else if (run.kind == Pixmap::kFillBlend) SpanBlend::OverColor(d, src[a], n);
                else SpanBlend::Over(d, src + a, n);
            } else {
                uint32_t* d = dst + base - (b - 1);  // where texel b - 1 lands
                if (!tint.white) SpanBlend::OverTintedReversed(d, src + b - 1, n, tint);
                else if (run.kind == Pixmap::kCopy) std::reverse_copy(src + a, src + b, d);
                else if (run.kind == Pixmap::kFill) std::fill(d, d + n, src[a]);
                else if (run.kind == Pixmap::kFillBlend) SpanBlend::OverColor(d, src[a], n);
                else SpanBlend::OverReversed(d, src + b - 1, n);
            }
        }
    }
}

// Fills a triangle with its texture (nearest texel, clamped) and its vertex colours
// interpolated, on the pixels whose centres are inside it.
void FillTriangle(Target& target, const Pixmap* tex, const RenderVertex& a, RenderVertex b, RenderVertex c) {
    auto edge = [](Vector2 p, Vector2 q, Vector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    float area = edge(a.position, b.position, c.position);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const Vector2 pa = a.position, pb = b.position, pc = c.position;
    int bx0 = std::max(target.cx0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    int bx1 = std::min(target.cx1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    int by0 = std::max(target.cy0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    int by1 = std::min(target.cy1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    if (bx0 >= bx1 || by0 >= by1) return;
    const float inv = 1.0f / area;
    // Barycentric weight of each vertex as a linear function of the pixel centre.
    struct Lin { float a, bx, by; };
    auto weight = [&](Vector2 p, Vector2 q) {
        // edge(p, q, r) = (q.x-p.x)(r.y-p.y) - (q.y-p.y)(r.x-p.x)
        return Lin{((q.y - p.y) * p.x - (q.x - p.x) * p.y) * inv, -(q.y - p.y) * inv, (q.x - p.x) * inv};
    };
    Lin wa = weight(pb, pc), wb = weight(pc, pa), wc = weight(pa, pb);
    auto mulC = [](Color col) { return Color{col.r * col.a, col.g * col.a, col.b * col.a, col.a}; };
    Color ca = mulC(a.color), cb = mulC(b.color), cc = mulC(c.color);
    const bool flat = ca == cb && cb == cc;
    Tint flatTint = Tint::From(a.color);
    const float tw = tex ? static_cast<float>(tex->w) : 0.0f, th = tex ? static_cast<float>(tex->h) : 0.0f;
    const uint32_t flatColor = flatTint.white ? 0xFFFFFFFFu : flatTint.Apply(0xFFFFFFFFu);
    for (int y = by0; y < by1; ++y) {
        float py = static_cast<float>(y) + 0.5f, px = static_cast<float>(bx0) + 0.5f;
        float la = wa.a + wa.bx * px + wa.by * py, lb = wb.a + wb.bx * px + wb.by * py, lc = wc.a + wc.bx * px + wc.by * py;
        float lo = 0.0f, hi = static_cast<float>(bx1 - bx0);
        Constrain(la, wa.bx, 0.0f, 2.0f, lo, hi);
        Constrain(lb, wb.bx, 0.0f, 2.0f, lo, hi);
        Constrain(lc, wc.bx, 0.0f, 2.0f, lo, hi);
        if (hi <= lo) continue;
        int i0 = std::max(0, static_cast<int>(std::floor(lo))), i1 = std::min(bx1 - bx0, static_cast<int>(std::ceil(hi)));
        // The span is rounded outwards: drop the pixels at its ends whose centres are
        // outside. Each weight is monotonic along the row, so what is left is inside.
        auto inside = [&](int i) {
            float fi = static_cast<float>(i);
            return la + wa.bx * fi >= 0.0f && lb + wb.bx * fi >= 0.0f && lc + wc.bx * fi >= 0.0f;
        };
        while (i0 < i1 && !inside(i0)) ++i0;
        while (i1 > i0 && !inside(i1 - 1)) --i1;
        if (i0 >= i1) continue;
        uint32_t* row = target.Row(y) + bx0;
        if (flat && !tex) {
            SpanBlend::OverColor(row + i0, flatColor, i1 - i0);
            continue;
        }
        if (flat) {
            // Nearest texel: lines and trails are thin, and bilinear filtering doubles the
            // cost of every pixel they cover. A stretch of the row at a time: where each
            // pixel samples (vectorised), the texels, then one blend loop.
            const uint32_t* texels = tex->px.data();
            const int texW = tex->w;
            const float maxX = static_cast<float>(tex->w - 1), maxY = static_cast<float>(tex->h - 1);
            const float au = a.uv.x, bu = b.uv.x, cu = c.uv.x, av = a.uv.y, bv = b.uv.y, cv = c.uv.y;
            constexpr int kChunk = 64;
            int tx[kChunk], ty[kChunk];
            uint32_t texel[kChunk];
            for (int i = i0; i < i1; i += kChunk) {
                const int n = std::min(kChunk, i1 - i);
                for (int k = 0; k < n; ++k) {
                    float fi = static_cast<float>(i + k);
                    float w0 = la + wa.bx * fi, w1 = lb + wb.bx * fi, w2 = lc + wc.bx * fi;
                    float fx = (w0 * au + w1 * bu + w2 * cu) * tw, fy = (w0 * av + w1 * bv + w2 * cv) * th;
                    // Clamped to the texels before truncating, which is then the floor
                    // (and a NaN becomes texel 0).
                    fx = fx > 0.0f ? fx : 0.0f;
                    fy = fy > 0.0f ? fy : 0.0f;
                    tx[k] = static_cast<int>(fx < maxX ? fx : maxX);
                    ty[k] = static_cast<int>(fy < maxY ? fy : maxY);
                }
                for (int k = 0; k < n; ++k) texel[k] = texels[static_cast<size_t>(ty[k]) * texW + tx[k]];
                if (flatTint.white) SpanBlend::Over(row + i, texel, n);
                else SpanBlend::OverTinted(row + i, texel, n, flatTint);
            }
            continue;
        }
        for (int i = i0; i < i1; ++i) {
            float fi = static_cast<float>(i);
            float w0 = la + wa.bx * fi, w1 = lb + wb.bx * fi, w2 = lc + wc.bx * fi;
            uint32_t texel = 0xFFFFFFFFu;
            if (tex) {
                float u = w0 * a.uv.x + w1 * b.uv.x + w2 * c.uv.x;
                float v = w0 * a.uv.y + w1 * b.uv.y + w2 * c.uv.y;
                int tx = std::clamp(FastFloor(u * tw), 0, tex->w - 1), ty = std::clamp(FastFloor(v * th), 0, tex->h - 1);
                texel = tex->px[static_cast<size_t>(ty) * tex->w + tx];
            }
            Color k{w0 * ca.r + w1 * cb.r + w2 * cc.r, w0 * ca.g + w1 * cb.g + w2 * cc.g, w0 * ca.b + w1 * cb.b + w2 * cc.b,
                    w0 * ca.a + w1 * cb.a + w2 * cc.a};
            uint32_t ka = static_cast<uint32_t>(std::clamp(k.a, 0.0f, 1.0f) * 256.0f);
            uint32_t A = ((texel >> 24) * ka) >> 8;
            uint32_t R = std::min(A, (((texel >> 16) & 255u) * static_cast<uint32_t>(std::clamp(k.r, 0.0f, 1.0f) * 256.0f)) >> 8);
            uint32_t G = std::min(A, (((texel >> 8) & 255u) * static_cast<uint32_t>(std::clamp(k.g, 0.0f, 1.0f) * 256.0f)) >> 8);
            uint32_t B = std::min(A, ((texel & 255u) * static_cast<uint32_t>(std::clamp(k.b, 0.0f, 1.0f) * 256.0f)) >> 8);
            row[i] = Over((A << 24) | (R << 16) | (G << 8) | B, row[i]);
        }
    }
}

inline float Quantize(float v, float steps) { return std::round(v * steps); }

// The draw cache keeps resampled and tinted copies of images, keyed by what decides their
// pixels. Keys quantise what they hold, so draws that differ by less than a step share a copy:
constexpr float kTexelSteps = 8.0f;     // source rectangles and sizes, in eighths of a texel
constexpr float kAxisSteps = 4096.0f;   // the linear part (screen pixels per texel) of a rotated draw
// No copy larger than this (pixels; 64 MB) is kept: such absurd scales are drawn straight
// from the image every time.
constexpr int64_t kMaxKeptPixels = 4096 * 4096;
// A part of an image is kept on its own, at its size on screen, when the whole image at
// that scale would hold more than this many times its pixels, plus some slack so small
// pictures are always kept whole (the centre of a sliced panel stretched over a screen).
constexpr int64_t kPartOnlyRatio = 4;
constexpr int64_t kPartOnlySlack = 65536;
// A held tint is baked into a copy only for pictures of at least this many pixels; on a
// smaller one (a particle) tinting while drawing costs less than the copy's bookkeeping.
constexpr int kMinTintedCopyPixels = 2048;
// Halvings of an image kept for sampling shrunk draws (a 4096-pixel image reaches one pixel).
constexpr int kMaxHalvings = 12;

// The axis-aligned copies, told apart by q[2] of their key. A rotated copy holds its
// quantised source width there, which is never negative, so these never clash with one.
enum BakeKind : int32_t {
    kWholeScaled = -1,  // the whole image at one scale: {W, H, kind}
    kTintedCopy = -2,   // a held tint applied to a scaled image: {W, H, kind, packed tint, r, a}
    kPartScaled = -3,   // only the part drawn, at its size on screen: {w, h, kind, src rect}
};

// 64-bit FNV-1a's offset basis and prime, and 2^64 over the golden ratio: the draw cache's
// and band digests' hashing constants.
constexpr uint64_t kHashBasis = 0xCBF29CE484222325ull;
constexpr uint64_t kHashPrime = 0x100000001B3ull;
constexpr uint64_t kHashGolden = 0x9E3779B97F4A7C15ull;
// Where a band's digest starts (kHashBasis with its halves swapped); the band's count of
// draws is folded in first, then each draw's digest.
constexpr uint64_t kBandDigestSeed = 0x84222325CBF29CE4ull;

struct BakeKey {
    uint64_t image;
    uint64_t version;
    int32_t q[8];  // src rect and the linear part, quantised; or a BakeKind's fields
    bool operator==(const BakeKey& o) const {
        return image == o.image && version == o.version && std::memcmp(q, o.q, sizeof q) == 0;
    }
};

struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const {
        uint64_t h = k.image * kHashGolden ^ k.version;
        for (int32_t v : k.q) h = (h ^ static_cast<uint32_t>(v)) * kHashPrime;
        return static_cast<size_t>(h);
    }
};

}  // namespace

struct SoftwareRenderBackend::Impl {
    struct Converted {
        std::weak_ptr<const Image> owner;
        uint64_t version = 0;
        std::deque<Pixmap> levels;  // [0] full size, then halves made on demand (never moved: draws point at them)
        uint64_t lastDrawn = 0;     // the frame a draw last pointed at the levels
        uint64_t lastUsed = 0;      // the frame a draw or a kept copy last read them
    };
    // A converted image of this many pixels or more, not used in the last frame, that is
    // converted only to make a kept copy is let go as soon as the copy is made: the first
    // frame of a scene (which makes every copy at once) never holds each big picture a
    // second and third time. One used frame after frame (resampled while a camera zooms)
    // stays.
    static constexpr int64_t kBigImagePixels = 512 * 512;
    // Converted images under this many pixels stay this many frames after their last use.
    static constexpr int64_t kSmallImagePixels = 256 * 256;
    static constexpr uint64_t kSmallImageIdleFrames = 120;
    struct Baked {
        Pixmap pixmap;
        int ox = 0, oy = 0;  // its top-left relative to the draw's anchor pixel
        uint64_t lastFrame = 0;
    };

    // A draw onto the surface, kept until the frame is composited. The pixmaps it points
    // at live in `images` and `baked`, which drop nothing before the draws are done.
    struct Command {
        enum Kind : uint8_t { kClear, kBlit, kTransformed, kTriangle } kind;
        bool flipX = false, flipY = false;
        int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // the clip when it was drawn
        int y0 = 0, y1 = 0;                      // the rows it can touch
        const Pixmap* pixmap = nullptr;          // null: an untextured triangle
        Tint tint;
        uint32_t color = 0;                      // kClear
        int sx = 0, sy = 0, sw = 0, sh = 0, dx = 0, dy = 0;  // kBlit
        float fsx = 0, fsy = 0, fsw = 0, fsh = 0;            // kTransformed: the texel region
        Vector2 tl, ex, ey;                                  // kTransformed: where it lands
        size_t vertex = 0;                                   // kTriangle: first of its three in `vertices`
        // Rows it turns opaque across the whole surface, so what was drawn there before
        // it cannot show (a clear; the ground block under the horizon).
        int coverTop = 0, coverBottom = 0;
    };
    // However much of a copy is off screen, one that held still this many frames is made.
    static constexpr int64_t kMaxFramesBeforeKeeping = 16;
    // Rows of the surface composited at a time: a band of a 1080-pixel-wide frame stays
    // in the core's cache while every draw that touches it is applied, instead of each
    // draw fetching its rows of an 8 MB frame from memory.
    static constexpr int kBandRows = 64;

    SDL_Surface* surface = nullptr;
    Target target;
    uint64_t frame = 1;
    int resamplesThisFrame = 0;
    std::unordered_map<uint64_t, Converted> images;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> baked;
    // Draws not made from a kept copy, by key: for how many frames in a row each was made.
    std::unordered_map<BakeKey, int, BakeKeyHash> seenLastFrame, seenThisFrame;
    std::vector<Command> commands;
    std::vector<RenderVertex> vertices;
    std::vector<std::vector<uint32_t>> bands;  // per band, the commands that touch it
    // Per band, a digest of the draws last composited into it at the end of a frame; while
    // `bandsKnown`, the surface holds exactly those pixels, so a band whose draws are the
    // same again is left as it is (a still screen, or the still rows of a moving one).
    std::vector<uint64_t> bandDigest;
    bool bandsKnown = false;
    int bandsSkipped = 0;  // in the last end-of-frame composite
    Rows changed;          // rows composited since BeginFrame
    std::vector<uint64_t> commandDigests;

    void Bind(SDL_Surface* s) {
        surface = s;
        target.px = static_cast<uint32_t*>(s->pixels);
        target.stride = s->pitch / 4;
        ResetClip();
        bandsKnown = false;
    }
    void ResetClip() { target.cx0 = 0, target.cy0 = 0, target.cx1 = surface->w, target.cy1 = surface->h; }

    Converted& ConvertedFor(const ImagePtr& image) {
        Converted& c = images[image->id()];
        if (c.levels.empty() || c.version != image->version()) {
            if (!c.levels.empty()) Flush();  // draws of the old version still point at it
            c.levels.clear();
            c.levels.push_back(Premultiply(*image));
            c.version = image->version();
            c.owner = image;
        }
        return c;
    }

    const Pixmap& Level(Converted& c, int level) {
        while (static_cast<int>(c.levels.size()) <= level) c.levels.push_back(HalfSize(c.levels.back()));
        return c.levels[static_cast<size_t>(level)];
    }

    Command& Record(Command::Kind kind, int y0, int y1) {
        Command& c = commands.emplace_back();
        c.kind = kind;
        c.cx0 = target.cx0, c.cy0 = target.cy0, c.cx1 = target.cx1, c.cy1 = target.cy1;
        c.y0 = y0;
        c.y1 = y1;
        return c;
    }

    static void Mix(uint64_t& h, uint64_t v) { h = (h ^ v) * kHashPrime + kHashGolden; }
    static uint64_t Bits(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
    // Everything that decides what a draw puts into a band.
    uint64_t Digest(const Command& c) const {
        uint64_t h = kHashBasis;
        Mix(h, static_cast<uint64_t>(c.kind) | (uint64_t(c.flipX) << 8) | (uint64_t(c.flipY) << 9));
        Mix(h, (uint64_t(uint32_t(c.cx0)) << 32) | uint32_t(c.cy0));
        Mix(h, (uint64_t(uint32_t(c.cx1)) << 32) | uint32_t(c.cy1));
        Mix(h, (uint64_t(uint32_t(c.y0)) << 32) | uint32_t(c.y1));
        Mix(h, c.pixmap ? c.pixmap->serial : 0);
        Mix(h, (uint64_t(c.tint.r) << 48) ^ (uint64_t(c.tint.g) << 32) ^ (uint64_t(c.tint.b) << 16) ^ c.tint.a ^ (uint64_t(c.tint.white) << 63));
        switch (c.kind) {
            case Command::kClear: Mix(h, c.color); break;
            case Command::kBlit:
                Mix(h, (uint64_t(uint32_t(c.sx)) << 32) | uint32_t(c.sy));
                Mix(h, (uint64_t(uint32_t(c.sw)) << 32) | uint32_t(c.sh));
                Mix(h, (uint64_t(uint32_t(c.dx)) << 32) | uint32_t(c.dy));
                break;
            case Command::kTransformed:
                for (float f : {c.fsx, c.fsy, c.fsw, c.fsh, c.tl.x, c.tl.y, c.ex.x, c.ex.y, c.ey.x, c.ey.y}) Mix(h, Bits(f));
                break;
            case Command::kTriangle:
                for (size_t k = 0; k < 3; ++k) {
                    const RenderVertex& v = vertices[c.vertex + k];
                    for (float f : {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a})
                        Mix(h, Bits(f));
                }
                break;
        }
        return h;
    }

    // Composites every recorded draw, band by band, in the order they were made. At the
    // end of a frame (`endOfFrame`), a band whose draws are those it got at the end of
    // the last frame keeps its pixels; any other composite leaves the surface in a state
    // no digest describes, so the next frame's end composites every band.
    void Flush(bool endOfFrame = false) {
        if (commands.empty()) return;
        const int h = surface->h;
        const size_t bandCount = static_cast<size_t>((h + kBandRows - 1) / kBandRows);
        if (bands.size() < bandCount) bands.resize(bandCount);
        for (size_t b = 0; b < bandCount; ++b) bands[b].clear();
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command& c = commands[i];
            for (int b = c.y0 / kBandRows, last = (c.y1 - 1) / kBandRows; b <= last; ++b)
                bands[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(i));
        }
        if (bandDigest.size() != bandCount) {
            bandDigest.assign(bandCount, 0);
            bandsKnown = false;
        }
        std::vector<uint64_t>& digests = commandDigests;
        digests.resize(commands.size());
        if (endOfFrame)
            for (size_t i = 0; i < commands.size(); ++i) digests[i] = Digest(commands[i]);
        bandsSkipped = 0;
        for (size_t b = 0; b < bandCount; ++b) {
            const int bandTop = static_cast<int>(b) * kBandRows, bandBottom = std::min(h, bandTop + kBandRows);
            if (endOfFrame) {
                uint64_t d = kBandDigestSeed ^ bands[b].size();
                for (uint32_t i : bands[b]) Mix(d, digests[i]);
                const bool same = bandsKnown && bandDigest[b] == d;
                bandDigest[b] = d;
                if (same) {
                    ++bandsSkipped;
                    continue;
                }
            }
            if (changed.empty()) changed = {bandTop, bandBottom};
            changed.top = std::min(changed.top, bandTop);
            changed.bottom = std::max(changed.bottom, bandBottom);
            Target t = target;
            // Only from the last draw that covers the whole band on.
            size_t from = 0;
            for (size_t k = bands[b].size(); k-- > 0;) {
                const Command& c = commands[bands[b][k]];
                if (c.coverTop <= bandTop && c.coverBottom >= bandBottom) {
                    from = k;
                    break;
                }
            }
            for (size_t k = from; k < bands[b].size(); ++k) {
                const uint32_t i = bands[b][k];
                const Command& c = commands[i];
                t.cx0 = c.cx0, t.cx1 = c.cx1;
                t.cy0 = std::max(c.cy0, bandTop), t.cy1 = std::min(c.cy1, bandBottom);
                switch (c.kind) {
                    case Command::kClear:
                        for (int y = bandTop; y < bandBottom; ++y) std::fill_n(t.Row(y), surface->w, c.color);
                        break;
                    case Command::kBlit:
                        if (t.cy0 < t.cy1) Blit(t, *c.pixmap, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.flipX, c.flipY, c.tint);
                        break;
                    case Command::kTransformed:
                        if (t.cy0 < t.cy1) DrawTransformed(t, *c.pixmap, c.fsx, c.fsy, c.fsw, c.fsh, c.tl, c.ex, c.ey, c.tint);
                        break;
                    case Command::kTriangle:
                        if (t.cy0 < t.cy1) FillTriangle(t, c.pixmap, vertices[c.vertex], vertices[c.vertex + 1], vertices[c.vertex + 2]);
                        break;
                }
            }
        }
        bandsKnown = endOfFrame;
        commands.clear();
        vertices.clear();
    }

    void ClearOnto(uint32_t color) {
        if (surface->w <= 0 || surface->h <= 0) return;
        Command& c = Record(Command::kClear, 0, surface->h);
        c.color = color;
        c.coverTop = 0, c.coverBottom = surface->h;
    }

    void BlitOnto(const Pixmap& p, int sx, int sy, int sw, int sh, int dx, int dy, bool flipX, bool flipY, const Tint& tint) {
        int y0 = std::max(dy, target.cy0), y1 = std::min(dy + sh, target.cy1);
        if (y0 >= y1 || std::max(dx, target.cx0) >= std::min(dx + sw, target.cx1)) return;
        Command& c = Record(Command::kBlit, y0, y1);
        c.pixmap = &p;
        c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh, c.dx = dx, c.dy = dy;
        c.flipX = flipX;
        c.flipY = flipY;
        c.tint = tint;
        // The longest stretch of rows this draw makes opaque from edge to edge.
        const int x0 = std::max(dx, target.cx0), x1 = std::min(dx + sw, target.cx1);
        if (tint.a != 256 || x0 != 0 || x1 != surface->w) return;
        const int lo = flipX ? sx + sw - (x1 - dx) : sx + (x0 - dx), hi = flipX ? sx + sw - (x0 - dx) : sx + (x1 - dx);
        int runTop = y0;
        for (int y = y0; y <= y1; ++y) {
            bool covered = false;
            if (y < y1) {
                const size_t row = static_cast<size_t>(flipY ? sy + (sh - 1 - (y - dy)) : sy + (y - dy));
                covered = p.opaqueFrom[row] <= lo && p.opaqueTo[row] >= hi;
            }
            if (covered) continue;
            if (y - runTop > c.coverBottom - c.coverTop) c.coverTop = runTop, c.coverBottom = y;
            runTop = y + 1;
        }
    }

    void TransformedOnto(const Pixmap& p, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex, Vector2 ey, const Tint& tint) {
        Vector2 c1 = tl + ex * sw, c2 = tl + ey * sh, c3 = c1 + ey * sh;
        int y0 = std::max(target.cy0, static_cast<int>(std::floor(std::min({tl.y, c1.y, c2.y, c3.y}))));
        int y1 = std::min(target.cy1, static_cast<int>(std::ceil(std::max({tl.y, c1.y, c2.y, c3.y}))));
        if (y0 >= y1) return;
        Command& c = Record(Command::kTransformed, y0, y1);
        c.pixmap = &p;
        c.fsx = sx, c.fsy = sy, c.fsw = sw, c.fsh = sh;
        c.tl = tl, c.ex = ex, c.ey = ey;
        c.tint = tint;
    }

    void TriangleOnto(const Pixmap* tex, const RenderVertex& a, const RenderVertex& b, const RenderVertex& v) {
        int y0 = std::max(target.cy0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, v.position.y}))));
        int y1 = std::min(target.cy1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, v.position.y}))));
        if (y0 >= y1) return;
        Command& c = Record(Command::kTriangle, y0, y1);
        c.pixmap = tex;
        c.vertex = vertices.size();
        vertices.insert(vertices.end(), {a, b, v});
    }

    void Draw(const ImagePtr& image, RectF src, Vector2 tl, Vector2 tr, Vector2 bl, Color color) {
        Tint tint = Tint::From(color);
        if (tint.a == 0 || !image || image->empty()) return;
        // Converted only when a draw needs it: a picture drawn from a kept copy does not.
        Converted* converted = nullptr;
        bool wasIdle = false;
        auto conv = [&]() -> Converted& {
            if (!converted) {
                converted = &ConvertedFor(image);
                wasIdle = converted->lastUsed + 1 < frame;
                converted->lastUsed = frame;
            }
            return *converted;
        };
        auto drawnFrom = [&]() -> Converted& {
            Converted& c = conv();
            c.lastDrawn = frame;
            return c;
        };
        const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
        if (src.width() <= 0 || src.height() <= 0) src = {0, 0, iw, ih};
        src = {std::max(0.0f, src.xMin), std::max(0.0f, src.yMin), std::min(iw, src.xMax), std::min(ih, src.yMax)};
        float sw = src.width(), sh = src.height();
        if (sw <= 0 || sh <= 0) return;
        Vector2 ex = (tr - tl) / sw, ey = (bl - tl) / sh;
        const bool axis = std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f;

        if (axis) {
            // Unrotated: the whole image is resampled once at this scale (or used as it
            // is at scale 1) and the part asked for is copied out of it, so pieces of one
            // image (sliced, tiled, scrolled) and every frame after the first share it.
            int W = std::max(1, static_cast<int>(std::lround(iw * std::fabs(ex.x))));
            int H = std::max(1, static_cast<int>(std::lround(ih * std::fabs(ey.y))));
            const Pixmap* scaled = nullptr;
            // The part asked for, at its size on screen, pixels.
            const int pw = std::max(1, static_cast<int>(std::lround(sw * std::fabs(ex.x))));
            const int ph = std::max(1, static_cast<int>(std::lround(sh * std::fabs(ey.y))));
            const int64_t whole = static_cast<int64_t>(W) * H, part = static_cast<int64_t>(pw) * ph;
            // A small part blown up (the centre of a sliced panel stretched over a screen)
            // would make the whole image huge at that scale: only the part is kept.
            const bool partOnly = whole > kMaxKeptPixels || whole > kPartOnlyRatio * part + kPartOnlySlack;
            if (partOnly && part <= kMaxKeptPixels) {
                BakeKey key{image->id(), image->version(),
                            {pw, ph, kPartScaled, static_cast<int32_t>(Quantize(src.xMin, kTexelSteps)),
                             static_cast<int32_t>(Quantize(src.yMin, kTexelSteps)),
                             static_cast<int32_t>(Quantize(sw, kTexelSteps)),
                             static_cast<int32_t>(Quantize(sh, kTexelSteps)), 0}};
                auto it = baked.find(key);
                const int x0 = static_cast<int>(std::lround(std::min(tl.x, tr.x)));
                const int y0 = static_cast<int>(std::lround(std::min(tl.y, bl.y)));
                if (it == baked.end() && !WorthKeeping(key, part, VisiblePixels(x0, y0, pw, ph))) {
                    // A size that does not hold (the first frame, or a zoom) is drawn
                    // straight from the image, only where it is on screen.
                    AxisOnto(drawnFrom(), src.xMin, src.yMin, sw, sh, pw / sw, ph / sh, 0, 0, pw, ph, x0, y0, ex.x < 0, ey.y < 0, tint);
                    return;
                }
                if (it == baked.end()) {
                    Baked b;
                    b.pixmap.Resize(pw, ph);
                    Resample(conv(), b.pixmap, src.xMin, src.yMin, sw, sh, Vector2{0, 0}, Vector2{pw / sw, 0}, Vector2{0, ph / sh});
                    ReleaseIfIdle(conv(), wasIdle);
                    it = baked.emplace(key, std::move(b)).first;
                }
                it->second.lastFrame = frame;
                BlitOnto(it->second.pixmap, 0, 0, pw, ph, x0, y0, ex.x < 0, ey.y < 0, tint);
                return;
            }
            if (W == image->width() && H == image->height()) {
                scaled = &drawnFrom().levels[0];
            } else if (whole <= kMaxKeptPixels) {
                BakeKey key{image->id(), image->version(), {W, H, kWholeScaled, 0, 0, 0, 0, 0}};
                auto it = baked.find(key);
                const float kx = W / iw, ky = H / ih;
                const int x0 = static_cast<int>(std::lround(std::min(tl.x, tr.x))), x1 = static_cast<int>(std::lround(std::max(tl.x, tr.x)));
                const int y0 = static_cast<int>(std::lround(std::min(tl.y, bl.y))), y1 = static_cast<int>(std::lround(std::max(tl.y, bl.y)));
                const int sx = std::clamp(static_cast<int>(std::lround(src.xMin * kx)), 0, W);
                const int sy = std::clamp(static_cast<int>(std::lround(src.yMin * ky)), 0, H);
                const int w = std::min(x1 - x0, W - sx), h = std::min(y1 - y0, H - sy);
                if (it == baked.end() && !WorthKeeping(key, whole, VisiblePixels(x0, y0, w, h))) {
                    // As above: until the copy would pay for itself, what is on screen is
                    // drawn straight from the image.
                    if (w > 0 && h > 0) AxisOnto(drawnFrom(), 0, 0, iw, ih, kx, ky, sx, sy, w, h, x0, y0, ex.x < 0, ey.y < 0, tint);
                    return;
                }
                if (it == baked.end()) {
                    Baked b;
                    b.pixmap.Resize(W, H);
                    Resample(conv(), b.pixmap, 0, 0, iw, ih, Vector2{0, 0}, Vector2{W / iw, 0}, Vector2{0, H / ih});
                    ReleaseIfIdle(conv(), wasIdle);
                    it = baked.emplace(key, std::move(b)).first;
                }
                it->second.lastFrame = frame;
                scaled = &it->second.pixmap;
            }
            if (scaled && !tint.white && W * H >= kMinTintedCopyPixels) {
                // A tint that holds still is applied once into a kept copy; one that
                // changes every frame (a fade) is applied pixel by pixel, and so is any
                // tint on a small picture (a particle), where that costs less than the
                // bookkeeping.
                uint32_t packed = (tint.r << 24) ^ (tint.g << 16) ^ (tint.b << 8) ^ tint.a ^ ((tint.a >> 8) << 31);
                BakeKey key{image->id(), image->version(),
                            {W, H, kTintedCopy, static_cast<int32_t>(packed), static_cast<int32_t>(tint.r),
                             static_cast<int32_t>(tint.a), 0, 0}};
                auto it = baked.find(key);
                if (it == baked.end() && WorthKeeping(key, 1, 1)) {
                    Baked b;
                    b.pixmap = *scaled;
                    for (uint32_t& c : b.pixmap.px)
                        if (c) c = tint.Apply(c);
                    b.pixmap.ComputeRuns();
                    ++resamplesThisFrame;
                    it = baked.emplace(key, std::move(b)).first;
                }
                if (it != baked.end()) {
                    it->second.lastFrame = frame;
                    scaled = &it->second.pixmap;
                    tint = Tint{};
                }
            }
            if (scaled) {
                const float kx = W / iw, ky = H / ih;
                int x0 = static_cast<int>(std::lround(std::min(tl.x, tr.x))), x1 = static_cast<int>(std::lround(std::max(tl.x, tr.x)));
                int y0 = static_cast<int>(std::lround(std::min(tl.y, bl.y))), y1 = static_cast<int>(std::lround(std::max(tl.y, bl.y)));
                int sx = std::clamp(static_cast<int>(std::lround(src.xMin * kx)), 0, W);
                int sy = std::clamp(static_cast<int>(std::lround(src.yMin * ky)), 0, H);
                int w = std::min(x1 - x0, W - sx), h = std::min(y1 - y0, H - sy);
                if (w > 0 && h > 0) BlitOnto(*scaled, sx, sy, w, h, x0, y0, ex.x < 0, ey.y < 0, tint);
                return;
            }
        }

        BakeKey key{image->id(), image->version(),
                    {static_cast<int32_t>(Quantize(src.xMin, kTexelSteps)),
                     static_cast<int32_t>(Quantize(src.yMin, kTexelSteps)),
                     static_cast<int32_t>(Quantize(sw, kTexelSteps)), static_cast<int32_t>(Quantize(sh, kTexelSteps)),
                     static_cast<int32_t>(Quantize(ex.x, kAxisSteps)), static_cast<int32_t>(Quantize(ex.y, kAxisSteps)),
                     static_cast<int32_t>(Quantize(ey.x, kAxisSteps)),
                     static_cast<int32_t>(Quantize(ey.y, kAxisSteps))}};
        Vector2 anchor{std::round(tl.x), std::round(tl.y)};
        if (auto it = baked.find(key); it != baked.end()) {
            it->second.lastFrame = frame;
            const Pixmap& p = it->second.pixmap;
            BlitOnto(p, 0, 0, p.w, p.h, static_cast<int>(anchor.x) + it->second.ox, static_cast<int>(anchor.y) + it->second.oy,
                 false, false, tint);
            return;
        }
        // A rotation that held still since the last frame is resampled once and kept;
        // one that keeps changing is drawn straight from the image.
        if (!WorthKeeping(key, 1, 1)) {
            ResampleOnto(drawnFrom(), src.xMin, src.yMin, sw, sh, tl, ex, ey, tint);
            return;
        }
        Vector2 c1 = ex * sw, c2 = ey * sh, c3 = c1 + c2;
        int ox = static_cast<int>(std::floor(std::min({0.0f, c1.x, c2.x, c3.x})));
        int oy = static_cast<int>(std::floor(std::min({0.0f, c1.y, c2.y, c3.y})));
        int w = static_cast<int>(std::ceil(std::max({0.0f, c1.x, c2.x, c3.x}))) - ox;
        int h = static_cast<int>(std::ceil(std::max({0.0f, c1.y, c2.y, c3.y}))) - oy;
        if (w <= 0 || h <= 0) return;
        if (static_cast<int64_t>(w) * h > kMaxKeptPixels) {  // absurd scales draw directly, never kept
            ResampleOnto(drawnFrom(), src.xMin, src.yMin, sw, sh, tl, ex, ey, tint);
            return;
        }
        Baked b;
        b.pixmap.Resize(w, h);
        b.ox = ox;
        b.oy = oy;
        b.lastFrame = frame;
        Resample(conv(), b.pixmap, src.xMin, src.yMin, sw, sh, Vector2{static_cast<float>(-ox), static_cast<float>(-oy)}, ex, ey);
        ReleaseIfIdle(conv(), wasIdle);
        auto& stored = baked.emplace(key, std::move(b)).first->second;
        BlitOnto(stored.pixmap, 0, 0, w, h, static_cast<int>(anchor.x) + ox, static_cast<int>(anchor.y) + oy, false, false, tint);
    }

    // After a kept copy was made from `c`: a big converted image, idle until now
    // (`wasIdle`), that no draw of this frame points at goes (ConvertedFor makes it again
    // if a later draw needs it).
    void ReleaseIfIdle(Converted& c, bool wasIdle) {
        if (!wasIdle || c.lastDrawn == frame || c.levels.empty()) return;
        if (static_cast<int64_t>(c.levels[0].w) * c.levels[0].h >= kBigImagePixels) c.levels.clear();
    }

    // Resamples into a fresh pixmap (kept copies), counting the work.
    void Resample(Converted& conv, Pixmap& into, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex, Vector2 ey) {
        Target t{into.px.data(), into.w, 0, 0, into.w, into.h};
        const Pixmap* lp = nullptr;
        float f = LevelFor(conv, ex, ey, lp);
        DrawTransformed(t, *lp, sx * f, sy * f, sw * f, sh * f, tl, ex / f, ey / f, Tint{});
        into.ComputeRuns();
        ++resamplesThisFrame;
    }

    // Whether a draw not made from a kept copy should make one now, counting it as made
    // this frame: once the copy (`copyPixels`) would have cost no more than drawing what
    // is on screen (`drawnPixels`) straight from the image in the frames it has held
    // still. A copy that fits on screen is made on the second frame; the ground, mostly
    // off screen, only once a zoom has come to rest; nothing while it keeps changing.
    bool WorthKeeping(const BakeKey& key, int64_t copyPixels, int64_t drawnPixels) {
        auto last = seenLastFrame.find(key);
        const int held = last == seenLastFrame.end() ? 0 : last->second;
        const int64_t needed = std::clamp<int64_t>((copyPixels + drawnPixels - 1) / std::max<int64_t>(1, drawnPixels), 1, kMaxFramesBeforeKeeping);
        if (held >= needed) return true;
        seenThisFrame[key] = held + 1;
        return false;
    }
    // How much of a w x h rectangle at (x, y) the clip shows.
    int64_t VisiblePixels(int x, int y, int w, int h) const {
        const int64_t vw = std::max(0, std::min(x + w, target.cx1) - std::max(x, target.cx0));
        const int64_t vh = std::max(0, std::min(y + h, target.cy1) - std::max(y, target.cy0));
        return vw * vh;
    }

    // Draws onto the surface, straight from the image, the pixels a kept copy of it would
    // give: the texel region (rx, ry, rw, rh) resampled at kx, ky pixels a texel into a
    // copy, whose w x h pixels at (sx, sy) go to (x0, y0), mirrored as asked.
    void AxisOnto(Converted& conv, float rx, float ry, float rw, float rh, float kx, float ky, int sx, int sy, int w, int h,
                  int x0, int y0, bool flipX, bool flipY, const Tint& tint) {
        const Pixmap* lp = nullptr;
        const float f = LevelFor(conv, Vector2{kx, 0}, Vector2{0, ky}, lp);
        // The copy's pixel p lands on x0 + (p - sx), or mirrored on x0 + sx + w - 1 - p.
        const Vector2 tl{static_cast<float>(flipX ? x0 + sx + w : x0 - sx), static_cast<float>(flipY ? y0 + sy + h : y0 - sy)};
        const Vector2 ex{flipX ? -(kx / f) : kx / f, 0}, ey{0, flipY ? -(ky / f) : ky / f};
        const int cx0 = std::max(target.cx0, x0), cx1 = std::min(target.cx1, x0 + w);
        const int cy0 = std::max(target.cy0, y0), cy1 = std::min(target.cy1, y0 + h);
        if (cx0 >= cx1 || cy0 >= cy1) return;
        Command& c = Record(Command::kTransformed, cy0, cy1);
        c.cx0 = cx0, c.cx1 = cx1, c.cy0 = cy0, c.cy1 = cy1;
        c.pixmap = lp;
        c.fsx = rx * f, c.fsy = ry * f, c.fsw = rw * f, c.fsh = rh * f;
        c.tl = tl, c.ex = ex, c.ey = ey;
        c.tint = tint;
    }

    // Draws straight from the image onto the surface.
    void ResampleOnto(Converted& conv, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex, Vector2 ey, const Tint& tint) {
        const Pixmap* lp = nullptr;
        float f = LevelFor(conv, ex, ey, lp);
        TransformedOnto(*lp, sx * f, sy * f, sw * f, sh * f, tl, ex / f, ey / f, tint);
    }

    // Shrinking by more than half samples a half-size copy instead (less aliasing): the
    // level to sample and its size relative to the image.
    float LevelFor(Converted& conv, Vector2 ex, Vector2 ey, const Pixmap*& out) {
        int level = 0;
        float scale = std::min(ex.Magnitude(), ey.Magnitude());
        while (scale < 0.5f && level < kMaxHalvings) {
            const Pixmap& next = Level(conv, level + 1);
            if (next.w < 2 && next.h < 2) break;
            ++level;
            scale *= 2.0f;
        }
        out = &Level(conv, level);
        return 1.0f / static_cast<float>(1 << level);
    }

    void Triangles(const ImagePtr& image, const RenderVertex* v, int vertexCount, const int* idx, int indexCount) {
        const Pixmap* tex = nullptr;
        if (image && !image->empty()) {
            Converted& c = ConvertedFor(image);
            c.lastDrawn = c.lastUsed = frame;
            tex = &c.levels[0];
        }
        for (int t = 0; t + 2 < indexCount; t += 3) {
            int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
            TriangleOnto(tex, v[i0], v[i1], v[i2]);
        }
    }
};

SoftwareRenderBackend::SoftwareRenderBackend(SDL_Surface* surface) : mImpl(std::make_unique<Impl>()) {
    SetSurface(surface);
}

SoftwareRenderBackend::~SoftwareRenderBackend() = default;

void SoftwareRenderBackend::SetSurface(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        Log::Error("SoftwareRenderBackend: the surface must be ARGB8888");
        return;
    }
    if (mImpl->surface) mImpl->Flush();  // what was drawn belongs to the old surface
    mImpl->Bind(surface);
}

int SoftwareRenderBackend::width() const { return mImpl->surface ? mImpl->surface->w : 0; }
int SoftwareRenderBackend::height() const { return mImpl->surface ? mImpl->surface->h : 0; }

void SoftwareRenderBackend::BeginFrame() {
    Impl& m = *mImpl;
    if (m.surface) m.Flush();  // draws made outside a frame
    ++m.frame;
    m.changed = {};
    m.resamplesThisFrame = 0;
    m.seenLastFrame = std::move(m.seenThisFrame);
    m.seenThisFrame.clear();
    if (m.surface && SDL_MUSTLOCK(m.surface)) SDL_LockSurface(m.surface);
}

void SoftwareRenderBackend::EndFrame() {
    Impl& m = *mImpl;
    if (m.surface) m.Flush(true);
    if (m.surface && SDL_MUSTLOCK(m.surface)) SDL_UnlockSurface(m.surface);
    // Copies not drawn this frame or the one before go; so do converted images not used
    // this frame or the last (drawn from kept copies, or not at all), and those whose
    // image is gone.
    for (auto it = m.baked.begin(); it != m.baked.end();)
        it = it->second.lastFrame + 1 < m.frame ? m.baked.erase(it) : std::next(it);
    // A small one (a stickman's limb, drawn from a rotated copy while it holds still and
    // from the image while it swings) is kept for a while longer, so it is not converted
    // again each time it moves.
    for (auto it = m.images.begin(); it != m.images.end();) {
        const Impl::Converted& c = it->second;
        const bool small = !c.levels.empty() && static_cast<int64_t>(c.levels[0].w) * c.levels[0].h < Impl::kSmallImagePixels;
        const uint64_t idle = small ? Impl::kSmallImageIdleFrames : 1;
        it = c.owner.expired() || c.lastUsed + idle < m.frame ? m.images.erase(it) : std::next(it);
    }
}

void SoftwareRenderBackend::SetClip(std::optional<RectF> clip) {
    Impl& m = *mImpl;
    m.ResetClip();
    if (!clip) return;
    m.target.cx0 = std::clamp(static_cast<int>(std::floor(clip->xMin)), 0, m.surface->w);
    m.target.cy0 = std::clamp(static_cast<int>(std::floor(clip->yMin)), 0, m.surface->h);
    m.target.cx1 = std::clamp(static_cast<int>(std::ceil(clip->xMax)), m.target.cx0, m.surface->w);
    m.target.cy1 = std::clamp(static_cast<int>(std::ceil(clip->yMax)), m.target.cy0, m.surface->h);
}

void SoftwareRenderBackend::Clear(Color color) {
    Impl& m = *mImpl;
    // What was recorded so far is covered: it need not be drawn at all.
    m.commands.clear();
    m.vertices.clear();
    m.ClearOnto(0xFF000000u | (static_cast<uint32_t>(color.R8()) << 16) | (static_cast<uint32_t>(color.G8()) << 8) | color.B8());
}

void SoftwareRenderBackend::DrawImage(const ImagePtr& image, const RectF& src, Vector2 topLeft, Vector2 topRight,
                                      Vector2 bottomLeft, Color tint) {
    mImpl->Draw(image, src, topLeft, topRight, bottomLeft, tint);
}

void SoftwareRenderBackend::DrawTriangles(const ImagePtr& image, const RenderVertex* vertices, int vertexCount,
                                          const int* indices, int indexCount) {
    mImpl->Triangles(image, vertices, vertexCount, indices, indexCount);
}

Image SoftwareRenderBackend::ReadPixels() {
    Impl& m = *mImpl;
    m.Flush();
    Image out(m.surface->w, m.surface->h);
    for (int y = 0; y < out.height(); ++y) {
        const uint32_t* s = m.target.px + static_cast<size_t>(y) * m.target.stride;
        uint8_t* d = out.data() + static_cast<size_t>(y) * out.pitch();
        for (int x = 0; x < out.width(); ++x, d += 4) {
            uint32_t c = s[x];
            d[0] = static_cast<uint8_t>(c >> 16);
            d[1] = static_cast<uint8_t>(c >> 8);
            d[2] = static_cast<uint8_t>(c);
            d[3] = 255;
        }
    }
    return out;
}

RenderBackend::Rows SoftwareRenderBackend::changedRows() const { return mImpl->changed; }

SoftwareRenderBackend::CacheStats SoftwareRenderBackend::cacheStats() const {
    CacheStats s;
    s.resampled = mImpl->baked.size();
    for (auto& [id, c] : mImpl->images) {
        if (!c.levels.empty()) ++s.images;
        for (auto& l : c.levels) s.bytes += l.bytes();
    }
    for (auto& [k, b] : mImpl->baked) s.bytes += b.pixmap.bytes();
    s.resamplesThisFrame = mImpl->resamplesThisFrame;
    return s;
}

}  // namespace Engine
