/*
 * Builds a skin name from the costume and the stickman's order and puts it on both the model's
 * stored start skin and its live skeleton. The two are kept in step, so a refused name is rolled
 * back.
 */
#include "level/StickmanSkin.h"

#include "level/StickmanSwap.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

void StickmanSkin::Awake() {
    if (!stickmanSwap) stickmanSwap = gameObject()->GetComponentInParent<StickmanSwap>();
    if (!model) model = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

std::string StickmanSkin::SkinName(int skinId, int order) {
    return std::to_string(skinId) + "_" + std::to_string(order + 1);
}

// Read from the swap ability at each call, so a later change of Order counts from the next
// SetSkin.
int StickmanSkin::order() const { return stickmanSwap ? stickmanSwap->Order : 0; }

void StickmanSkin::SetSkin(int skinId, bool playFeedback) {
    // The feedback comes first and does not depend on the outcome: it plays even without a model
    // or with an unknown skin.
    if (playFeedback)
        if (Engine::FeedbackPlayer* f = changeSkinFeedback.Get()) f->PlayFeedbacks();
    Engine::SkeletonAnimation* m = model.Get();
    if (!m) return;
    std::string name = SkinName(skinId, order());
    std::string previous = m->initialSkinName;
    // Stored before the skeleton is asked for. With no skeleton yet, the name stays on the model
    // unchecked.
    m->initialSkinName = name;
    Engine::Skeleton* skeleton = m->skeleton();
    if (!skeleton) return;
    // An unknown name keeps the current skin (the skeleton warns), and so does a rebuild.
    if (!skeleton->SetSkin(name)) m->initialSkinName = previous;
    skeleton->SetToSetupPose();
}

STICKDUO_COMPONENT(StickmanSkin) {
    type.Field(FIELD(stickmanSwap))
        .Field(FIELD(model))
        .Field(FIELD(changeSkinFeedback));
}
