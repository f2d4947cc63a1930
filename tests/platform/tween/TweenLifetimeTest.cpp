// Tweens whose targets die, whose system goes away, and callbacks that start, kill and
// complete tweens while the system is updating. Run under AddressSanitizer: a tween that
// touched a freed object or a callback destroyed while it runs shows up here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

using namespace Engine;

namespace {

// Holds the tweened float itself, so a getter or setter run after its destruction would touch
// freed memory.
class Gauge : public Component {
public:
    float level = 0.0f;
};

class TweenLifetimeTest : public TweenTesting::TweenFixture {
protected:
    // Callbacks append here in the order they run; comparing the whole list catches a missing one,
    // an extra one or a swapped pair.
    std::vector<std::string> log;
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    // Moves t over 1 s, eight frames of 1/8 s, and logs each kind of callback, so a silent stop
    // (updates only) can be told from an ordinary end.
    Tween Watched(Transform& t, const std::string& name) {
        return TransformTweens::LocalMoveX(t, 5.0f, 1.0f)
            .OnUpdate(Note(name + " update"))
            .OnComplete(Note(name + " complete"))
            .OnKill(Note(name + " kill"));
    }
};

TEST_F(TweenLifetimeTest, ATweenOnADestroyedObjectStopsSilentlyAndItsHandleGoesQuiet) {
    GameObject* doomed = Make("Doomed");
    Tween tween = Watched(doomed->transform(), "move");
    Frames(2);
    world.Destroy(doomed);
    Frames(1);  // still moves in this frame: the object goes at the commit point after it
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(tween.IsActive()) << "gone as soon as its object is";
    Frames(3);
    // The tween is already gone, so none of these calls may revive it or store a callback that
    // runs later: the log has to stay at its three updates.
    tween.SetEase(Ease::OutBack).SetLoops(3).OnComplete(Note("late"));
    tween.Pause();
    tween.Play();
    tween.Kill();
    tween.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"move update", "move update", "move update"})) << "no OnComplete, no OnKill";
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, AccessorsCapturingTheTargetAreNeverCalledAfterItDies) {
    GameObject* holder = Make("Holder");
    GameObject* child = world.CreateGameObject("Child", &holder->transform());
    auto* gauge = child->AddComponent<Gauge>();
    world.Commit();
    Tween tween = Tweens::To(gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1.0f, 1.0f)
                      .OnKill(Note("kill"));
    // Still waiting when its target dies: the 0.5 s delay takes four frames and the parent is
    // destroyed after one. The four frames below run past the end of the delay, when a surviving
    // tween would read its start value from the dead transform.
    Tween delayed = TransformTweens::Scale(child->transform(), 2.0f, 1.0f).SetDelay(0.5f).OnKill(Note("kill"));
    Frames(1);
    world.Destroy(holder);  // the parent: its child and the gauge go with it
    Frames(4);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, AHandleOfAnObjectAlreadyGoneStopsTheTweenAtOnce) {
    GameObject* go = Make("Short-lived");
    Ref<GameObject> ref(go);
    world.Destroy(go);
    world.Commit();
    float v = 0.0f;
    // SetTarget meets a reference to a destroyed object and ends the tween there and then, so
    // OnKill lands on a handle that has already ended and v stays at 0.
    Tween tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(ref).OnKill(Note("kill"));
    EXPECT_FALSE(tween.IsActive());
    Frames(2);
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, ASequenceStopsSilentlyWhenOneOfItsTweensLosesItsTarget) {
    GameObject* panel = Make("Panel");
    GameObject* badge = Make("Badge");
    Sequence seq = Tweens::CreateSequence()
                       .Append(Watched(panel->transform(), "panel"))
                       .Append(TransformTweens::Scale(badge->transform(), 2.0f, 0.5f))
                       .AppendCallback(Note("shown"))
                       .OnComplete(Note("seq complete"))
                       .OnKill(Note("seq kill"));
    Frames(2);
    world.Destroy(badge);
    // The badge dies while the panel still moves, yet the sequence goes on until it reaches the
    // badge's tween: all eight panel updates and the panel's completion are logged first.
    // Undisturbed, it would end at frame twelve (1 s + 0.5 s); fourteen have run by now, so
    // "shown" and the sequence's own callbacks had time to appear.
    Frames(12);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"panel update", "panel update", "panel update", "panel update",
                                             "panel update", "panel update", "panel update", "panel update",
                                             "panel complete"}));
}

TEST_F(TweenLifetimeTest, NestedHandlesOutliveTheirSequence) {
    float v = 0.0f;
    Tween nested = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f).OnKill(Note("nested kill"));
    // The handle of the sequence is a temporary, so the system alone keeps it running. Both end in
    // the second frame, and the sequence's OnKill runs before that of the tween inside it.
    Tweens::CreateSequence().Append(nested).OnKill(Note("sequence kill"));
    Frames(3);  // ended, and dropped by the system: only the nested handle is left
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FALSE(nested.IsPlaying());
    EXPECT_TRUE(nested.IsComplete());
    nested.Kill();
    nested.Pause();
    EXPECT_EQ(log, (std::vector<std::string>{"sequence kill", "nested kill"}));
}

