/*
 * Scrolls a mesh's texture by the game clock. Awake looks the renderer up once, and Update works
 * the shift out afresh from the absolute time, so no rounding error builds up from frame to frame.
 */
#include "objects/Fountain.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

void Fountain::Awake() {
    mRenderer = GetComponent<Engine::MeshRenderer>();
    if (!mRenderer)
        Engine::Log::Warning("Fountain on \"" + gameObject()->name() + "\" has no MeshRenderer: the water stands still");
}

void Fountain::Update() {
    if (!mRenderer) return;
    // Stays in double until the whole repeats are removed: 7200.5 s at speed 0.5 gives 3600.25,
    // and 0.25 is sent. A negative speed works as well, because floor rounds down: -0.25 becomes
    // 0.75.
    double offset = Engine::Time::timeAsDouble() * scrollSpeed;
    mOffset = static_cast<float>(offset);
    // Whole repeats look the same: the material gets the fraction, precise after hours too.
    auto shift = static_cast<float>(offset - std::floor(offset));
    mRenderer->material.SetTextureOffset(mainTex, horizontal ? Engine::Vector2{shift, 0.0f} : Engine::Vector2{0.0f, shift});
}

STICKDUO_COMPONENT(Fountain) {
    type.Check("mainTex",
               [](const Fountain& f) {
                   return f.mainTex == "_MainTex" ? std::string() : std::string("the only texture property is \"_MainTex\"");
               })
        .Field(FIELD(scrollSpeed))
        .Field(FIELD(mainTex))
        .Field(FIELD(horizontal));
}
