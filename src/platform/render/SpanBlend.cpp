#include "platform/render/SpanBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

SpanBlend::Tint SpanBlend::Tint::From(Color c) {
    Tint t;
    float a = std::clamp(c.a, 0.0f, 1.0f);
    t.a = static_cast<uint32_t>(a * 256.0f + 0.5f);
    t.r = static_cast<uint32_t>(std::clamp(c.r, 0.0f, 1.0f) * a * 256.0f + 0.5f);
    t.g = static_cast<uint32_t>(std::clamp(c.g, 0.0f, 1.0f) * a * 256.0f + 0.5f);
    t.b = static_cast<uint32_t>(std::clamp(c.b, 0.0f, 1.0f) * a * 256.0f + 0.5f);
    t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

// With SSE2 (every x86-64) the loops take four pixels at a time with 16-bit lanes: the
// compiler cannot find those on its own, as it widens the per-channel products to 32 bits
// and SSE2 has no 32-bit multiply. The per-pixel code is the same arithmetic and finishes
// each run, and serves alone elsewhere, where the compiler vectorises it as it can.
#if defined(__SSE2__)
namespace {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Four pixels read backwards: p[0], p[-1], p[-2], p[-3].
inline __m128i LoadReversed(const uint32_t* p) { return _mm_shuffle_epi32(Load(p - 3), 0x1B); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Each 16-bit lane of (x * y) / 255, rounded as the one-pixel Over rounds, for products below 65536.
inline __m128i MulDiv255(__m128i x, __m128i y) {
    __m128i t = _mm_mullo_epi16(x, y);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)), 8);
}

// 255 - alpha of each pixel of a pair widened to 16-bit lanes, in all four of its lanes.
inline __m128i InverseAlpha(__m128i pair) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, 0xFF), 0xFF);
    return _mm_sub_epi16(_mm_set1_epi16(255), a);
}

// Four premultiplied pixels over four destination pixels.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = MulDiv255(_mm_unpacklo_epi8(d, zero), InverseAlpha(_mm_unpacklo_epi8(s, zero)));
    __m128i hi = MulDiv255(_mm_unpackhi_epi8(d, zero), InverseAlpha(_mm_unpackhi_epi8(s, zero)));
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Four pixels tinted (factors in 16-bit lanes, B G R A twice), then over the destination.
inline __m128i TintOver4(__m128i s, __m128i d, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    __m128i slo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors), 8);
    __m128i shi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors), 8);
    // No colour above alpha, as Tint::Apply clamps.
    slo = _mm_min_epi16(slo, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
    shi = _mm_min_epi16(shi, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
    __m128i lo = _mm_add_epi16(slo, MulDiv255(_mm_unpacklo_epi8(d, zero), InverseAlpha(slo)));
    __m128i hi = _mm_add_epi16(shi, MulDiv255(_mm_unpackhi_epi8(d, zero), InverseAlpha(shi)));
    return _mm_packus_epi16(lo, hi);
}

// Four pixel pairs mixed (x*(256-w) + y*w) >> 8 per channel, a weight per pixel.
inline __m128i Lerp4(__m128i x, __m128i y, __m128i w) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    __m128i w16 = _mm_or_si128(w, _mm_slli_epi32(w, 16));  // each weight in both halves of its lane
    __m128i wlo = _mm_unpacklo_epi32(w16, w16), whi = _mm_unpackhi_epi32(w16, w16);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), _mm_sub_epi16(full, wlo)),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wlo));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), _mm_sub_epi16(full, whi)),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), whi));
    return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

inline __m128i Factors(const SpanBlend::Tint& t) {
    return _mm_setr_epi16(static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r), static_cast<short>(t.a),
                          static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r), static_cast<short>(t.a));
}

}  // namespace
#endif

void SpanBlend::Bilinear(uint32_t* out, const uint32_t* c00, const uint32_t* c10, const uint32_t* c01, const uint32_t* c11,
                         const uint32_t* wx, const uint32_t* wy, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i x = Load(wx + i);
        Store(out + i, Lerp4(Lerp4(Load(c00 + i), Load(c10 + i), x), Lerp4(Load(c01 + i), Load(c11 + i), x), Load(wy + i)));
    }
#endif
    for (; i < n; ++i) out[i] = Lerp(Lerp(c00[i], c10[i], wx[i]), Lerp(c01[i], c11[i], wx[i]), wy[i]);
}

void SpanBlend::Mix(uint32_t* out, const uint32_t* c0, const uint32_t* c1, const uint32_t* w, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Store(out + i, Lerp4(Load(c0 + i), Load(c1 + i), Load(w + i)));
#endif
    for (; i < n; ++i) out[i] = Lerp(c0[i], c1[i], w[i]);
}

void SpanBlend::Mix(uint32_t* out, const uint32_t* c0, const uint32_t* c1, uint32_t w, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i wv = _mm_set1_epi32(static_cast<int>(w));
    for (; i + 4 <= n; i += 4) Store(out + i, Lerp4(Load(c0 + i), Load(c1 + i), wv));
#endif
    for (; i < n; ++i) out[i] = Lerp(c0[i], c1[i], w);
}

void SpanBlend::Over(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Store(dst + i, Over4(Load(src + i), Load(dst + i)));
#endif
    uint32_t* __restrict d = dst;
    const uint32_t* __restrict s = src;
    for (; i < n; ++i) d[i] = Over(s[i], d[i]);
}

void SpanBlend::OverReversed(uint32_t* dst, const uint32_t* srcLast, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Store(dst + i, Over4(LoadReversed(srcLast - i), Load(dst + i)));
#endif
    uint32_t* __restrict d = dst;
    const uint32_t* __restrict s = srcLast;
    for (; i < n; ++i) d[i] = Over(s[-i], d[i]);
}

void SpanBlend::OverTinted(uint32_t* dst, const uint32_t* src, int n, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i f = Factors(tint);
    for (; i + 4 <= n; i += 4) Store(dst + i, TintOver4(Load(src + i), Load(dst + i), f));
#endif
    uint32_t* __restrict d = dst;
    const uint32_t* __restrict s = src;
    const Tint t = tint;
    for (; i < n; ++i) d[i] = Over(t.Apply(s[i]), d[i]);
}

void SpanBlend::OverTintedReversed(uint32_t* dst, const uint32_t* srcLast, int n, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i f = Factors(tint);
    for (; i + 4 <= n; i += 4) Store(dst + i, TintOver4(LoadReversed(srcLast - i), Load(dst + i), f));
#endif
    uint32_t* __restrict d = dst;
    const uint32_t* __restrict s = srcLast;
    const Tint t = tint;
    for (; i < n; ++i) d[i] = Over(t.Apply(s[-i]), d[i]);
}

void SpanBlend::OverColor(uint32_t* dst, uint32_t color, int n) {
    uint32_t* __restrict d = dst;
    if ((color >> 24) == 255u) {
        std::fill(d, d + n, color);
        return;
    }
    if ((color >> 24) == 0u) return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) Store(d + i, Over4(s, Load(d + i)));
#endif
    for (; i < n; ++i) d[i] = Over(color, d[i]);
}

}  // namespace Engine
