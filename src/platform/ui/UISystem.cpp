/*
 * Runs the UI of one world: lays out its canvases, turns pointers into calls on selectables and
 * draws the overlay canvases. Each frame BeginFrame lays out first, so that presses and hover are
 * tested against current positions, and advances the transitions last. A pointer's press lives in
 * mPresses from PointerDown until PointerUp or PointerCancel, and remembers the selectable it
 * began on. Click sends a scripted press down the same path after CanClick has checked that it
 * would arrive. Screen positions here are in pixels with y down.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Engine {

UISystem* UISystem::sCurrent = nullptr;

UISystem::UISystem(World& world, Renderer* renderer, int overlayOrder) : mWorld(world), mRenderer(renderer) {
    // The instances form a stack linked by mPrevious, with sCurrent at its top.
    mPrevious = sCurrent;
    sCurrent = this;
    if (mRenderer) mOverlayId = mRenderer->AddOverlay([this](DrawContext& ctx) { Draw(ctx); }, overlayOrder);
}

UISystem::~UISystem() {
    // The overlay's callback captures this, so it has to go before the object does.
    if (mRenderer) mRenderer->RemoveOverlay(mOverlayId);
    if (sCurrent == this) {
        sCurrent = mPrevious;
    } else {
        // Not the newest one: find the instance that points here and link it past this one. With
        // A, B, C created in that order, destroying B makes C point to A.
        for (UISystem* s = sCurrent; s; s = s->mPrevious)
            if (s->mPrevious == this) {
                s->mPrevious = mPrevious;
                break;
            }
    }
}

UISystem* UISystem::Current() { return sCurrent; }

void UISystem::screenSize(int width, int height) {
    // A zero or negative size is ignored and the last usable one kept.
    if (width > 0 && height > 0) mScreen = {static_cast<float>(width), static_cast<float>(height)};
}

void UISystem::Layout() {
    // The canvases fill the list again on each layout, so entries from the previous one must not
    // remain.
    mSelectables.clear();
    for (Canvas* c : Canvas::RootCanvases(mWorld)) c->Layout(&mSelectables);
}

void UISystem::BeginFrame(World& world) {
    // The cameras draw on the screen the UI lays out for: they know its shape before the
    // frame's game code frames the stage (a headless run draws only for screenshots).
    const int w = static_cast<int>(mScreen.x), h = static_cast<int>(mScreen.y);
    for (Camera* c : Camera::allCameras(&world))
        if (c->targetWidth() != w || c->targetHeight() != h) c->SetPixelSize(w, h);
    Layout();
    ReadInput();
    UpdateHover();
    const float dt = Time::unscaledDeltaTime();
    for (Selectable* s : mSelectables) s->UpdateTransition(dt);
}

void UISystem::SceneUnloading(World&) {
    // Presses are dropped without OnPointerUp or a click, so a pointer still held gets no further
    // calls for that press.
    mPresses.clear();
    mHovered.Reset();
}

void UISystem::Draw(DrawContext& ctx) {
    // The real target size is learnt here, and the next BeginFrame hands it to the cameras and the
    // layout.
    screenSize(ctx.width(), ctx.height());
    for (Canvas* c : Canvas::RootCanvases(mWorld))
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) c->DrawOverlay(ctx);
}

Graphic* UISystem::Raycast(Vector2 screen) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases(mWorld);
    // Overlays over world space canvases, each set from the top down.
    std::stable_partition(canvases.begin(), canvases.end(), [](Canvas* c) { return c->renderMode == RenderMode::ScreenSpaceOverlay; });
    // Canvases come in drawing order, so each set is reversed to test the one drawn last first.
    // World canvases W1, W2 and overlays O1, O2 listed as W1, O1, W2, O2 are tested as O2, O1, W2,
    // W1. The partition has to be stable for this to hold.
    auto overlaysEnd = std::find_if(canvases.begin(), canvases.end(), [](Canvas* c) { return c->renderMode != RenderMode::ScreenSpaceOverlay; });
    std::reverse(canvases.begin(), overlaysEnd);
    std::reverse(overlaysEnd, canvases.end());
    for (Canvas* c : canvases)
        if (Graphic* hit = c->Raycast(screen)) return hit;
    return nullptr;
}

Selectable* UISystem::HandlerOf(Graphic* hit) {
    if (!hit) return nullptr;
    // The nearest enabled selectable at or above the hit graphic answers, so a press on a button's
    // label reaches the button. One that is enabled but not interactable is still returned and
    // hides those further up.
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Selectable* UISystem::SelectableAt(Vector2 screen) { return HandlerOf(Raycast(screen)); }

UISystem::Press* UISystem::Find(int64_t id) {
    // The result points into mPresses, so it must not be used after a press is added or removed.
    for (Press& p : mPresses)
        if (p.id == id) return &p;
    return nullptr;
}

bool UISystem::IsPointerCaptured(int64_t id) const {
    // True for a press that began on a graphic even if no selectable took it; a pointer without a
    // recorded press gives false.
    for (const Press& p : mPresses)
        if (p.id == id) return p.onUi;
    return false;
}

void UISystem::PointerDown(int64_t id, Vector2 screen) {
    PointerCancel(id);  // a second down without an up starts afresh
    Graphic* hit = Raycast(screen);
    Selectable* target = HandlerOf(hit);
    Press p{id, target, false, true, hit != nullptr};
    // A selectable that has only just appeared lets the press fall through unanswered.
    if (target && target->AcceptsTaps()) {
        p.pressed = true;
        // Recorded before the callback, so code run by OnPointerDown already finds the press.
        mPresses.push_back(p);
        target->OnPointerDown();
        return;
    }
    mPresses.push_back(p);
}

void UISystem::PointerMove(int64_t id, Vector2 screen) {
    Press* p = Find(id);
    if (!p || !p->pressed) return;
    Selectable* target = p->target.Get();
    if (!target) return;
    bool inside = SelectableAt(screen) == target;
    // Only crossings are reported. The press starts as inside, so the first call can only be an
    // exit.
    if (inside == p->inside) return;
    // Updated before the callback, which may change mPresses and leave p pointing at nothing
    // valid.
    p->inside = inside;
    if (inside) target->OnPointerEnter();
    else target->OnPointerExit();
}

void UISystem::PointerUp(int64_t id, Vector2 screen) {
    Press* found = Find(id);
    if (!found) return;
    // Copied and erased before any callback, so a handler that starts or cancels presses does not
    // meet this one again.
    Press p = *found;
    std::erase_if(mPresses, [id](const Press& q) { return q.id == id; });
    Selectable* target = p.target.Get();
    if (!target || !p.pressed) return;
    // Measured before OnPointerUp, whose handler may move or hide things. The reference is then
    // tested again, since that handler may also have destroyed or disabled the target; a release
    // elsewhere gives no click.
    bool over = SelectableAt(screen) == target;
    Ref<Selectable> keep = target;
    target->OnPointerUp();
    if (over && keep && keep->IsInteractable()) keep->OnPointerClick();
}

void UISystem::PointerCancel(int64_t id) {
    Press* found = Find(id);
    if (!found) return;
    Press p = *found;
    std::erase_if(mPresses, [id](const Press& q) { return q.id == id; });
    // Releases the pressed state without a click.
    if (Selectable* t = p.target.Get(); t && p.pressed) t->OnPointerUp();
}

void UISystem::ReadInput() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    // Input positions have y up: y = 100 on a screen 1920 high becomes 1820.
    auto toScreen = [this](Vector2 p) { return Vector2{p.x, mScreen.y - p.y}; };
    const auto& pointers = input->pointers();
    // Presses whose pointer is gone (a replay switched, the pad lost) end without a click.
    std::vector<int64_t> gone;
    for (const Press& p : mPresses) {
        // Click's own pointer is not among the input system's pointers and would look lost.
        if (p.id == kClickPointer) continue;
        bool present = std::any_of(pointers.begin(), pointers.end(), [&](const PointerState& s) { return s.id == p.id; });
        if (!present) gone.push_back(p.id);
    }
    for (int64_t id : gone) PointerCancel(id);
    for (const PointerState& s : pointers) {
        // Down, move, up in this order let a tap that begins and ends within one frame still
        // click. The press starts at startPosition, so a pointer that has already slid off its
        // target gets the exit before the release.
        if (s.down) PointerDown(s.id, toScreen(s.startPosition));
        if (s.held || s.up) PointerMove(s.id, toScreen(s.position));
        if (s.up) PointerUp(s.id, toScreen(s.position));
    }
}

void UISystem::UpdateHover() {
    InputSystem* input = InputSystem::Current();
    Selectable* now = nullptr;
    // With another device in use now stays null, which ends a hover left over from the mouse.
    if (input && input->lastDevice() == InputDevice::Mouse) {
        Vector2 m = input->mousePosition();
        now = SelectableAt({m.x, mScreen.y - m.y});
    }
    Selectable* before = mHovered.Get();
    if (before == now) return;
    if (before) before->hovered(false);
    if (now) now->hovered(true);
    mHovered = now;
}

bool UISystem::CanClick(const std::string& path, bool whole, std::string& error, Vector2* point) {
    GameObject* go = mWorld.FindByPath(path, true);
    // The comma expression stores the message and returns false; the same form is used for the
    // other refusals below.
    if (!go) return error = "no object at \"" + path + "\"", false;
    if (!go->activeInHierarchy()) return error = "\"" + path + "\" is not active", false;
    Selectable* target = nullptr;
    for (Selectable* s : go->GetComponents<Selectable>())
        if (s->isActiveAndEnabled()) {
            target = s;
            break;
        }
    if (!target) {
        error = go->GetComponent<Selectable>() ? "\"" + path + "\" is not interactable (its button or toggle is disabled)"
                                               : "\"" + path + "\" has no Button or Toggle";
        return false;
    }
    if (!target->IsInteractable()) return error = "\"" + path + "\" is not interactable", false;
    auto* rt = go->GetComponent<RectTransform>();
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (!rt || !canvas) return error = "\"" + path + "\" is not on a canvas", false;
    // Objects may have moved or been created since the last BeginFrame, so the positions and the
    // hit test below need a new layout.
    Layout();
    // Points exactly on the edge count as on screen.
    auto offScreen = [this](Vector2 p) { return p.x < 0 || p.y < 0 || p.x > mScreen.x || p.y > mScreen.y; };
    Vector2 screen = canvas->CanvasWorldToScreen(rt->WorldCenter());
    if (offScreen(screen)) {
        char where[64];
        std::snprintf(where, sizeof where, "(%.0f, %.0f)", screen.x, screen.y);
        return error = "\"" + path + "\" is off screen (its centre is at " + where + ")", false;
    }
    // Click passes false here, so a control that is partly cut off can still be clicked through
    // its centre.
    if (whole) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            const Vector2 p = canvas->CanvasWorldToScreen(c);
            if (offScreen(p)) {
                char where[64];
                std::snprintf(where, sizeof where, "(%.0f, %.0f)", p.x, p.y);
                return error = "\"" + path + "\" is cut off by the screen's edge (a corner at " + where + ")", false;
            }
        }
    }
    Graphic* hit = Raycast(screen);
    // Uses the lookup a real press uses, so a graphic inside the target, such as its label, does
    // not count as covering it.
    if (HandlerOf(hit) != target) {
        error = hit ? "\"" + path + "\" is covered by " + hit->gameObject()->Path()
                    : "\"" + path + "\" takes no pointers at its centre (no raycast target there)";
        return false;
    }
    if (point) *point = screen;
    return true;
}

double UISystem::TapGuardLeft(const std::string& path) {
    GameObject* go = mWorld.FindByPath(path, true);
    if (!go) return 0.0;
    for (Selectable* s : go->GetComponents<Selectable>())
        if (s->isActiveAndEnabled()) return s->tapGuardLeft();
    return 0.0;
}

bool UISystem::Click(const std::string& path, std::string& error) {
    Vector2 screen;
    if (!CanClick(path, false, error, &screen)) return false;
    // Checked here because PointerDown would let such a press fall through without an error, and
    // the caller would take it for a click.
    if (const double left = TapGuardLeft(path); left > 0.0) {
        char text[96];
        std::snprintf(text, sizeof text, "has only just appeared: it takes taps in %.2f s", left);
        return error = "\"" + path + "\" " + text, false;
    }
    PointerDown(kClickPointer, screen);
    PointerUp(kClickPointer, screen);
    return true;
}

}  // namespace Engine
