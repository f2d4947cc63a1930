#pragma once
// What a stickman wears. Every costume of the rig exists twice, once per stickman of a
// level: the skin of costume `skinId` on the stickman of order n is named
// "<skinId>_<n + 1>" ("7_2" is costume 7 on the second stickman).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class FeedbackPlayer;
class SkeletonAnimation;
}  // namespace Engine

class StickmanSwap;

class StickmanSkin : public Engine::Component {
public:
    // Data. Empty references are looked up at Awake: the swap ability on this object
    // or a parent, the first skeleton on this object or its children.
    Engine::Ref<StickmanSwap> stickmanSwap;                 // gives the order (0 without one)
    Engine::Ref<Engine::SkeletonAnimation> model;           // the stickman's skeletal model
    Engine::Ref<Engine::FeedbackPlayer> changeSkinFeedback;  // may be empty

    void Awake() override;

    // With playFeedback, plays changeSkinFeedback (when set); then dresses the model in
    // SkinName(skinId, order) and puts it back into its setup pose. The model keeps the
    // skin when it is rebuilt (its initialSkinName follows).
    void SetSkin(int skinId, bool playFeedback);

    // "<skinId>_<order + 1>".
    static std::string SkinName(int skinId, int order);
    // The stickman's order (its swap ability's), 0 without one.
    int order() const;
};
