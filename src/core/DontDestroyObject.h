#pragma once
// Marks a holder object whose children (process-wide services and managers) must
// survive scene loads. One frame after it starts, the holder is removed when nothing is
// left under it (its children removed themselves as duplicates, say), and otherwise
// kept across every later scene load.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class DontDestroyObject : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Routine IEKeepIfHoldingChildren();
};
