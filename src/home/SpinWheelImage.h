#pragma once
// The spin wheel's turning disc ("SpinWheelImage" in data, an Image with its fields).
// Standing still it draws its picture (the anti-aliased art, kept by the compositor once
// it holds still). While it turns it draws the same disc as flat-coloured triangles
// instead: `sliceColors.size()` slices, the first centred at the top and the rest
// counter-clockwise, each in its colour out to `bandInner` of the radius and in its
// `bandColors` entry from there to the edge, with a divider `dividerWidth` of the radius
// wide where two slices meet. The picture must show the same disc (sprites/home/
// spin_wheel). A picture turned to a new angle every frame is resampled whole each frame,
// corners included (about 7 ms at 1080x1920 with the software compositor); flat spans
// cost a fraction of that, and the edges' softness is not missed on a wheel in motion.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIImage.h"

class SpinWheelImage : public Engine::UIImage {
public:
    std::vector<Engine::Color> sliceColors, bandColors;
    Engine::Color dividerColor = Engine::Color::White();
    float bandInner = 0.907f;      // fraction of the radius where a slice's band starts
    float dividerWidth = 0.019f;   // fraction of the radius
    int segmentsPerSlice = 8;      // arc steps of each slice

    void DrawGraphic(Engine::UIDrawContext& ctx, const Engine::RectF& rect, const Engine::Affine2D& localToPixel) override;
    // It was drawn as flat geometry in the last frame (it was turning).
    bool drewGeometry() const { return mDrewGeometry; }

private:
    bool mHasAngle = false;
    float mLastAngle = 0.0f;
    bool mDrewGeometry = false;
    std::vector<Engine::RenderVertex> mVertices;
    std::vector<int> mIndices;
};
