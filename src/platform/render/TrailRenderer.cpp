/*
 * Leaves timed points behind a moving object and draws them as a tapering, fading strip.
 * LateUpdate drops expired points and adds new ones. BuildPoints joins the object's current
 * position to the surviving points and works out width, colour and texture coordinate for each.
 * WorldBounds and Draw both build from it, so they follow the object even between two left points.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    // Index 0 is the oldest point; an index out of range gives a zero vector.
    return index >= 0 && index < positionCount() ? mPoints[static_cast<size_t>(index)].position : Vector3{};
}

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where the object is, not where it was.
    mPoints.clear();
    // Makes the next emitting LateUpdate leave a point at once, without measuring from the old
    // place.
    mHasLast = false;
}

void TrailRenderer::LateUpdate() {
    // Points are appended in time order, so expiry only has to look at the front. It runs before
    // the emitting check, so a trail that has stopped emitting still dies away.
    const double now = Time::timeAsDouble();
    while (!mPoints.empty() && now - mPoints.front().born >= time) mPoints.pop_front();
    if (!emitting) return;
    Vector3 p = transform().position();
    // A still object leaves nothing, even once its old points have gone.
    if (!mHasLast || Vector2::Distance(mLastLeft, p) >= minVertexDistance) {
        // Position and birth time are stored together, while mLastLeft keeps the place after the
        // point itself has expired.
        mPoints.push_back({p, now});
        mLastLeft = p;
        mHasLast = true;
    }
}

std::vector<LineStrip::Point> TrailRenderer::BuildPoints() const {
    std::vector<LineStrip::Point> pts;
    const double now = Time::timeAsDouble();
    Vector3 head = transform().position();
    // Newest first: the head, then the points from the latest back.
    std::vector<std::pair<Vector2, float>> chain;  // position, age 0..1
    chain.push_back({head, 0.0f});
    for (auto it = mPoints.rbegin(); it != mPoints.rend(); ++it) {
        // A point born 0.5 s ago with a time of 2 has age 0.25, so a width going from 0.2 to 0 is
        // 0.15 there.
        float age = time > 0 ? static_cast<float>((now - it->born) / time) : 1.0f;
        // Drops points that coincide with their neighbour, as the newest one does with the head
        // just after it was left; a segment of no length has no direction.
        if (Vector2::Distance(chain.back().first, it->position) < 1e-5f) continue;
        chain.push_back({it->position, std::clamp(age, 0.0f, 1.0f)});
    }
    // The head alone makes no band, so the result is empty and WorldBounds reports false.
    if (chain.size() < 2) return pts;
    float along = 0.0f, total = 0.0f;
    for (size_t i = 1; i < chain.size(); ++i) total += Vector2::Distance(chain[i - 1].first, chain[i].first);
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) along += Vector2::Distance(chain[i - 1].first, chain[i].first);
        float t = chain[i].second;
        // Stretch spreads the texture once over the whole length; other modes use the distance in
        // world units. With segments of 1 and 3 units, the middle point gets 0.25 or 1.
        float u = textureMode == LineTextureMode::Stretch ? (total > 0 ? along / total : 0.0f) : along;
        u = u * material.tiling.x + material.offset.x;
        Color c = Color::Lerp(startColor, endColor, t);
        const Color& mc = material.color;
        pts.push_back({chain[i].first, startWidth + (endWidth - startWidth) * t, {c.r * mc.r, c.g * mc.g, c.b * mc.b, c.a * mc.a}, u});
    }
    return pts;
}

bool TrailRenderer::WorldBounds(RectF& out) const {
    auto pts = BuildPoints();
    if (pts.empty()) return false;
    out = LineStrip::Bounds(pts);
    return true;
}

void TrailRenderer::Draw(DrawContext& ctx) {
    LineStrip::Draw(ctx, material, BuildPoints(), mVertices, mIndices);
}

STICKDUO_COMPONENT(TrailRenderer) {
    BindDrawableFields(type)        .Field(FIELD(time))
        .Field(FIELD(minVertexDistance))
        .Field(FIELD(startWidth))
        .Field(FIELD(endWidth))
        .Field(FIELD(startColor))
        .Field(FIELD(endColor))
        .Field(FIELD(material))
        .Field(FIELD(textureMode))
        .Field(FIELD(emitting));
}

}  // namespace Engine
