#pragma once
// The fields every collider has in data, for the .cpp files that register colliders:
// offset, isTrigger, density and "sharedMaterial": {"friction": f, "bounciness": b}.
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Collider2D.h"

namespace Engine {

// Reads {"friction": f, "bounciness": b} into the collider's shared material.
void ReadColliderMaterial(Collider2D& c, const nlohmann::json& j, LoadContext& ctx);

template <typename T>
TypeBinding<T>& BindColliderFields(TypeBinding<T>& binding) {
    return binding.Field("offset", static_cast<Vector2 T::*>(&T::offset))
        .Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .Field("density", static_cast<float T::*>(&T::density))
        .Custom("sharedMaterial", [](T& c, const nlohmann::json& j, LoadContext& ctx) { ReadColliderMaterial(c, j, ctx); });
}

}  // namespace Engine
