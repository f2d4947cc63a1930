#pragma once
// A band that follows its object: a point is left behind whenever the object has moved
// minVertexDistance from the last one, and each point lives `time` seconds of game
// time. Width and colour go from start (at the object) to end (at the oldest point) by
// age, so a trail narrows and fades as it ages. The object's current position is
// always the head of the band.
#include <deque>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace Engine {

class TrailRenderer : public Drawable {
public:
    float time = 1.0f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Material material;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool emitting = true;

    // Forgets every point left behind.
    void Clear() { mPoints.clear(); }
    // Points left behind (not counting the head).
    int positionCount() const { return static_cast<int>(mPoints.size()); }
    Vector3 GetPosition(int index) const;

    void OnEnable() override;
    void LateUpdate() override;
    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

    std::vector<LineStrip::Point> BuildPoints() const;

private:
    struct TrailPoint {
        Vector3 position;
        double born;
    };
    std::deque<TrailPoint> mPoints;  // oldest first
    Vector3 mLastLeft;               // where the newest point was left (it may have expired)
    bool mHasLast = false;
    std::vector<RenderVertex> mVertices;
    std::vector<int> mIndices;
};

}  // namespace Engine
