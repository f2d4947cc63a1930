#pragma once
// Switches off the renderers of registered objects (OcclusionCulledRenderer) while they
// are outside the camera's view. One per scene, reached through Instance().
//
// When it starts it waits, a frame at a time, for a camera (`mainCamera`, else the
// scene's main camera, Camera::main) and keeps it. From then on, in LateUpdate, it tests
// every registered object against the camera's visible world rectangle, shows those
// that overlap it (MakeVisible), hides the rest (MakeInvisible) and counts the shown
// ones in visibleCount(). It tests only when the view changed since the last test: the
// camera moved (more than 1e-5 units), turned (more than 1e-5 degrees), zoomed
// (orthographicSize, by more than 1e-5 units) or its pixel size changed; a frame with a
// still camera costs a few comparisons and allocates nothing. A camera that goes away
// is replaced by the scene's main camera when there is one. A camera moved by a
// LateUpdate that runs after the culler's (a follow camera that joined the frame later)
// is seen at the next frame's test.
//
// Disabled, it shows every registered object; enabled again, it tests at the next
// LateUpdate whether or not the camera moved.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Singleton.h"

namespace Engine {
class Camera;
}

namespace Utilities::Components {

class OcclusionCulledRenderer;

class OcclusionCuller : public Engine::Component {
public:
    // Level data: the camera whose view decides; empty: the scene's main camera, taken
    // once there is one.
    Engine::Ref<Engine::Camera> mainCamera;

    // The kept culler while it lives, else the first one found in the current world,
    // inactive or disabled ones included (they exist, and cull once they run; then
    // kept); nullptr when there is none.
    using Singleton = Engine::SceneSingleton<OcclusionCuller, Engine::SingletonFind::IncludeInactive>;
    static OcclusionCuller* Instance() { return Singleton::Instance(); }

    // Adds `renderer` unless it is registered already (or null).
    void Register(OcclusionCulledRenderer* renderer);
    // Removes `renderer` when it is registered.
    void UnRegister(OcclusionCulledRenderer* renderer);

    // Registered objects, in registration order.
    const std::vector<OcclusionCulledRenderer*>& culledRenderers() const { return mCulledRenderers; }
    // Registered objects found in view at the last test.
    int visibleCount() const { return mVisibleCount; }
    // A camera has been found; tests run from the next LateUpdate.
    bool initialized() const { return mInitialized; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::Routine WaitForCamera();
    // True when `camera` shows what it showed at the last test (and there was one).
    bool SameViewAsLastTest(const Engine::Camera& camera) const;

    std::vector<OcclusionCulledRenderer*> mCulledRenderers;
    int mVisibleCount = 0;
    bool mInitialized = false;

    // The camera at the last test.
    bool mTested = false;
    Engine::Vector3 mLastPosition;
    float mLastRotation = 0.0f;
    float mLastSize = 0.0f;
    int mLastPixelWidth = 0;
    int mLastPixelHeight = 0;
};

}  // namespace Utilities::Components
