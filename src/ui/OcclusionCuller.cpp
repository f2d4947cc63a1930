/*
 * Turns the renderers of registered objects on and off by testing each object against the camera's
 * view rectangle, and only when that view has changed. Start launches a coroutine that finds a
 * camera and sets mInitialized; until then LateUpdate returns at once. mTested and the mLast
 * fields hold the view of the last test, and clearing mTested forces a new one. The list holds raw
 * pointers, so an object must unregister before it dies.
 */
#include "ui/OcclusionCuller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "ui/OcclusionCulledRenderer.h"

using Engine::Camera;

namespace Utilities::Components {
namespace {

constexpr float kTolerance = 1e-5f;  // world units and degrees

}  // namespace

void OcclusionCuller::Register(OcclusionCulledRenderer* renderer) {
    if (!renderer) return;
    if (std::find(mCulledRenderers.begin(), mCulledRenderers.end(), renderer) == mCulledRenderers.end())
        mCulledRenderers.push_back(renderer);
}

void OcclusionCuller::UnRegister(OcclusionCulledRenderer* renderer) {
    auto it = std::find(mCulledRenderers.begin(), mCulledRenderers.end(), renderer);
    if (it != mCulledRenderers.end()) mCulledRenderers.erase(it);
}

void OcclusionCuller::Awake() { Singleton::Claim(this); }

// OnDisable has shown everything, so the remembered view no longer tells what is switched on;
// under a still camera the objects would otherwise stay shown.
void OcclusionCuller::OnEnable() { mTested = false; }

void OcclusionCuller::Start() { StartCoroutine(WaitForCamera()); }

Engine::Routine OcclusionCuller::WaitForCamera() {
    for (;;) {
        Camera* camera = mainCamera.Get();
        if (!camera) camera = Camera::main();
        if (camera) {
            mainCamera = camera;
            mInitialized = true;
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

// The comparison is with the last test, not the last frame, so slow drift adds up: at 4e-6 units a
// frame, the third frame is 1.2e-5 away and triggers a test.
bool OcclusionCuller::SameViewAsLastTest(const Camera& camera) const {
    if (!mTested) return false;
    const Engine::Vector3 d = camera.transform().position() - mLastPosition;
    // Comparing squares avoids a square root.
    return d.x * d.x + d.y * d.y + d.z * d.z <= kTolerance * kTolerance &&
           std::fabs(camera.transform().rotation() - mLastRotation) <= kTolerance &&
           std::fabs(camera.orthographicSize - mLastSize) <= kTolerance && camera.pixelWidth() == mLastPixelWidth &&
           camera.pixelHeight() == mLastPixelHeight;
}

void OcclusionCuller::LateUpdate() {
    if (!mInitialized) return;
    Camera* camera = mainCamera.Get();
    if (!camera) {
        camera = Camera::main();
        if (!camera) return;
        mainCamera = camera;
        // The remembered view belongs to the camera that went away.
        mTested = false;
    }
    if (SameViewAsLastTest(*camera)) return;

    mTested = true;
    mLastPosition = camera->transform().position();
    mLastRotation = camera->transform().rotation();
    mLastSize = camera->orthographicSize;
    mLastPixelWidth = camera->pixelWidth();
    mLastPixelHeight = camera->pixelHeight();

    const Engine::RectF view = camera->WorldView();
    int visible = 0;
    // By index: switching a renderer runs its OnEnable / OnDisable.
    for (size_t i = 0; i < mCulledRenderers.size(); ++i) {
        OcclusionCulledRenderer* r = mCulledRenderers[i];
        if (r->InSidePlanes(view)) {
            r->MakeVisible();
            ++visible;
        } else {
            r->MakeInvisible();
        }
    }
    mVisibleCount = visible;
}

void OcclusionCuller::OnDisable() {
    for (size_t i = 0; i < mCulledRenderers.size(); ++i) mCulledRenderers[i]->MakeVisible();
}

STICKDUO_COMPONENT(OcclusionCuller) { type.Field(FIELD(mainCamera)); }

}  // namespace Utilities::Components