TEST_F(TweenLifetimeTest, HandlesOutliveTheirSystem) {
    float v = 0.0f;
    Tween tween;
    {
        TweenSystem local;
        world.AddSystem(&local);
        tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnKill(Note("kill"));
        Frames(1);
        // The world was given the address of local, so it has to let go of it before the scope
        // ends and local is destroyed.
        world.RemoveSystem(&local);
    }
    EXPECT_EQ(TweenSystem::Current(), &tweens);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    Frames(2);
    // One frame of the default OutQuad: t × (2 - t) at t = 0.125 is 0.234375. Kill(true) came
    // after the system was gone and must not jump v to 1.
    EXPECT_FLOAT_EQ(v, 0.125f * (2.0f - 0.125f));
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, ACompletionCallbackChainsTheNextTweenFromWhereTheFirstEnded) {
    // A spike: down in 0.25 s, then back up from the bottom in 0.25 s.
    GameObject* spike = Make("Spike");
    Transform* t = &spike->transform();
    TransformTweens::LocalMoveY(*t, -1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([t] {
        // Starts from -1, which the first tween has just written, and advances from the next frame
        // on: frames three and four give -0.5 and 0.
        TransformTweens::LocalMoveY(*t, 0.0f, 0.25f).SetEase(Ease::Linear);
    });
    std::vector<float> ys;
    for (int f = 0; f < 4; ++f) {
        Frames(1);
        ys.push_back(t->localPosition().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{-0.5f, -1.0f, -0.5f, 0.0f}));
}

TEST_F(TweenLifetimeTest, ATweenKillingOrCompletingItselfFromItsCallbacksEndsOnce) {
    for (bool complete : {false, true}) {
        log.clear();
        float v = 0.0f;
        auto self = std::make_shared<Tween>();  // the callback holds its own handle: released when it ends
        *self = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&, self, complete] {
                        log.push_back("update");
                        // With complete set, Kill writes the end value and so runs this callback
                        // again from inside itself: v is then 1, and the second Kill has to do
                        // nothing. That nested run logs the third "update".
                        if (v >= 0.25f) self->Kill(complete);
                    })
                    .OnComplete(Note("complete"))
                    .OnKill(Note("kill"));
        Frames(4);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"update", "update", "update", "complete", "kill"}
                     : std::vector<std::string>{"update", "update", "kill"};
        EXPECT_EQ(log, expected);
        EXPECT_FLOAT_EQ(v, complete ? 1.0f : 0.25f);
    }
}

TEST_F(TweenLifetimeTest, AKilledLaterTweenDoesNotMoveAgainInThatFrame) {
    float a = 0.0f, b = 0.0f;
    Tween later;
    // Tweens advance in the order they were made, so this one completes in frame two before later
    // has its turn; b keeps the 8 × 0.125 = 1 of frame one. The capture is by reference because
    // later is assigned only afterwards.
    Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.25f).OnComplete([&] { later.Kill(); });
    later = Tweens::To([&] { return b; }, [&](float x) { b = x; }, 8.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("b kill"));
    Frames(3);
    EXPECT_FLOAT_EQ(b, 1.0f) << "moved in the first frame only";
    EXPECT_EQ(log, std::vector<std::string>{"b kill"});
}

TEST_F(TweenLifetimeTest, CompletingEverythingFromACallbackRunsTheOthersInside) {
    GameObject* go = Make("Busy");
    TransformTweens::LocalMoveX(go->transform(), 1.0f, 0.25f)
        .OnComplete([&] {
            log.push_back("a complete");
            // The other two jump to their ends inside this call, which puts their entries between
            // "a complete" and "a kill".
            EXPECT_EQ(Tweens::KillAll(true), 2) << "itself has ended already";
        })
        .OnKill(Note("a kill"));
    TransformTweens::LocalMoveY(go->transform(), 1.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    TransformTweens::Scale(go->transform(), 3.0f, 1.0f).OnComplete(Note("c complete")).OnKill(Note("c kill"));
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "b complete", "b kill", "c complete", "c kill", "a kill"}));
    EXPECT_EQ(go->transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(go->transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenLifetimeTest, TweensMadeInCallbacksJoinTheNextFrame) {
    float v = 0.0f;
    int made = 0;
    GameObject* go = Make("Host");
    Tween first = TransformTweens::LocalMoveX(go->transform(), 1.0f, 0.125f).OnKill([&] {
        ++made;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(v, 0.0f) << "not advanced in the frame that made it";
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenLifetimeTest, ACallbackCannotReplaceItsOwnTweensCallbacks) {
    LogCapture capture;
    auto self = std::make_shared<Tween>();
    int original = 0, replacement = 0;
    float v = 0.0f;
    *self = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnUpdate([&, self] {
        ++original;
        // Storing a new function here would destroy the one being executed, so the call is refused
        // with a warning and the original runs in all three frames.
        self->OnUpdate([&] { ++replacement; });
    });
    Frames(3);
    EXPECT_EQ(original, 3);
    EXPECT_EQ(replacement, 0);
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "inside the same tween's callback"));
    // Three of the eight frames have run, and the callback holds its own tween's handle and
    // references to locals of this test; ending the tween releases it.
    self->Kill();
}

TEST_F(TweenLifetimeTest, ACallbackDestroyingAnotherTweensObjectStopsItAtTheCommitPoint) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    World* w = &world;
    // Made first, so it completes in frame one before B's tween has its turn. B exists until the
    // commit after that frame, hence exactly one update.
    TransformTweens::LocalMoveX(a->transform(), 1.0f, 0.125f).OnComplete([w, b] { w->Destroy(b); });
    Tween other = Watched(b->transform(), "b");
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"b update"}) << "B moves in the frame it is doomed";
    Frames(2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
