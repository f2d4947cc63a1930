#pragma once
// Registers the kit's managers, GUI and feedback components for scene data, with their
// fields by name: SoundManager, GameManager, LevelManager, CheckPoint, KitCamera,
// LoadingSceneManager, GUIManager, TouchButton, TouchAxisPad, TouchJoystick,
// TouchPauseButton, FeedbackPlayer; and the enums FeedbackKind ("Sound", "Particles",
// "Flash", "ScalePunch") and MovementControls ("Arrows", "Joystick").
// LevelManager's "levelBounds" is written [xMin, yMin, xMax, yMax] in world units.
// FacingDirection is registered with the character components.
namespace Engine {

class ComponentRegistry;

void RegisterKitManagerComponents(ComponentRegistry& registry);

}  // namespace Engine
