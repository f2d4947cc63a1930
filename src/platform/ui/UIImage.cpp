/*
 * Draws a sprite, or a plain white one in its place, into a UI rectangle. DrawGraphic settles the
 * tint and the sprite, then hands over by type to a single quad, the nine slices or a partial
 * fill. Local rectangles have y up while sprite rectangles count image rows downwards, so the code
 * that crops or maps vertically swaps the two ends. The end of the file binds the fields to their
 * data names and registers the alpha for animation.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/NineSlice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GreyscaleSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UiBindings.h"

namespace Engine {
namespace {

// Where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the unit vector out to the square's edge: 30 degrees
    // gives (0.866, 0.5) and so (1, 0.577). Sine and cosine are not both zero, so m stays above 0.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

SpritePtr UIImage::sprite() const { return mSprite.Resolve(spriteName); }

void UIImage::SetSprite(SpritePtr s) { mSprite.Set(std::move(s), spriteName); }

float UIImage::CanvasUnitsPerPixel(const Sprite& s, float referencePixelsPerUnit) const {
    // A multiplier of zero or less counts as 1, which keeps the division below meaningful. With a
    // reference of 100 and a sprite of 200 pixels per unit, each pixel takes 0.5 canvas units.
    float m = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    return referencePixelsPerUnit / (s.pixelsPerUnit() * m);
}

Vector2 UIImage::NativeSize() const {
    SpritePtr s = sprite();
    if (!s) return {};
    // Without a canvas above it the size falls back to 100, the same default that UIDrawContext
    // has.
    Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    float k = CanvasUnitsPerPixel(*s, canvas ? canvas->referencePixelsPerUnit : 100.0f);
    return {s->rect().width() * k, s->rect().height() * k};
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a sprite the rect is left alone; NativeSize would return zero and collapse it.
    if (!rt || !sprite()) return;
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the whole
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = NativeSize();
}

RectF UIImage::AspectRect(const Sprite& s, const RectF& r) const {
    // The heights are divisors below, so an empty sprite or rect comes back unchanged.
    if (!preserveAspect || s.rect().height() <= 0 || r.height() <= 0) return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    float spriteRatio = s.rect().width() / s.rect().height();
    float rectRatio = r.width() / r.height();
    RectF out = r;
    // The sprite is wider than the rect, so the width stays and the height shrinks. The spare
    // height is shared out by the pivot: a 200 x 100 sprite in a 100 x 100 rect gets h = 50, and a
    // pivot.y of 0.5 leaves 25 below and 25 above.
    if (spriteRatio > rectRatio) {
        float h = r.width() / spriteRatio;
        out.yMin = r.yMin + (r.height() - h) * pivot.y;
        out.yMax = out.yMin + h;
    } else {
        float w = r.height() * spriteRatio;
        out.xMin = r.xMin + (r.width() - w) * pivot.x;
        out.xMax = out.xMin + w;
    }
    return out;
}

void UIImage::DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& m) {
    Color tint = DrawColor(ctx.alpha);
    if (tint.a <= 0.0f) return;
    SpritePtr s = sprite();
    if (!s) s = SpriteLibrary::Default().Get("White");
    else if (greyscale) s = GreyscaleSprites::Get(s);
    if (!s || !s->image()) return;
    switch (type) {
        case ImageType::Simple: ctx.DrawQuad(s->image(), s->rect(), AspectRect(*s, rect), m, tint); break;
        case ImageType::Sliced: DrawSliced(ctx, *s, rect, m, tint, ctx.referencePixelsPerUnit); break;
        case ImageType::Filled: DrawFilled(ctx, *s, AspectRect(*s, rect), m, tint); break;
    }
}

void UIImage::DrawSliced(UIDrawContext& ctx, const Sprite& s, const RectF& local, const Affine2D& m, Color tint, float refPpu) {
    const SpriteBorder& b = s.border();
    const RectF& r = s.rect();
    if (b.IsZero()) {
        ctx.DrawQuad(s.image(), r, local, m, tint);
        return;
    }
    // The scale affects only how large the borders come out on the canvas; the source pieces stay
    // in sprite pixels.
    for (const NineSlice::Piece& p : NineSlice::Cut(s, local, CanvasUnitsPerPixel(s, refPpu)))
        if (!p.centre || fillCenter) ctx.DrawQuad(s.image(), p.src, p.dst, m, tint);
}

void UIImage::DrawFilled(UIDrawContext& ctx, const Sprite& s, const RectF& local, const Affine2D& m, Color tint) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    const RectF& r = s.rect();
    // A full image needs no cropping, and this also means DrawRadial is not reached with a whole
    // turn.
    if (f >= 1.0f) {
        ctx.DrawQuad(s.image(), r, local, m, tint);
        return;
    }
    // The target and the source are cut by the same fraction, so the sprite is cropped and not
    // squeezed. At f = 0.25 from the left, a 200 unit rect and an 80 pixel sprite give 50 units
    // showing the first 20 pixels. An origin other than 1 acts as 0 for both straight fills.
    RectF part = local, src = r;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) {
                part.xMin = local.xMax - local.width() * f;
                src.xMin = r.xMax - r.width() * f;
            } else {
                part.xMax = local.xMin + local.width() * f;
                src.xMax = r.xMin + r.width() * f;
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) {  // from the top: the image's first rows
                part.yMin = local.yMax - local.height() * f;
                src.yMax = r.yMin + r.height() * f;
            } else {
                part.yMax = local.yMin + local.height() * f;
                // Filling from the bottom keeps the image's last rows, so the source loses its
                // start while the target loses its top.
                src.yMin = r.yMax - r.height() * f;
            }
            break;
        case FillMethod::Radial360: DrawRadial(ctx, s, local, m, tint); return;
    }
    ctx.DrawQuad(s.image(), src, part, m, tint);
}

void UIImage::DrawRadial(UIDrawContext& ctx, const Sprite& s, const RectF& local, const Affine2D& m, Color tint) {
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    // Degrees run counter-clockwise from the right with y up, hence the negative direction for a
    // clockwise fill.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    // The outline: the start ray, every corner inside the sweep, the end ray.
    // Corners are 90 degrees apart: the first one past the start, then every 90.
    std::vector<float> angles{start};
    // Adding 720 keeps the dividend positive, as fmod takes its sign. The four starts lie midway
    // between corners, so first is 45 either way round. Half a fill clockwise from the bottom
    // sweeps 180 degrees and meets corners at 45 and 135, giving the angles -90, -135, -225 and
    // -270: the left half.
    float first = std::fmod((45.0f - start) * dir + 720.0f, 90.0f);
    if (first <= 0.0f) first += 90.0f;
    // The strict comparison leaves a corner lying exactly on the end ray to the line after the
    // loop, so it is not added twice.
    for (float off = first; off < sweep; off += 90.0f) angles.push_back(start + dir * off);
    angles.push_back(start + dir * sweep);

    const Image& img = *s.image();
    const RectF& r = s.rect();
    const float iw = static_cast<float>(img.width()), ih = static_cast<float>(img.height());
    const Vector2 c = local.center(), half = local.size() * 0.5f;
    // Maps a point of the square to a position in the rect and to a uv over the whole image, not
    // just the sprite's part. The v is taken from yMax downwards because image rows run down.
    auto vertex = [&](Vector2 q) {  // q in [-1, 1]²
        float fx = (q.x + 1.0f) * 0.5f, fy = (q.y + 1.0f) * 0.5f;
        return RenderVertex{{c.x + q.x * half.x, c.y + q.y * half.y},
                            {(r.xMin + fx * r.width()) / iw, (r.yMax - fy * r.height()) / ih},
                            tint};
    };
    std::vector<RenderVertex> vertices{vertex({0, 0})};
    std::vector<int> indices;
    for (float a : angles) vertices.push_back(vertex(SquareEdge(a)));
    // A fan around vertex 0, the centre: each pair of neighbouring outline points makes one
    // triangle, so four angles give three.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    ctx.DrawTriangles(s.image(), vertices, indices, m);
}

STICKDUO_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled});

STICKDUO_ENUM(FillMethod,
              {"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360});

STICKDUO_COMPONENT_NAMED(UIImage, "Image") {
    BindGraphicFields(type)
        .Field("sprite", &UIImage::spriteName)
        .Field(FIELD(type))
        .Field(FIELD(preserveAspect))
        .Field(FIELD(fillCenter))
        .Field(FIELD(fillMethod))
        .Field(FIELD(fillAmount))
        .Field(FIELD(fillClockwise))
        .Field(FIELD(fillOrigin))
        .Field(FIELD(pixelsPerUnitMultiplier))
        .Field(FIELD(greyscale));
}

// A property clips animate.
STICKDUO_REGISTRATIONS {
    AnimationProperties::Register(
        "Image.color.a", [](GameObject* go) { auto* c = go->GetComponent<UIImage>(); return c ? c->color.a : 0.0f; },
        [](GameObject* go, float a) {
            // An object without a UIImage is skipped here, and reads as 0 in the getter above.
            if (auto* c = go->GetComponent<UIImage>()) c->color.a = a;
        });
}

}  // namespace Engine
