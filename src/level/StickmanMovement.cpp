/*
 * Switches a walking or running character that touches a wall on either side to the wall-pushing
 * state, unless a pushable block is under it.
 */
#include "level/StickmanMovement.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/bases/PushableBlock.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"

// Null ground counts as not pushable, so HandleWalls passes the controller's result on unchecked.
bool StickmanMovement::IsPushable(const Engine::GameObject* ground) {
    return ground && ground->GetComponent<Engine::PushableBlock>() != nullptr;
}

void StickmanMovement::HandleWalls() {
    Engine::Character* ch = character();
    Engine::CharacterController* c = controller();
    if (!ch || !c || !stopWalkingWhenCollidingWithAWall) return;
    Engine::MovementState s = ch->movementState.CurrentState;
    // PushWall itself also returns here, so the state is not entered twice; ending it happens
    // elsewhere.
    if (s != Engine::MovementState::Walking && s != Engine::MovementState::Running) return;
    const auto& state = c->State();
    if (!state.IsCollidingLeft && !state.IsCollidingRight) return;
    // Tests what is underfoot, not the wall touched.
    if (IsPushable(c->StandingOnObject())) return;
    ch->movementState.ChangeState(Engine::MovementState::PushWall);
}

STICKDUO_COMPONENT(StickmanMovement, "CharacterHorizontalMovement") {}
