/*
 * Draws a string as a single tinted quad: the shared rasterizer makes an image at the target's
 * pixel density, and DrawGraphic aligns it inside the rectangle. Layout is in canvas units and
 * rasterizing in pixels, with ppu converting between them. StyleAt serves both measuring, at a ppu
 * of 1, and drawing. Best fit searches for a whole font size by measuring and remembers its last
 * answer.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UiBindings.h"

namespace Engine {

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

TextStyle Text::StyleAt(float units, float ppu, float wrapUnits) const {
    TextStyle s;
    s.fontSize = std::max(1.0f, units * ppu);
    s.bold = bold;
    s.color = {color.r, color.g, color.b, 1.0f};  // alpha is applied when drawn
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.wrapWidth = wrap && wrapUnits > 0.0f ? wrapUnits * ppu : 0.0f;
    // Relies on the enumerators counting from 0 in rows of left, centre, right: a value of 5
    // leaves 2, which is right.
    int h = static_cast<int>(alignment) % 3;
    s.alignment = h == 0 ? TextAlignment::Left : h == 1 ? TextAlignment::Center : TextAlignment::Right;
    return s;
}

Vector2 Text::preferredSize() const {
    return TextRasterizer::Shared().Measure(text, StyleAt(fontSize, 1.0f, 0.0f));
}

float Text::FittedFontSize(Vector2 size) const {
    if (!bestFit || text.empty()) return fontSize;
    std::string key = text + '\x1f' + std::to_string(size.x) + 'x' + std::to_string(size.y) + '/' + std::to_string(minSize) + '-' +
                      std::to_string(maxSize) + (bold ? "b" : "") + (wrap ? "w" : "") + std::to_string(lineSpacing);
    // Only the latest result is kept, which spares a label that stays the same from measuring
    // again on each draw.
    if (key == mFitKey) return mFitSize;
    auto fits = [&](int units) {
        Vector2 m = TextRasterizer::Shared().Measure(text, StyleAt(static_cast<float>(units), 1.0f, size.x));
        return m.x <= size.x + 0.5f && m.y <= size.y + 0.5f;
    };
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
    // If no size fits, this smallest one is returned and the text overflows.
    int best = lo;
    while (lo <= hi) {
        // The halving assumes that a size fits whenever a larger one does. From 10 to 40 with 17
        // the largest that fits, it tries 25, 17, 21, 19 and 18, then ends with 17.
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    mFitKey = std::move(key);
    mFitSize = static_cast<float>(best);
    return mFitSize;
}

void Text::DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& m) {
    if (text.empty()) return;
    Color rc = canvasRendererColor();
    // The label's own red, green and blue are already in the image through StyleAt, so the tint
    // leaves them out; its alpha is not, so it comes in here.
    Color tint{rc.r, rc.g, rc.b, color.a * rc.a * ctx.alpha};
    if (tint.a <= 0.0f) return;
    const float ppu = ctx.pixelsPerUnit();
    if (ppu <= 0.0f) return;
    TextStyle style = StyleAt(FittedFontSize(rect.size()), ppu, rect.width());
    ImagePtr img = TextRasterizer::Shared().Rasterize(text, style);
    if (!img) return;
    const float w = static_cast<float>(img->width()) / ppu, h = static_cast<float>(img->height()) / ppu;
    // The fraction divides the leftover space: a 60-wide image in a 100-wide rectangle at 0.5
    // starts 20 in. If the image is wider, the leftover is negative and the overflow is shared out
    // the same way.
    float x = rect.xMin + (rect.width() - w) * HorizontalFraction(alignment);
    float yTop = rect.yMax - (rect.height() - h) * VerticalFraction(alignment);
    // Whole target pixels when the label is upright and unscaled, so glyphs stay crisp.
    Affine2D mm = m;
    if (std::fabs(m.xAxis.y) < 1e-4f && std::fabs(m.yAxis.x) < 1e-4f) {
        Vector2 tl = m.Apply({x, yTop});
        Vector2 snapped{std::round(tl.x), std::round(tl.y)};
        // Shifts the whole quad by at most half a pixel per axis, leaving its size alone. The test
        // above looks only at the cross terms of the axes.
        mm.origin += snapped - tl;
    }
    ctx.DrawQuad(img, {}, {x, yTop - h, x + w, yTop}, mm, tint);
}

STICKDUO_ENUM(TextAnchor,
              {"UpperLeft", TextAnchor::UpperLeft},
              {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight},
              {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter},
              {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft},
              {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight});

STICKDUO_COMPONENT(Text) {
    BindGraphicFields(type)
        .Field(FIELD(text))
        .Field(FIELD(fontSize))
        .Field(FIELD(bold))
        .Field(FIELD(alignment))
        .Field(FIELD(wrap))
        .Field(FIELD(richText))
        .Field(FIELD(lineSpacing))
        .Field(FIELD(bestFit))
        .Field(FIELD(minSize))
        .Field(FIELD(maxSize));
}

// A property clips animate.
STICKDUO_REGISTRATIONS {
    AnimationProperties::Register(
        "Text.color.a", [](GameObject* go) { auto* c = go->GetComponent<Text>(); return c ? c->color.a : 0.0f; },
        [](GameObject* go, float a) {
            // StyleAt fixes alpha at 1, so animating it changes the tint and not the style given
            // to the rasterizer.
            if (auto* c = go->GetComponent<Text>()) c->color.a = a;
        });
}

}  // namespace Engine
