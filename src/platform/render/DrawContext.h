#pragma once
// What a drawable draws with during one camera's pass: the backend, the camera's
// world-to-pixel mapping, and helpers that place sprites, images and meshes given in
// world units. Overlays (the UI) get a context without a camera and draw in pixels.
#include <vector>

#include "platform/render/Affine2D.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace Engine {

class Camera;

class DrawContext {
public:
    // `camera` null: pixel space only.
    DrawContext(RenderBackend& backend, const Camera* camera);

    RenderBackend& backend() { return mBackend; }
    const Camera* camera() const { return mCamera; }
    int width() const { return mBackend.width(); }
    int height() const { return mBackend.height(); }
    // Target pixels per world unit (1 without a camera).
    float pixelsPerUnit() const { return mPpu; }
    // World to target pixels; without a camera, the identity.
    Vector2 ToPixel(Vector2 world) const {
        return {(world.x + mShift.x - mCenter.x) * mPpu + mCenterPx.x,
                mCenterPx.y + mYSign * (world.y + mShift.y - mCenter.y) * mPpu};
    }
    // World units added to everything drawn from now on (a drawable's offset between
    // fixed steps, Transform::DrawOffset); zero without a camera.
    void worldShift(Vector2 shift) {
        if (mCamera) mShift = shift;
    }

    // A sprite placed by `localToWorld`, its pivot at the local origin; flips mirror
    // about the pivot.
    void DrawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color tint, bool flipX = false, bool flipY = false);
    // The same with `localToPixel` mapping the sprite's local units straight to target
    // pixels (what canvas graphics draw with, whatever the camera).
    void DrawSpritePixels(const Sprite& sprite, const Affine2D& localToPixel, Color tint);
    // The `src` pixels of a sprite's image stretched over `localRect` (local world
    // units, y up): the pieces of sliced and tiled sprites.
    void DrawSpritePart(const Sprite& sprite, const RectF& src, const RectF& localRect, const Affine2D& localToWorld,
                        Color tint);
    // An image onto a world parallelogram (corners where the image's top-left,
    // top-right and bottom-left land).
    void DrawImageWorld(const ImagePtr& image, const RectF& src, Vector2 topLeft, Vector2 topRight, Vector2 bottomLeft,
                        Color tint);
    // Triangles with positions in world units (converted in place to pixels).
    void DrawTrianglesWorld(const ImagePtr& image, std::vector<RenderVertex>& vertices, const std::vector<int>& indices);
    // An image into a pixel rectangle (top-left origin).
    void DrawImagePixels(const ImagePtr& image, const RectF& src, const RectF& dst, Color tint);

private:
    // Where `sprite`'s corners land through `m` (top-left, top-right, bottom-left) and the
    // image rectangle they show.
    static void SpriteQuad(const Sprite& sprite, const Affine2D& m, bool flipX, bool flipY, RectF& src, Vector2& tl,
                           Vector2& tr, Vector2& bl);

    RenderBackend& mBackend;
    const Camera* mCamera;
    float mPpu = 1.0f;
    Vector2 mCenter;
    Vector2 mCenterPx;  // where the camera's centre lands, target pixels
    Vector2 mShift;
    float mYSign = 1.0f;
};

}  // namespace Engine
