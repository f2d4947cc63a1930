#include "ui/UIDragController.h"

#include "platform/ui/RectTransform.h"
