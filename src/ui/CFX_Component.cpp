#include "ui/CFX_Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Drawable.h"

namespace Utilities::Components {

void CFX_Component::Initialize() {
    if (mInitialized) return;
    mInitialized = true;  // first: Validate may ask for the lifetime
    Validate();
}

float CFX_Component::GetLifeTime() {
    if (!mInitialized) Initialize();
    return lifeTime;
}

void CFX_Component::Play(bool pAutoDeactive, float pCustomLifeTime) {
    mElapsed = 0.0f;
    mCustomLifeTime = pCustomLifeTime > 0.0f ? pCustomLifeTime : GetLifeTime();
    mAutoDeactive = pAutoDeactive;
    enabled(pAutoDeactive);
}

void CFX_Component::SetSortingOrder(int pValue) {
    if (!mInitialized) Initialize();
    for (const auto& r : renderers)
        if (Engine::Drawable* d = r.Get()) d->orderInLayer = pValue;
}

void CFX_Component::Start() { Initialize(); }

void CFX_Component::Update() {
    if (!mAutoDeactive || mCustomLifeTime <= 0.0f) {
        enabled(false);
        return;
    }
    mElapsed += Engine::Time::deltaTime();
    // A sum of float frame times falls a hair short of the lifetime it should reach.
    if (mElapsed < mCustomLifeTime - 1e-4f) return;
    mAutoDeactive = false;
    Clear();
    Stop();
    gameObject()->SetActive(false);
    enabled(false);
    if (onHidden) onHidden();
}

}  // namespace Utilities::Components
