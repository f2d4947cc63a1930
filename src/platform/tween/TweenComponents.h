#pragma once
// Data names of the tween enums (Ease, LoopType, RotateMode), so components of other
// modules can have fields of these types in scene data ("ease": "OutBack"). The tween
// module has no components of its own.
namespace Engine {

class ComponentRegistry;

void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace Engine
