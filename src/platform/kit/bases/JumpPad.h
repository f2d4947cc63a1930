#pragma once
// A spring or bounce pad: a trigger area that launches characters upward. A character
// whose controller is in the area and coming from above (its feet not below the area's
// bottom, and not rising) gets an upward speed of jumpForce, and so does a dynamic body
// (a crate) that falls onto it. With jumpFromBelow, what enters it from below is
// launched too (once per entry). The check runs on the trigger's enter and stay, so a character
// standing on the pad's base, or landing again, is launched each time it comes down.
//
// Each launch plays jumpFeedbacks and invokes jumpEvent (the spring's bounce animation
// is bound there in data). The game's pads override OnTriggerEnter2D, call this class's
// first, then add their own.
#include "platform/engine/Component.h"
#include "platform/engine/DataEvent.h"
#include "platform/engine/Object.h"

namespace Engine {

class Collider2D;
class FeedbackPlayer;

class JumpPad : public Component {
public:
    // Data.
    float jumpForce = 20.0f;       // upward speed given, units/s (rises v²/2|g|)
    bool jumpFromBelow = false;    // launch characters that come from below too
    Ref<FeedbackPlayer> jumpFeedbacks;  // may be empty
    DataEvent jumpEvent;           // each launch

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

    // Launches what `other` belongs to when it qualifies (`entering`: from the trigger's
    // enter, else its stay); true when it did.
    virtual bool Launch(Collider2D& other, bool entering);
};

}  // namespace Engine
