#pragma once
// The base of what a canvas draws (Image, Text): a colour with alpha, whether it takes
// pointers (raycastTarget), and a second colour the toolkit drives on its own (button
// tints, a toggle's check mark shown or hidden) that multiplies `color` when drawn, so
// a game's own colour changes and the toolkit's never overwrite each other.
//
// A graphic draws while its component is active and enabled, inside its object's
// RectTransform rect; without a RectTransform it draws nothing and takes no pointers.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/RectF.h"

namespace Engine {

class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The toolkit's multiplier (white unless a selectable or toggle set it).
    Color canvasRendererColor() const { return mRendererColor; }
    void SetCanvasRendererColor(Color c) { mRendererColor = c; }

    RectTransform* rectTransform() const;
    // color × canvasRendererColor × the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Draws into `rect` (its RectTransform's rect, local units) mapped by `localToPixel`.
    virtual void DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) = 0;
    // Whether a local point counts as a hit (the whole rect by default).
    virtual bool HitLocal(Vector2 local, const RectF& rect) const { return rect.Contains(local); }

private:
    Color mRendererColor = Color::White();
};

}  // namespace Engine
