#include "platform/render/SoftwareRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Premultiplied ARGB pixels with, per row, the span [start, end) outside which every
// pixel is fully transparent, and the longest run [solidStart, solidEnd) of opaque
// pixels in it (the inside of a shape), which is copied instead of blended.
struct Pixmap {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;
    std::vector<int> spanStart;
    std::vector<int> spanEnd;
    std::vector<int> solidStart;
    std::vector<int> solidEnd;
    std::vector<uint8_t> uniform;  // the row's solid run is one colour (a vertical gradient): filled, not copied

    void Resize(int width, int height) {
        w = width;
        h = height;
        px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    }
    void ComputeSpans() {
        spanStart.assign(static_cast<size_t>(h), 0);
        spanEnd.assign(static_cast<size_t>(h), 0);
        solidStart.assign(static_cast<size_t>(h), 0);
        solidEnd.assign(static_cast<size_t>(h), 0);
        uniform.assign(static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = &px[static_cast<size_t>(y) * w];
            int s = 0, e = w;
            while (s < w && (row[s] >> 24) == 0) ++s;
            while (e > s && (row[e - 1] >> 24) == 0) --e;
            spanStart[static_cast<size_t>(y)] = s;
            spanEnd[static_cast<size_t>(y)] = e;
            int bestS = s, bestE = s;
            for (int x = s; x < e;) {
                if ((row[x] >> 24) != 255u) {
                    ++x;
                    continue;
                }
                int run = x;
                while (x < e && (row[x] >> 24) == 255u) ++x;
                if (x - run > bestE - bestS) bestS = run, bestE = x;
            }
            solidStart[static_cast<size_t>(y)] = bestS;
            solidEnd[static_cast<size_t>(y)] = bestE;
            uniform[static_cast<size_t>(y)] =
                bestE > bestS && std::all_of(row + bestS, row + bestE, [&](uint32_t c) { return c == row[bestS]; });
        }
    }
    size_t bytes() const { return px.size() * 4 + spanStart.size() * 16; }
};

// Where pixels go: a surface, or a pixmap being resampled into.
struct Target {
    uint32_t* px = nullptr;
    int stride = 0;  // in pixels
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // clip, end exclusive
};

// A tint as 0..256 factors on premultiplied channels.
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool white = true;

    static Tint From(Color c) {
        Tint t;
        float a = std::clamp(c.a, 0.0f, 1.0f);
        t.a = static_cast<uint32_t>(a * 256.0f + 0.5f);
        t.r = static_cast<uint32_t>(std::clamp(c.r, 0.0f, 1.0f) * a * 256.0f + 0.5f);
        t.g = static_cast<uint32_t>(std::clamp(c.g, 0.0f, 1.0f) * a * 256.0f + 0.5f);
        t.b = static_cast<uint32_t>(std::clamp(c.b, 0.0f, 1.0f) * a * 256.0f + 0.5f);
        t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
        return t;
    }
    uint32_t Apply(uint32_t c) const {
        uint32_t A = ((c >> 24) * a) >> 8;
        uint32_t R = (((c >> 16) & 255u) * r) >> 8;
        uint32_t G = (((c >> 8) & 255u) * g) >> 8;
        uint32_t B = ((c & 255u) * b) >> 8;
        return (A << 24) | (std::min(R, A) << 16) | (std::min(G, A) << 8) | std::min(B, A);
    }
};

// Premultiplied source over destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 255u) return s;
    if (a == 0u) return d;
    uint32_t ia = 255u - a;
    uint32_t rb = (d & 0x00FF00FFu) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia;
    ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return s + rb + ag;
}

