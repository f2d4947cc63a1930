#pragma once
// A marker with no behaviour: level data tags objects that belong to a tutorial with it.
#include "platform/engine/Component.h"

class TutShow : public Engine::Component {};
