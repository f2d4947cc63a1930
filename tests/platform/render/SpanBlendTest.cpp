// The pixel loops against the one-pixel formulas they vectorise: every length from 0
// up (the vector body and the pixels left over), forwards and mirrored, with and
// without a tint, on premultiplied pixels of every kind (clear, opaque, partial); and
// the bilinear mix at every weight from 0 to 256.
#include "platform/render/SpanBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Engine;

namespace {

// Premultiplied pixels: a quarter clear, a quarter opaque, the rest partial.
std::vector<uint32_t> Pixels(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> out(n);
    for (uint32_t& p : out) {
        uint32_t kind = rng() % 4, a = kind == 0 ? 0u : kind == 1 ? 255u : 1u + rng() % 254u;
        auto channel = [&] { return a == 0 ? 0u : static_cast<uint32_t>(rng() % (a + 1)); };
        p = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
    }
    return out;
}

}  // namespace

TEST(SpanBlend, OnePixelOverMatchesTheExactBlend) {
    // d = s + d * (255 - sa) / 255, to the nearest level (the fixed-point division may
    // round a value a hair from half a level either way).
    for (uint32_t s : Pixels(2000, 1))
        for (uint32_t d : {0xFF000000u, 0xFFFFFFFFu, 0xFF3A7FC2u, 0x80402010u}) {
            uint32_t got = SpanBlend::Over(s, d);
            for (int shift = 0; shift < 32; shift += 8) {
                double want = ((s >> shift) & 255u) + ((d >> shift) & 255u) * (255.0 - (s >> 24)) / 255.0;
                EXPECT_LE(std::fabs(((got >> shift) & 255u) - want), 0.51) << std::hex << s << " over " << d;
            }
        }
}

TEST(SpanBlend, RunsMatchThePixelFormulasAtEveryLength) {
    const std::vector<uint32_t> src = Pixels(64, 2), background = Pixels(64, 3);
    const SpanBlend::Tint tints[] = {SpanBlend::Tint::From({0.6f, 0.8f, 1.0f, 1.0f}), SpanBlend::Tint::From({1, 1, 1, 0.5f}),
                                     SpanBlend::Tint::From({0.2f, 1.0f, 0.4f, 0.7f}), SpanBlend::Tint::From({1, 1, 1, 0})};
    for (int n = 0; n <= 23; ++n) {
        // Offsets 1 and 3 put the runs off any 16-byte alignment.
        for (int offset : {0, 1, 3}) {
            const uint32_t* s = src.data() + offset;
            const uint32_t* sLast = s + n - 1;
            auto check = [&](const char* what, auto run, auto pixel) {
                std::vector<uint32_t> got = background, want = background;
                run(got.data() + offset);
                for (int i = 0; i < n; ++i) want[static_cast<size_t>(offset + i)] = pixel(i, want[static_cast<size_t>(offset + i)]);
                EXPECT_EQ(got, want) << what << ", " << n << " pixels at offset " << offset;
            };
            check("over", [&](uint32_t* d) { SpanBlend::Over(d, s, n); }, [&](int i, uint32_t d) { return SpanBlend::Over(s[i], d); });
            check("mirrored", [&](uint32_t* d) { SpanBlend::OverReversed(d, sLast, n); },
                  [&](int i, uint32_t d) { return SpanBlend::Over(sLast[-i], d); });
            for (const SpanBlend::Tint& t : tints) {
                check("tinted", [&](uint32_t* d) { SpanBlend::OverTinted(d, s, n, t); },
                      [&](int i, uint32_t d) { return SpanBlend::Over(t.Apply(s[i]), d); });
                check("tinted and mirrored", [&](uint32_t* d) { SpanBlend::OverTintedReversed(d, sLast, n, t); },
                      [&](int i, uint32_t d) { return SpanBlend::Over(t.Apply(sLast[-i]), d); });
            }
            for (uint32_t c : {0u, 0xFF20A0E0u, 0x80402060u})
                check("one colour", [&](uint32_t* d) { SpanBlend::OverColor(d, c, n); }, [&](int, uint32_t d) { return SpanBlend::Over(c, d); });
        }
    }
}

TEST(SpanBlend, BilinearAndMixesMatchTwoLevelsOfLerp) {
    const std::vector<uint32_t> c00 = Pixels(300, 5), c10 = Pixels(300, 6), c01 = Pixels(300, 7), c11 = Pixels(300, 8);
    std::vector<uint32_t> wx(300), wy(300);
    for (size_t i = 0; i < wx.size(); ++i) {
        wx[i] = static_cast<uint32_t>(i % 257);  // every weight, the ends 0 and 256 included
        wy[i] = static_cast<uint32_t>((i * 7 + 3) % 257);
    }
    for (int n : {0, 1, 3, 4, 7, 300}) {
        std::vector<uint32_t> got(300, 0xDEADBEEFu);
        SpanBlend::Bilinear(got.data(), c00.data(), c10.data(), c01.data(), c11.data(), wx.data(), wy.data(), n);
        for (int i = 0; i < 300; ++i) {
            const size_t k = static_cast<size_t>(i);
            uint32_t want = i < n ? SpanBlend::Lerp(SpanBlend::Lerp(c00[k], c10[k], wx[k]), SpanBlend::Lerp(c01[k], c11[k], wx[k]), wy[k])
                                  : 0xDEADBEEFu;
            ASSERT_EQ(got[k], want) << "pixel " << i << " of " << n;
        }
        // The same in two steps, as the separable resampler does it.
        std::vector<uint32_t> upper(300, 0xDEADBEEFu), lower(300, 0xDEADBEEFu);
        SpanBlend::Mix(upper.data(), c00.data(), c10.data(), wx.data(), n);
        SpanBlend::Mix(lower.data(), c01.data(), c11.data(), wx.data(), n);
        for (uint32_t w : {0u, 1u, 128u, 255u, 256u}) {
            std::vector<uint32_t> mixed(300, 0xDEADBEEFu);
            SpanBlend::Mix(mixed.data(), upper.data(), lower.data(), w, n);
            for (int i = 0; i < 300; ++i) {
                const size_t k = static_cast<size_t>(i);
                uint32_t want = i < n ? SpanBlend::Lerp(SpanBlend::Lerp(c00[k], c10[k], wx[k]), SpanBlend::Lerp(c01[k], c11[k], wx[k]), w)
                                      : 0xDEADBEEFu;
                ASSERT_EQ(mixed[k], want) << "pixel " << i << " of " << n << ", weight " << w;
            }
        }
    }
}
