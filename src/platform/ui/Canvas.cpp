/*
 * Lays out, draws and hit-tests the tree of UI objects under a canvas. Layout fits the root to the
 * screen and syncs the rects from parent to child; the draw and raycast walks then work out the
 * same child rects again from the parent's rect. Both drawing entry points run Layout first, while
 * Raycast does not and sees the tree as it stands. The walks share one way of reading a node's
 * components and of passing group settings down. A static list of canvases lets RootCanvases find
 * the ones of a world.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UISystem.h"

namespace Engine {
namespace {

// Holds plain pointers that it doesn't own: the Canvas constructor adds one and the destructor
// removes it. As a function-local static it is built on first use, whatever the order of static
// initialisation.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// What one object of a canvas tree holds for the passes, found in one sweep over its
// components.
struct NodeParts {
    RectTransform* rect = nullptr;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
    CanvasGroup* group = nullptr;
    GridLayoutGroup* grid = nullptr;
    Selectable* selectables[2] = {};
    int selectableCount = 0;

    // Keeps the first RectTransform and the first enabled group and grid. Graphics past the fourth
    // and selectables past the second are ignored. Selectables are taken even when disabled,
    // unlike graphics, groups and grids, so users of the list must check their state.
    explicit NodeParts(const GameObject& go) {
        for (const auto& c : go.components()) {
            Component* p = c.get();
            if (p->IsDestroying()) continue;
            if (!rect)
                if (auto* r = dynamic_cast<RectTransform*>(p)) { rect = r; continue; }
            if (auto* g = dynamic_cast<Graphic*>(p)) {
                if (graphicCount < 4 && g->isActiveAndEnabled()) graphics[graphicCount++] = g;
                continue;
            }
            if (auto* s = dynamic_cast<Selectable*>(p)) {
                if (selectableCount < 2) selectables[selectableCount++] = s;
                continue;
            }
            if (!group)
                if (auto* cg = dynamic_cast<CanvasGroup*>(p)) {
                    if (cg->isActiveAndEnabled()) group = cg;
                    continue;
                }
            if (!grid)
                if (auto* gl = dynamic_cast<GridLayoutGroup*>(p)) {
                    if (gl->isActiveAndEnabled()) grid = gl;
                    continue;
                }
        }
    }
};

// Visits a parent before its children, since a child's rect is worked out from its parent's.
// Selectables are appended in that same order, and inactive children are skipped with everything
// below them.
void LayoutNode(GameObject& go, const RectF& rect, std::vector<Selectable*>* selectables) {
    NodeParts parts(go);
    // Runs before the children are synced and measured, so what the grid changes on them counts in
    // this same pass.
    if (parts.grid) parts.grid->SetLayout();
    if (selectables)
        for (int i = 0; i < parts.selectableCount; ++i) selectables->push_back(parts.selectables[i]);
    // A node without a RectTransform gives its children a default rect, not the one of a
    // grandparent.
    const RectF inner = parts.rect ? rect : RectF{};
    for (Transform* t : go.transform().children()) {
        GameObject* child = t->gameObject();
        if (!child->activeSelf()) continue;
        RectF childRect;
        if (auto* crt = child->GetComponent<RectTransform>()) {
            crt->Sync(inner);
            childRect = crt->RectIn(inner);
        }
        LayoutNode(*child, childRect, selectables);
    }
}

// Draws a node's own graphics, then its children in order, so children cover their parent and
// later siblings cover earlier ones. Alpha multiplies down the tree: a group at 0.5 inside another
// at 0.5 draws at 0.25, or at 0.5 if it ignores parent groups.
void DrawNode(UIDrawContext& u, GameObject& go, const RectF& rect, float alpha) {
    NodeParts parts(go);
    if (parts.group) alpha = parts.group->ignoreParentGroups ? parts.group->alpha : alpha * parts.group->alpha;
    if (alpha <= 0.0f) return;  // nothing below can show
    if (parts.rect && parts.graphicCount > 0) {
        Affine2D m = u.LocalToPixel(go.transform());
        // The context is shared by the whole walk, so alpha has to be set again for each node that
        // draws.
        u.alpha = alpha;
        for (int i = 0; i < parts.graphicCount; ++i) parts.graphics[i]->DrawGraphic(u, rect, m);
    }
    const RectF inner = parts.rect ? rect : RectF{};
    for (Transform* t : go.transform().children()) {
        GameObject* child = t->gameObject();
        if (!child->activeSelf()) continue;
        RectF childRect;
        if (auto* crt = child->GetComponent<RectTransform>()) childRect = crt->RectIn(inner);
        DrawNode(u, *child, childRect, alpha);
    }
}

// Searches in the reverse of the draw order: children from last to first, then the node's own
// graphics from last to first. The first hit is therefore the one drawn on top. Group alpha plays
// no part in this walk.
Graphic* RaycastNode(GameObject& go, Vector3 point, const RectF& rect, bool blocks) {
    NodeParts parts(go);
    if (parts.group) blocks = parts.group->ignoreParentGroups ? parts.group->blocksRaycasts : blocks && parts.group->blocksRaycasts;
    const RectF inner = parts.rect ? rect : RectF{};
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* child = (*it)->gameObject();
        if (!child->activeSelf()) continue;
        RectF childRect;
        if (auto* crt = child->GetComponent<RectTransform>()) childRect = crt->RectIn(inner);
        if (Graphic* hit = RaycastNode(*child, point, childRect, blocks)) return hit;
    }
    // Tested only after the children, because a group further down with ignoreParentGroups can
    // turn blocking on again for its own subtree.
    if (!blocks || !parts.rect || parts.graphicCount == 0) return nullptr;
    // The rect is in the node's local space, so the point must be brought there before the test.
    Vector3 local = go.transform().InverseTransformPoint(point);
    for (int i = parts.graphicCount - 1; i >= 0; --i) {
        Graphic* g = parts.graphics[i];
        if (g->raycastTarget && g->HitLocal({local.x, local.y}, rect)) return g;
    }
    return nullptr;
}

}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Awake() {
    rectTransform();
    orderInLayer = sortingOrder;
}

// Adds the RectTransform if the object has none, and returns null while the canvas has no object.
// Const methods can't add one and use GetComponent instead.
RectTransform* Canvas::rectTransform() {
    if (!gameObject()) return nullptr;
    if (auto* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

// The configured scaleFactor applies in constant size mode and also when a screen or reference
// size isn't positive. A result that isn't above 0 becomes 1, so RefreshRoot can divide by it.
float Canvas::ComputeScaleFactor(Vector2 screen) const {
    float s = scaleFactor;
    if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
        screen.x > 0 && screen.y > 0) {
        float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Blends the logarithms, so doubling one axis and halving the other cancel out at
                // m = 0.5. With kx = 4, ky = 1 and m = 0.5 the result is 2, where a plain average
                // gives 2.5; Expand would take 1 and Shrink 4.
                s = std::exp2(std::log2(kx) * (1.0f - m) + std::log2(ky) * m);
                break;
            }
            case ScreenMatchMode::Expand: s = std::min(kx, ky); break;
            case ScreenMatchMode::Shrink: s = std::max(kx, ky); break;
        }
    }
    return s > 0.0f ? s : 1.0f;
}

// Without a UISystem the reference resolution stands in for the screen, so ScaleWithScreenSize
// comes out at a scale of 1.
Vector2 Canvas::screenSize() const {
    if (UISystem* ui = UISystem::Current()) return ui->screenSize();
    return referenceResolution;
}

bool Canvas::isRootCanvas() const {
    if (!gameObject()) return false;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Makes one world unit equal one screen pixel for a root overlay canvas. For a 1920 x 1080 screen
// and s = 1.5, the size becomes 1280 x 720, scaled by 1.5 and centred at (960, 540). Scale,
// rotation and position are set only when they differ, so an unchanged screen causes no transform
// writes.
void Canvas::RefreshRoot() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen = screenSize();
    float s = ComputeScaleFactor(screen);
    mPixelsPerUnit = s;
    Transform& t = transform();
    if (!(t.localScale() == Vector3{s, s, 1.0f})) t.localScale({s, s, 1.0f});
    if (t.localRotation() != 0.0f) t.localRotation(0.0f);
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {screen.x / s, screen.y / s};
    if (!(rt->anchoredPosition() == Vector2{screen.x * 0.5f, screen.y * 0.5f})) rt->anchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        GameObject* go = c->gameObject();
        if (!go || go->world() != &world || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        out.push_back(c);
    }
    // World-space canvases come before overlays whatever their sortingOrder: one at order 10 still
    // precedes an overlay at -5. Creation order settles ties.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool wa = a->renderMode == RenderMode::WorldSpace, wb = b->renderMode == RenderMode::WorldSpace;
        if (wa != wb) return wa;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

// RefreshRoot must come before rt->rect() is read, because it sets the size the whole tree is laid
// out in. Selectables are appended to the caller's list, which isn't cleared here; null skips
// collecting them.
void Canvas::Layout(std::vector<Selectable*>* selectables) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Copied on each layout as well as in Awake, so a sortingOrder changed at run time takes
    // effect.
    orderInLayer = sortingOrder;
    RefreshRoot();
    rt->SyncHierarchy();
    LayoutNode(*gameObject(), rt->rect(), selectables);
}

// Expects Layout to have run already. The walk starts at alpha 1, and the draw call count is
// stored afterwards.
void Canvas::DrawWith(DrawContext& ctx, const Affine2D& worldToPixel, float pixelsPerUnit) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIDrawContext u(ctx, worldToPixel, pixelsPerUnit);
    u.referencePixelsPerUnit = referencePixelsPerUnit;
    DrawNode(u, *gameObject(), rt->rect(), 1.0f);
    mDrawn = u.drawCalls;
}

void Canvas::DrawOverlay(DrawContext& ctx) {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    Layout();
    // Flips y, as canvas y grows upwards and pixel y downwards: at height 1080, (100, 80) lands on
    // pixel (100, 1000).
    Affine2D worldToPixel{{0.0f, static_cast<float>(ctx.height())}, {1.0f, 0.0f}, {0.0f, -1.0f}};
    DrawWith(ctx, worldToPixel, mPixelsPerUnit);
}

// Covers the canvas's own four corners only; children reaching outside its rect don't widen the
// bounds.
bool Canvas::WorldBounds(RectF& out) const {
    if (renderMode != RenderMode::WorldSpace) return false;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    out = RectF::Empty();
    for (const Vector3& p : c) out.Encapsulate(Vector2{p.x, p.y});
    return true;
}

void Canvas::Draw(DrawContext& ctx) {
    if (renderMode != RenderMode::WorldSpace || !ctx.camera()) return;
    Layout();
    Vector2 o = ctx.ToPixel({0.0f, 0.0f});
    // Builds the mapping from three sampled points: where the origin lands, and how far one unit
    // along x and along y moves from there.
    Affine2D worldToPixel{o, ctx.ToPixel({1.0f, 0.0f}) - o, ctx.ToPixel({0.0f, 1.0f}) - o};
    // Converts from pixels per world unit to pixels per canvas unit: 100 pixels at a canvas scale
    // of 0.01 gives 1. The absolute value keeps it positive for a mirrored canvas.
    mPixelsPerUnit = ctx.pixelsPerUnit() * std::fabs(transform().lossyScale().x);
    DrawWith(ctx, worldToPixel, mPixelsPerUnit);
}

// Overlay world coordinates already are screen pixels, so they pass through unchanged, as they do
// when no camera is found. Otherwise z is replaced by the canvas's own, putting the point at its
// depth.
Vector3 Canvas::ScreenToCanvasWorld(Vector2 screen, const Camera* camera) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return {screen.x, screen.y, 0.0f};
    if (!camera) camera = Camera::main();
    if (!camera) return {screen.x, screen.y, 0.0f};
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, transform().position().z};
}

Vector2 Canvas::CanvasWorldToScreen(Vector3 world, const Camera* camera) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
    if (!camera) camera = Camera::main();
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Graphic* Canvas::Raycast(Vector2 screen, const Camera* camera) {
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    return RaycastNode(*gameObject(), ScreenToCanvasWorld(screen, camera), rt->rect(), true);
}

STICKDUO_ENUM(RenderMode,
              {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace});

STICKDUO_ENUM(CanvasScaleMode,
              {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize});

STICKDUO_ENUM(ScreenMatchMode,
              {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
              {"Expand", ScreenMatchMode::Expand},
              {"Shrink", ScreenMatchMode::Shrink});

STICKDUO_COMPONENT(Canvas) {
    // A pointer to an inherited member has the base class in its type, so sortingLayer is cast to
    // a Canvas member pointer for Field.
    type.Field(FIELD(renderMode))
        .Field(FIELD(sortingOrder))
        .Field("sortingLayer", static_cast<std::string Canvas::*>(&Canvas::sortingLayer))
        .Field(FIELD(uiScaleMode))
        .Field(FIELD(referenceResolution))
        .Field(FIELD(screenMatchMode))
        .Field(FIELD(matchWidthOrHeight))
        .Field(FIELD(scaleFactor))
        .Field(FIELD(referencePixelsPerUnit));
}

}  // namespace Engine
