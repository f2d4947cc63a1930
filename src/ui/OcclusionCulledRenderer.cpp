/*
 * Switches a group of drawables off and on for view culling, and remembers which ones it switched
 * off itself. Awake fills the list if needed, registers with the culler and may hide the group at
 * once; OnDestroy unregisters and then restores. The marks in mSwitchedOff match renderers by
 * index, so the list must not be reordered while drawables are hidden.
 */
#include "ui/OcclusionCulledRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "ui/OcclusionCuller.h"

using Engine::Drawable;
using Engine::RectF;

namespace Utilities::Components {
namespace {

// It or an object above it is queued for destruction: switching it on now would run
// OnEnable in the middle of its teardown.
bool Dying(const Drawable& d) {
    if (d.IsDestroying()) return true;
    for (const Engine::Transform* t = &d.transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroying()) return true;
    return false;
}

bool Overlaps(const Drawable& d, const RectF& view) {
    RectF bounds;
    // A drawable without bounds is judged by its position alone, as a single point.
    if (d.WorldBounds(bounds)) return bounds.Overlaps(view);
    const Engine::Vector3 p = d.transform().position();
    return view.Contains(Engine::Vector2{p.x, p.y});
}

}  // namespace

void OcclusionCulledRenderer::MakeVisible() {
    // The list can change length after the marks were made; the shorter length keeps both indexes
    // valid.
    const size_t n = std::min(mSwitchedOff.size(), renderers.size());
    for (size_t i = 0; i < n; ++i) {
        if (!mSwitchedOff[i]) continue;
        Drawable* d = renderers[i].Get();
        // The mark stays set, so a later call would try this drawable again.
        if (d && Dying(*d)) continue;
        mSwitchedOff[i] = 0;
        if (d) d->enabled(true);
    }
}

void OcclusionCulledRenderer::MakeInvisible() {
    // Resizing keeps the existing marks and adds cleared ones for new entries.
    if (mSwitchedOff.size() != renderers.size()) mSwitchedOff.resize(renderers.size(), 0);
    for (size_t i = 0; i < renderers.size(); ++i) {
        Drawable* d = renderers[i].Get();
        // A drawable that is already off gets no new mark, so MakeVisible will not switch on what
        // other code disabled. Repeated calls also keep earlier marks intact.
        if (!d || !d->enabled()) continue;
        d->enabled(false);
        mSwitchedOff[i] = 1;
    }
}

bool OcclusionCulledRenderer::IsVisible() const {
    for (const auto& r : renderers)
        if (const Drawable* d = r.Get(); d && d->isVisible()) return true;
    return false;
}

bool OcclusionCulledRenderer::InsideCamera(const Engine::Camera& camera) const {
    return InSidePlanes(camera.WorldView());
}

bool OcclusionCulledRenderer::InSidePlanes(const RectF& view) const {
    // One overlapping drawable is enough to count the whole group as inside. Disabled ones are
    // tested too, and an empty list counts as outside.
    for (const auto& r : renderers)
        if (const Drawable* d = r.Get(); d && Overlaps(*d, view)) return true;
    return false;
}

void OcclusionCulledRenderer::CacheRenderers() {
    switch (scheme) {
        case RendererCachingScheme::Self: {
            Drawable* own = GetComponent<Drawable>();
            if (!own) {
                // This return and the one for no children found leave the list and the marks
                // untouched.
                Engine::Log::Warning(gameObject()->name() +
                                     " has DistanceCulledRenderer component with SELF caching scheme but has no renderer component!");
                return;
            }
            renderers.assign(1, Engine::Ref<Drawable>(own));
            break;
        }
        case RendererCachingScheme::Children: {
            std::vector<Drawable*> found = gameObject()->GetComponentsInChildren<Drawable>(true);
            if (found.empty()) return;
            renderers.assign(found.begin(), found.end());
            break;
        }
        case RendererCachingScheme::Manual: return;
    }
    // Forgets what was switched off, so call this only while nothing is hidden.
    mSwitchedOff.assign(renderers.size(), 0);
}

void OcclusionCulledRenderer::Awake() {
    // A list filled in the level data takes precedence over the scheme.
    if (renderers.empty()) CacheRenderers();
    OcclusionCuller* culler = OcclusionCuller::Instance();
    if (!culler || isStatic) return;
    // Remembered so that OnDestroy unregisters from this same culler, whatever Instance() returns
    // by then.
    mCuller = culler;
    culler->Register(this);
    // Hides nothing at this point unless the culler is already running.
    if (!culler->initialized() || !culler->isActiveAndEnabled()) return;
    if (const Engine::Camera* camera = culler->mainCamera.Get(); camera && !InsideCamera(*camera)) MakeInvisible();
}

void OcclusionCulledRenderer::OnDestroy() {
    if (OcclusionCuller* culler = mCuller.Get()) culler->UnRegister(this);
    // Restores drawables that outlive this component; those being destroyed are skipped.
    MakeVisible();
}

STICKDUO_ENUM(RendererCachingScheme,
              {"Self", RendererCachingScheme::Self},
              {"Manual", RendererCachingScheme::Manual},
              {"Children", RendererCachingScheme::Children});

STICKDUO_COMPONENT(OcclusionCulledRenderer) {
    type.Field(FIELD(isStatic))
        .Field(FIELD(renderers))
        .Field(FIELD(scheme));
}

}  // namespace Utilities::Components
