#pragma once
// The pixel loops of the software compositor: runs of premultiplied ARGB pixels
// (0xAARRGGBB, no colour channel above alpha) composited "source over" onto a row of
// the target, d = s + d * (255 - alpha(s)) / 255 per channel, and the bilinear mix of
// texels used when resampling.
//
// Every loop is branch-free per pixel, in 8-bit fixed point, with source and
// destination that never overlap, so it runs as vector code. A fully transparent source
// pixel leaves the destination exactly as it was and an opaque one replaces it exactly,
// so callers may hand over runs that mix the two with partial pixels. Each loop gives
// exactly what its one-pixel formula below gives, pixel by pixel.
#include <cstdint>

#include "platform/engine/Color.h"

namespace Engine {

class SpanBlend {
public:
    // A colour multiplier as factors of 0..256 (256 keeps the channel) on premultiplied
    // channels: the colour's rgb already multiplied by its alpha.
    struct Tint {
        uint32_t r = 256, g = 256, b = 256, a = 256;
        bool white = true;  // all four are 256: the pixels go through unchanged

        // Components are clamped to 0..1.
        static Tint From(Color c);
        // `c` multiplied by the tint, still premultiplied.
        uint32_t Apply(uint32_t c) const {
            uint32_t A = ((c >> 24) * a) >> 8;
            uint32_t R = (((c >> 16) & 255u) * r) >> 8;
            uint32_t G = (((c >> 8) & 255u) * g) >> 8;
            uint32_t B = ((c & 255u) * b) >> 8;
            R = R < A ? R : A;
            G = G < A ? G : A;
            B = B < A ? B : A;
            return (A << 24) | (R << 16) | (G << 8) | B;
        }
    };

    // One pixel: `s` over `d`.
    static uint32_t Over(uint32_t s, uint32_t d) {
        uint32_t ia = 255u - (s >> 24);
        uint32_t rb = (d & 0x00FF00FFu) * ia;
        rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia;
        ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        return s + rb + ag;
    }

    // The mix of two pixels, `w` of 0..256 toward c1, each channel rounded down.
    static uint32_t Lerp(uint32_t c0, uint32_t c1, uint32_t w) {
        uint32_t iw = 256u - w;
        uint32_t rb = (((c0 & 0x00FF00FFu) * iw + (c1 & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
        uint32_t ag = ((((c0 >> 8) & 0x00FF00FFu) * iw + ((c1 >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
        return rb | (ag << 8);
    }

    // Bilinear mixes: out[i] = Lerp(Lerp(c00, c10, wx), Lerp(c01, c11, wx), wy) of the
    // i-th entries (weights 0..256).
    static void Bilinear(uint32_t* out, const uint32_t* c00, const uint32_t* c10, const uint32_t* c01, const uint32_t* c11,
                         const uint32_t* wx, const uint32_t* wy, int n);

    // out[i] = Lerp(c0[i], c1[i], w[i]); and with one weight for the whole run. Bilinear
    // is the first along a row, then the second between two such rows, pixel for pixel.
    static void Mix(uint32_t* out, const uint32_t* c0, const uint32_t* c1, const uint32_t* w, int n);
    static void Mix(uint32_t* out, const uint32_t* c0, const uint32_t* c1, uint32_t w, int n);

    // dst[i] = src[i] over dst[i], for i in [0, n).
    static void Over(uint32_t* dst, const uint32_t* src, int n);
    // dst[i] = src[-i] over dst[i]: the source read backwards from `srcLast` (mirrored).
    static void OverReversed(uint32_t* dst, const uint32_t* srcLast, int n);
    // dst[i] = tint(src[i]) over dst[i].
    static void OverTinted(uint32_t* dst, const uint32_t* src, int n, const Tint& tint);
    // dst[i] = tint(src[-i]) over dst[i].
    static void OverTintedReversed(uint32_t* dst, const uint32_t* srcLast, int n, const Tint& tint);
    // dst[i] = color over dst[i], one colour for the whole run.
    static void OverColor(uint32_t* dst, uint32_t color, int n);
};

}  // namespace Engine
