#pragma once
// Runs the UI: lays out every canvas of its world, turns fingers and the mouse into
// button and toggle events, and draws the screen canvases as a Renderer overlay.
//
//   UISystem ui(world, &renderer);   // registers the overlay (order 0)
//   world.AddSystem(&ui);            // after the InputSystem and the Renderer
//
// Each frame (BeginFrame, after input): layout; then each pointer of the InputSystem:
// one that goes down on a selectable presses it, moving tracks whether it is still
// over it (the pressed tint), and releasing it over the same selectable clicks it;
// released elsewhere, nothing happens. Then tints move toward their state's colour.
// Hit tests go to the top-most graphic that blocks pointers (see Canvas::Raycast):
// overlay canvases from the highest sortingOrder down, then world space canvases;
// what is found passes the event up to the nearest selectable above it (a label on a
// button presses the button; a selectable that is not interactable swallows it).
//
// Screen coordinates here are pixels of the drawn frame with (0, 0) at the bottom-left
// (as Camera's screen points); pointer positions (top-left origin) are taken in the
// same pixels. The screen size follows the overlay's target each frame it draws;
// without a renderer (headless) it is what screenSize(w, h) set, 1080 x 1920 at first.
// At the start of each frame the world's cameras take that size as their target's, so
// game code frames the stage for the screen it is drawn on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class Canvas;
class DrawContext;
class GameObject;
class Graphic;
class Renderer;
class Selectable;
class World;

class UISystem : public FrameSystem {
public:
    // `renderer` may be null (headless): then Draw is only called by whoever wants a
    // picture (a screenshot renderer's overlay).
    explicit UISystem(World& world, Renderer* renderer = nullptr, int overlayOrder = 0);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The newest system alive (canvases read the screen size from it), or nullptr.
    static UISystem* Current();

    World& world() { return mWorld; }
    Vector2 screenSize() const { return mScreen; }
    void screenSize(int width, int height);

    void BeginFrame(World& world) override;
    void SceneUnloading(World& world) override;

    // Lays out every canvas (tints untouched).
    void Layout();
    // Lays out and draws the overlay canvases into `ctx` (pixel space), taking its size
    // as the screen's.
    void Draw(DrawContext& ctx);

    // The top-most graphic that blocks pointers at a screen point, or nullptr.
    Graphic* Raycast(Vector2 screenPoint);
    // The selectable a pointer at that point would press (may be non-interactable).
    Selectable* SelectableAt(Vector2 screenPoint);
    // Whether a UI element takes pointers at that point (touch controls ignore those).
    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // Whether the pointer `id` went down on a UI element and is still held.
    bool IsPointerCaptured(int64_t id) const;

    // Pointer events in screen points (y up), as the frame feeds them from the input
    // system; tools and tests may feed them directly.
    void PointerDown(int64_t id, Vector2 screenPoint);
    void PointerMove(int64_t id, Vector2 screenPoint);
    void PointerUp(int64_t id, Vector2 screenPoint);
    void PointerCancel(int64_t id);

    // The automation script's click: the object at `path` must be active and hold an
    // interactable button or toggle; a pointer then goes down and up at the centre of
    // its rect through the same hit test as a finger, so an element covered by another
    // one is not clicked ("... is covered by /Path/Of/Cover"). A button shown less than
    // its tap guard ago (Selectable.h) is not clicked either. False with `error` set.
    bool Click(const std::string& path, std::string& error);
    // Seconds before the selectable at `path` takes taps (0: now, or nothing there).
    double TapGuardLeft(const std::string& path);
    // Whether Click would reach the element now (active, interactable, its centre on
    // screen and not covered); with `whole`, also that no corner of it is off screen.
    // `error` says why not; `point` gets the screen point a click would press.
    bool CanClick(const std::string& path, bool whole, std::string& error, Vector2* point = nullptr);
    // The pointer id Click uses.
    static constexpr int64_t kClickPointer = -3;

private:
    struct Press {
        int64_t id;
        Ref<Selectable> target;  // what went down (may be empty: down on nothing)
        bool pressed = false;    // the target was interactable and took the press
        bool inside = false;
        bool onUi = false;
    };

    void ReadInput();
    void UpdateHover();
    Press* Find(int64_t id);
    static Selectable* HandlerOf(Graphic* hit);

    static UISystem* sCurrent;
    UISystem* mPrevious = nullptr;

    World& mWorld;
    Renderer* mRenderer = nullptr;
    int mOverlayId = 0;
    Vector2 mScreen{1080.0f, 1920.0f};
    std::vector<Press> mPresses;
    std::vector<Selectable*> mSelectables;  // met by the last layout
    Ref<Selectable> mHovered;
};

}  // namespace Engine
