#pragma once
// Component types of the in-house UI toolkit, for scene data: JustButton, SimpleButton,
// SimpleTMPButton (with the engine Button's fields and their own under their own names),
// CustomToggleGroup (ToggleGroup's fields and "dynamicBackground"), CustomToggleSlider
// and CustomToggleTab (Toggle's fields, "isOn" and "group" included, and their own), the
// layout helpers MyAlignment, HorizontalAlignmentUI, ContentRectSizeFilter, UIGridScaler,
// ResolutionFixer, ImageWithText and ImageWithBackground (their fields under their own
// names; "Align", "AutoSize", "RepositionChildren" and "Match" callable from data-bound
// events), and the enumerations JustButton::PivotForScale, HorizontalAlignmentUI::Alignment
// and ImageWithText::AutoResizeType by value name ("Bot", "Center", "FixedWith", ...).
// Callbacks (onPointerDown, OnClickOnLock ...) are code's, not data.
#include "platform/engine/ComponentRegistry.h"

void RegisterUiToolkitComponents(Engine::ComponentRegistry& registry);