inline uint32_t Lerp(uint32_t c0, uint32_t c1, uint32_t w) {  // w 0..256 toward c1
    uint32_t iw = 256u - w;
    uint32_t rb = (((c0 & 0x00FF00FFu) * iw + (c1 & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((((c0 >> 8) & 0x00FF00FFu) * iw + ((c1 >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Bilinear sample at texel coordinates (texel i spans [i, i + 1)), clamped to the edges.
// Floor without a library call (baseline x86-64 has no rounding instruction).
inline int FastFloor(float v) {
    int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

inline uint32_t Sample(const Pixmap& p, float fx, float fy) {
    fx -= 0.5f;
    fy -= 0.5f;
    fx = std::clamp(fx, -2.0f, static_cast<float>(p.w) + 1.0f);
    fy = std::clamp(fy, -2.0f, static_cast<float>(p.h) + 1.0f);
    int x0 = FastFloor(fx), y0 = FastFloor(fy);
    uint32_t wx = static_cast<uint32_t>((fx - static_cast<float>(x0)) * 256.0f);
    uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(y0)) * 256.0f);
    int x1 = std::clamp(x0 + 1, 0, p.w - 1), y1 = std::clamp(y0 + 1, 0, p.h - 1);
    x0 = std::clamp(x0, 0, p.w - 1);
    y0 = std::clamp(y0, 0, p.h - 1);
    const uint32_t* r0 = &p.px[static_cast<size_t>(y0) * p.w];
    const uint32_t* r1 = &p.px[static_cast<size_t>(y1) * p.w];
    uint32_t c00 = r0[x0], c10 = r0[x1], c01 = r1[x0], c11 = r1[x1];
    if ((c00 | c10 | c01 | c11) == 0u) return 0u;
    return Lerp(Lerp(c00, c10, wx), Lerp(c01, c11, wx), wy);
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
    p.ComputeSpans();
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
    p.ComputeSpans();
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

// Resamples the `sw` x `sh` texel region at (sx, sy) of `src` onto the parallelogram
// tl + u*ex + v*ey (u in [0, sw), v in [0, sh)).
void DrawTransformed(Target& t, const Pixmap& src, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex,
                     Vector2 ey, const Tint& tint) {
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
        uint32_t* row = t.px + static_cast<size_t>(y) * t.stride + bx0;
        for (int i = i0; i < i1; ++i) {
            float uu = u + dudx * static_cast<float>(i), vv = v + dvdx * static_cast<float>(i);
            if (uu < 0.0f || uu >= sw || vv < 0.0f || vv >= sh) continue;
            uint32_t c = Sample(src, sx + uu, sy + vv);
            if (c == 0u) continue;
            if (!tint.white) c = tint.Apply(c);
            row[i] = Over(c, row[i]);
        }
    }
}

// Copies a texel rectangle 1:1 (optionally mirrored) with blending, visible spans only.
void Blit(Target& t, const Pixmap& p, int sx, int sy, int sw, int sh, int dx, int dy, bool flipX, bool flipY,
          const Tint& tint) {
    int x0 = std::max(dx, t.cx0), x1 = std::min(dx + sw, t.cx1);
    int y0 = std::max(dy, t.cy0), y1 = std::min(dy + sh, t.cy1);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        int row = flipY ? sy + (sh - 1 - (y - dy)) : sy + (y - dy);
        int ss = std::max(p.spanStart[static_cast<size_t>(row)], sx);
        int se = std::min(p.spanEnd[static_cast<size_t>(row)], sx + sw);
        if (ss >= se) continue;
        const uint32_t* src = &p.px[static_cast<size_t>(row) * p.w];
        uint32_t* dst = t.px + static_cast<size_t>(y) * t.stride;
        if (!flipX) {
            // Destination x of texel c is dx + (c - sx).
            int c0 = std::max(ss, sx + (x0 - dx)), c1 = std::min(se, sx + (x1 - dx));
            uint32_t* d = dst + dx - sx;
            if (tint.white) {
                int s0 = std::clamp(p.solidStart[static_cast<size_t>(row)], c0, c1);
                int s1 = std::clamp(p.solidEnd[static_cast<size_t>(row)], s0, c1);
                for (int c = c0; c < s0; ++c) d[c] = Over(src[c], d[c]);
                if (s1 > s0) {
                    if (p.uniform[static_cast<size_t>(row)]) std::fill(d + s0, d + s1, src[s0]);
                    else std::memcpy(d + s0, src + s0, static_cast<size_t>(s1 - s0) * 4);
                }
                for (int c = s1; c < c1; ++c) d[c] = Over(src[c], d[c]);
            } else {
                for (int c = c0; c < c1; ++c)
                    if (src[c]) d[c] = Over(tint.Apply(src[c]), d[c]);
            }
        } else {
            // Destination x of texel c is dx + (sx + sw - 1 - c).
            int c0 = std::max(ss, sx + sw - (x1 - dx)), c1 = std::min(se, sx + sw - (x0 - dx));
            int base = dx + sx + sw - 1;
            for (int c = c0; c < c1; ++c) {
                uint32_t s = src[c];
                if (!s) continue;
                if (!tint.white) s = tint.Apply(s);
                uint32_t& d = dst[base - c];
                d = Over(s, d);
            }
        }
    }
}

inline float Quantize(float v, float steps) { return std::round(v * steps); }

struct BakeKey {
    uint64_t image;
    uint64_t version;
    int32_t q[8];  // src rect and the linear part, quantised
    bool operator==(const BakeKey& o) const {
        return image == o.image && version == o.version && std::memcmp(q, o.q, sizeof q) == 0;
    }
};

struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const {
        uint64_t h = k.image * 0x9E3779B97F4A7C15ull ^ k.version;
        for (int32_t v : k.q) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h);
    }
};

}  // namespace

struct SoftwareRenderBackend::Impl {
    struct Converted {
        std::weak_ptr<const Image> owner;
        uint64_t version = 0;
        std::vector<Pixmap> levels;  // [0] full size, then halves made on demand
    };
    struct Baked {
        Pixmap pixmap;
        int ox = 0, oy = 0;  // its top-left relative to the draw's anchor pixel
        uint64_t lastFrame = 0;
    };

    SDL_Surface* surface = nullptr;
    Target target;
    uint64_t frame = 1;
    int resamplesThisFrame = 0;
    std::unordered_map<uint64_t, Converted> images;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> baked;
    std::unordered_set<BakeKey, BakeKeyHash> seenLastFrame, seenThisFrame;

    void Bind(SDL_Surface* s) {
        surface = s;
        target.px = static_cast<uint32_t*>(s->pixels);
        target.stride = s->pitch / 4;
        ResetClip();
    }
    void ResetClip() { target.cx0 = 0, target.cy0 = 0, target.cx1 = surface->w, target.cy1 = surface->h; }

    Converted& ConvertedFor(const ImagePtr& image) {
        Converted& c = images[image->id()];
        if (c.levels.empty() || c.version != image->version()) {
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

    void Draw(const ImagePtr& image, RectF src, Vector2 tl, Vector2 tr, Vector2 bl, Color color) {
        Tint tint = Tint::From(color);
        if (tint.a == 0 || !image || image->empty()) return;
        Converted& conv = ConvertedFor(image);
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
            if (W == image->width() && H == image->height()) {
                scaled = &conv.levels[0];
            } else if (static_cast<int64_t>(W) * H <= 4096 * 4096) {
                BakeKey key{image->id(), image->version(), {W, H, -1, 0, 0, 0, 0, 0}};
                auto it = baked.find(key);
                if (it == baked.end()) {
                    Baked b;
                    b.pixmap.Resize(W, H);
                    Resample(conv, b.pixmap, 0, 0, iw, ih, Vector2{0, 0}, Vector2{W / iw, 0}, Vector2{0, H / ih});
                    it = baked.emplace(key, std::move(b)).first;
                }
                it->second.lastFrame = frame;
                scaled = &it->second.pixmap;
            }
            if (scaled && !tint.white && W * H >= 2048) {
                // A tint that holds still is applied once into a kept copy; one that
                // changes every frame (a fade) is applied pixel by pixel, and so is any
                // tint on a small picture (a particle), where that costs less than the
                // bookkeeping.
                uint32_t packed = (tint.r << 24) ^ (tint.g << 16) ^ (tint.b << 8) ^ tint.a ^ ((tint.a >> 8) << 31);
                BakeKey key{image->id(), image->version(),
                            {W, H, -2, static_cast<int32_t>(packed), static_cast<int32_t>(tint.r), static_cast<int32_t>(tint.a), 0, 0}};
                auto it = baked.find(key);
                if (it == baked.end() && seenLastFrame.count(key)) {
                    Baked b;
                    b.pixmap = *scaled;
                    for (uint32_t& c : b.pixmap.px)
                        if (c) c = tint.Apply(c);
                    b.pixmap.ComputeSpans();
                    ++resamplesThisFrame;
                    it = baked.emplace(key, std::move(b)).first;
                }
                if (it != baked.end()) {
                    it->second.lastFrame = frame;
                    scaled = &it->second.pixmap;
                    tint = Tint{};
                } else {
                    seenThisFrame.insert(key);
                }
            }
            if (scaled) {
                const float kx = W / iw, ky = H / ih;
                int x0 = static_cast<int>(std::lround(std::min(tl.x, tr.x))), x1 = static_cast<int>(std::lround(std::max(tl.x, tr.x)));
                int y0 = static_cast<int>(std::lround(std::min(tl.y, bl.y))), y1 = static_cast<int>(std::lround(std::max(tl.y, bl.y)));
                int sx = std::clamp(static_cast<int>(std::lround(src.xMin * kx)), 0, W);
                int sy = std::clamp(static_cast<int>(std::lround(src.yMin * ky)), 0, H);
                int w = std::min(x1 - x0, W - sx), h = std::min(y1 - y0, H - sy);
                if (w > 0 && h > 0) Blit(target, *scaled, sx, sy, w, h, x0, y0, ex.x < 0, ey.y < 0, tint);
                return;
            }
        }

        BakeKey key{image->id(), image->version(),
                    {static_cast<int32_t>(Quantize(src.xMin, 8)), static_cast<int32_t>(Quantize(src.yMin, 8)),
                     static_cast<int32_t>(Quantize(sw, 8)), static_cast<int32_t>(Quantize(sh, 8)),
                     static_cast<int32_t>(Quantize(ex.x, 4096)), static_cast<int32_t>(Quantize(ex.y, 4096)),
                     static_cast<int32_t>(Quantize(ey.x, 4096)), static_cast<int32_t>(Quantize(ey.y, 4096))}};
        Vector2 anchor{std::round(tl.x), std::round(tl.y)};
        if (auto it = baked.find(key); it != baked.end()) {
            it->second.lastFrame = frame;
            const Pixmap& p = it->second.pixmap;
            Blit(target, p, 0, 0, p.w, p.h, static_cast<int>(anchor.x) + it->second.ox, static_cast<int>(anchor.y) + it->second.oy,
                 false, false, tint);
            return;
        }
        // A rotation that held still since the last frame is resampled once and kept;
        // one that keeps changing is drawn straight from the image.
        if (!seenLastFrame.count(key)) {
            seenThisFrame.insert(key);
            Resample(conv, target, src.xMin, src.yMin, sw, sh, tl, ex, ey, tint);
            return;
        }
        Vector2 c1 = ex * sw, c2 = ey * sh, c3 = c1 + c2;
        int ox = static_cast<int>(std::floor(std::min({0.0f, c1.x, c2.x, c3.x})));
        int oy = static_cast<int>(std::floor(std::min({0.0f, c1.y, c2.y, c3.y})));
        int w = static_cast<int>(std::ceil(std::max({0.0f, c1.x, c2.x, c3.x}))) - ox;
        int h = static_cast<int>(std::ceil(std::max({0.0f, c1.y, c2.y, c3.y}))) - oy;
        if (w <= 0 || h <= 0) return;
        if (static_cast<int64_t>(w) * h > 4096 * 4096) {  // absurd scales draw directly, never kept
            Resample(conv, target, src.xMin, src.yMin, sw, sh, tl, ex, ey, tint);
            return;
        }
        Baked b;
        b.pixmap.Resize(w, h);
        b.ox = ox;
        b.oy = oy;
        b.lastFrame = frame;
        Resample(conv, b.pixmap, src.xMin, src.yMin, sw, sh, Vector2{static_cast<float>(-ox), static_cast<float>(-oy)}, ex, ey);
        auto& stored = baked.emplace(key, std::move(b)).first->second;
        Blit(target, stored.pixmap, 0, 0, w, h, static_cast<int>(anchor.x) + ox, static_cast<int>(anchor.y) + oy, false, false, tint);
    }

    // Resamples into a fresh pixmap (kept copies), counting the work.
    void Resample(Converted& conv, Pixmap& into, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex, Vector2 ey) {
        Target t{into.px.data(), into.w, 0, 0, into.w, into.h};
        Resample(conv, t, sx, sy, sw, sh, tl, ex, ey, Tint{});
        into.ComputeSpans();
        ++resamplesThisFrame;
    }

    // Shrinking by more than half samples a half-size copy instead (less aliasing).
    void Resample(Converted& conv, Target& t, float sx, float sy, float sw, float sh, Vector2 tl, Vector2 ex, Vector2 ey,
                  const Tint& tint) {
        int level = 0;
        float scale = std::min(ex.Magnitude(), ey.Magnitude());
        while (scale < 0.5f && level < 12) {
            const Pixmap& next = Level(conv, level + 1);
            if (next.w < 2 && next.h < 2) break;
            ++level;
            scale *= 2.0f;
        }
        const Pixmap& lp = Level(conv, level);
        const float f = 1.0f / static_cast<float>(1 << level);
        DrawTransformed(t, lp, sx * f, sy * f, sw * f, sh * f, tl, ex / f, ey / f, tint);
    }

    void Triangles(const ImagePtr& image, const RenderVertex* v, int vertexCount, const int* idx, int indexCount) {
        const Pixmap* tex = nullptr;
        if (image && !image->empty()) tex = &ConvertedFor(image).levels[0];
        for (int t = 0; t + 2 < indexCount; t += 3) {
            int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
            Triangle(tex, v[i0], v[i1], v[i2]);
        }
    }

    void Triangle(const Pixmap* tex, const RenderVertex& a, RenderVertex b, RenderVertex c) {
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
        for (int y = by0; y < by1; ++y) {
            float py = static_cast<float>(y) + 0.5f, px = static_cast<float>(bx0) + 0.5f;
            float la = wa.a + wa.bx * px + wa.by * py, lb = wb.a + wb.bx * px + wb.by * py, lc = wc.a + wc.bx * px + wc.by * py;
            float lo = 0.0f, hi = static_cast<float>(bx1 - bx0);
            Constrain(la, wa.bx, 0.0f, 2.0f, lo, hi);
            Constrain(lb, wb.bx, 0.0f, 2.0f, lo, hi);
            Constrain(lc, wc.bx, 0.0f, 2.0f, lo, hi);
            if (hi <= lo) continue;
            int i0 = std::max(0, static_cast<int>(std::floor(lo))), i1 = std::min(bx1 - bx0, static_cast<int>(std::ceil(hi)));
            uint32_t* row = target.px + static_cast<size_t>(y) * target.stride + bx0;
            for (int i = i0; i < i1; ++i) {
                float fi = static_cast<float>(i);
                float w0 = la + wa.bx * fi, w1 = lb + wb.bx * fi, w2 = lc + wc.bx * fi;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                uint32_t texel = 0xFFFFFFFFu;
                if (tex) {
                    float u = w0 * a.uv.x + w1 * b.uv.x + w2 * c.uv.x;
                    float v = w0 * a.uv.y + w1 * b.uv.y + w2 * c.uv.y;
                    // Nearest texel: lines and trails are thin, and bilinear filtering
                    // doubles the cost of every pixel they cover.
                    int tx = std::clamp(FastFloor(u * tw), 0, tex->w - 1), ty = std::clamp(FastFloor(v * th), 0, tex->h - 1);
                    texel = tex->px[static_cast<size_t>(ty) * tex->w + tx];
                    if (!texel) continue;
                }
                uint32_t s;
                if (flat) {
                    s = flatTint.white ? texel : flatTint.Apply(texel);
                } else {
                    Color k{w0 * ca.r + w1 * cb.r + w2 * cc.r, w0 * ca.g + w1 * cb.g + w2 * cc.g,
                            w0 * ca.b + w1 * cb.b + w2 * cc.b, w0 * ca.a + w1 * cb.a + w2 * cc.a};
                    uint32_t ka = static_cast<uint32_t>(std::clamp(k.a, 0.0f, 1.0f) * 256.0f);
                    uint32_t A = ((texel >> 24) * ka) >> 8;
                    uint32_t R = std::min(A, (((texel >> 16) & 255u) * static_cast<uint32_t>(std::clamp(k.r, 0.0f, 1.0f) * 256.0f)) >> 8);
                    uint32_t G = std::min(A, (((texel >> 8) & 255u) * static_cast<uint32_t>(std::clamp(k.g, 0.0f, 1.0f) * 256.0f)) >> 8);
                    uint32_t B = std::min(A, ((texel & 255u) * static_cast<uint32_t>(std::clamp(k.b, 0.0f, 1.0f) * 256.0f)) >> 8);
                    s = (A << 24) | (R << 16) | (G << 8) | B;
                }
                row[i] = Over(s, row[i]);
            }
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
    mImpl->Bind(surface);
}

int SoftwareRenderBackend::width() const { return mImpl->surface ? mImpl->surface->w : 0; }
int SoftwareRenderBackend::height() const { return mImpl->surface ? mImpl->surface->h : 0; }

void SoftwareRenderBackend::BeginFrame() {
    Impl& m = *mImpl;
    ++m.frame;
    m.resamplesThisFrame = 0;
    m.seenLastFrame = std::move(m.seenThisFrame);
    m.seenThisFrame.clear();
    if (m.surface && SDL_MUSTLOCK(m.surface)) SDL_LockSurface(m.surface);
}

void SoftwareRenderBackend::EndFrame() {
    Impl& m = *mImpl;
    if (m.surface && SDL_MUSTLOCK(m.surface)) SDL_UnlockSurface(m.surface);
    // Copies not drawn this frame or the one before go; so do images that are gone.
    for (auto it = m.baked.begin(); it != m.baked.end();)
        it = it->second.lastFrame + 1 < m.frame ? m.baked.erase(it) : std::next(it);
    for (auto it = m.images.begin(); it != m.images.end();)
        it = it->second.owner.expired() ? m.images.erase(it) : std::next(it);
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
    uint32_t c = 0xFF000000u | (static_cast<uint32_t>(color.R8()) << 16) | (static_cast<uint32_t>(color.G8()) << 8) | color.B8();
    for (int y = 0; y < m.surface->h; ++y) std::fill_n(m.target.px + static_cast<size_t>(y) * m.target.stride, m.surface->w, c);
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

SoftwareRenderBackend::CacheStats SoftwareRenderBackend::cacheStats() const {
    CacheStats s;
    s.images = mImpl->images.size();
    s.resampled = mImpl->baked.size();
    for (auto& [id, c] : mImpl->images)
        for (auto& l : c.levels) s.bytes += l.bytes();
    for (auto& [k, b] : mImpl->baked) s.bytes += b.pixmap.bytes();
    s.resamplesThisFrame = mImpl->resamplesThisFrame;
    return s;
}

}  // namespace Engine
