/*
 * Restarts a one-shot skeleton animation whenever a collider tagged "Player" enters. The component
 * stores nothing between entries: it looks the skeleton up each time and gives up quietly when
 * there is none.
 */
#include "objects/Grass.h"

#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

using namespace Engine;

void Grass::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    StopAllCoroutines();
    auto* skeleton = gameObject()->GetComponentInChildren<SkeletonAnimation>();
    if (!skeleton) return;
    if (AnimationState* state = skeleton->state()) state->SetAnimation(0, kImpact, false);
}

STICKDUO_COMPONENT(Grass) {}
