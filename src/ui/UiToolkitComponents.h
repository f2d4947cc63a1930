#pragma once
// Component types of the in-house UI toolkit, for scene data: JustButton, SimpleButton,
// SimpleTMPButton (with the engine Button's fields and their own under their own names),
// CustomToggleGroup (ToggleGroup's fields and "dynamicBackground"), CustomToggleSlider
// and CustomToggleTab (Toggle's fields, "isOn" and "group" included, and their own), and
// the enumeration JustButton::PivotForScale by value name ("Bot", "Center", ...).
// Callbacks (onPointerDown, OnClickOnLock ...) are code's, not data.
#include "platform/engine/ComponentRegistry.h"

void RegisterUiToolkitComponents(Engine::ComponentRegistry& registry);
