/*
 * Runs a spider on a thread: it follows a MovingPlatform, stretches the thread sprite to a fixed
 * upper point and switches between idle and moving animations. When the mover stops at its bounds,
 * Awake holds it back and the IEWalk coroutine releases it for one trip at a time, after a rest
 * and an optional warning shake. With other cycle options the mover is left to run by itself, and
 * only Update's thread and animation work applies.
 */
#include "objects/Spider.h"

#include <algorithm>

#include "platform/anim/AnimationPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

void Spider::Awake() {
    MovingPlatform* mover = path.Get();
    mPaced = mover && mover->cycleOption == CycleOption::StopAtBounds;
    // A paced spider sets off only when its rest (and tell) is over.
    if (mPaced) {
        mover->scriptActivated = true;
        mover->authorized = false;
    }
}

void Spider::Start() {
    MovingPlatform* mover = path.Get();
    const Vector2 here = transform().position();
    if (mover && mover->points.size() >= 2) {
        // points[1] is an offset from where the spider starts: from (2, 1) with (0, 3) the
        // thread's end stays at (2, 4) while the spider moves.
        mPointEnd = here + mover->points[1];
    } else {
        // Refused when a scene loads; a spider made in code without one hangs on no thread.
        mPointEnd = here;
        Log::Error("Spider " + gameObject()->name() + ": its path needs at least two points");
    }
    if (mPaced) StartCoroutine(IEWalk());
}

Routine Spider::IEWalk() {
    // The warning is part of the rest, not added to it: waitAtEnds 2 and warnTime 0.5 give 1.5
    // seconds still and 0.5 shaking, while a warnTime of 3 shakes for the whole 2.
    const float warn = std::clamp(warnTime, 0.0f, waitAtEnds);
    for (;;) {
        co_await WaitForSeconds(std::max(waitAtEnds - warn, 0.0f));
        if (warn > 0.0f) {
            if (GameObject* b = body.Get())
                TransformTweens::ShakeRotation(b->transform(), warn, Vector3{0.0f, 0.0f, 12.0f}, 30.0f, 20.0f, false);
            if (!warnSFX.empty())
                SoundManager::Instance()->PlayPositional(warnSFX, transform().position(), maxDistanceSFX, false, 1.0f);
            co_await WaitForSeconds(warn);
            if (GameObject* b = body.Get()) b->transform().localRotation(0.0f);
        }
        MovingPlatform* mover = path.Get();
        if (!mover) co_return;
        // A flag left over from the previous trip could end the wait below at once, so it is
        // cleared before movement is allowed.
        if (mover->endReached()) mover->ResetEndReached();
        mover->AuthorizeMovement();
        // The handle is read again every frame because the mover may be destroyed while this is
        // suspended; the loop then ends, and the null test above finishes the coroutine on the
        // next round.
        do co_await NextFrame();
        while (path.Get() && !path.Get()->endReached());
    }
}

void Spider::Update() {
    if (SpriteRenderer* thread = spriteRenderer.Get()) {
        const float length = Vector2::Distance(transform().position(), mPointEnd);
        if (thread->size.y != length) thread->size = {thread->size.x, length};
    }
    const MovingPlatform* mover = path.Get();
    const bool moving = mover && mover->isMoving();
    // Play is called only when the state changes, so a running animation is not restarted each
    // frame.
    if (moving == mIsMoving) return;
    mIsMoving = moving;
    if (AnimationPlayer* m = model.Get()) m->Play(moving ? moveAnimation : idleAnimation);
}

STICKDUO_COMPONENT(Spider) {
    type.Field(FIELD(spriteRenderer))
        .Custom("path",
                [](Spider& spider, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<Ref<MovingPlatform>>::Read(j, spider.path, ctx);
                    Spider* s = &spider;
                    // Deferred because the mover named here may not have its points loaded yet.
                    ctx.Defer([s](LoadContext& c) {
                        const MovingPlatform* mover = s->path.Get();
                        if (!mover) c.Fail("names no MovingPlatform: the spider needs a path");
                        if (mover->points.size() < 2)
                            c.Fail("its MovingPlatform's points are " + std::to_string(mover->points.size()) +
                                   "; the thread's upper end is point 1, so the path needs at least 2 points");
                    });
                })
        .Field(FIELD(model))
        .Field(FIELD(body))
        .Field(FIELD(idleAnimation))
        .Field(FIELD(moveAnimation))
        .Field(FIELD(waitAtEnds))
        .Field(FIELD(warnTime))
        .Field(FIELD(warnSFX))
        .Field(FIELD(maxDistanceSFX));
}
