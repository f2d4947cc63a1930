/*
 * Places tweens and calls on a sequence's timeline while it is still being built. Each method
 * first asks Building for the record, and those that take a tween then ask Adoptable for the
 * child; a null from either leaves the timeline unchanged and the chain goes on. Appends are timed
 * by seqEnd and joins by lastInsert, two marks kept in the record.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

TweenCore* Sequence::Building(const char* what) const {
    if (!mCore || mCore->ended) return nullptr;
    if (mCore->joined || mCore->started || mCore->inCallback > 0) {
        Log::Warning(std::string("Sequence.") + what + ": refused, the sequence is already running; build it in the frame it is made");
        return nullptr;
    }
    return mCore.get();
}

TweenCore* Sequence::Adoptable(const Tween& tween, const char* what) const {
    TweenCore* child = tween.core().get();
    if (!child || child->ended) return nullptr;  // an empty or ended tween adds nothing
    const char* why = nullptr;
    // The self test comes before the isSequence test, which would otherwise catch this case with a
    // less exact reason.
    if (child == mCore.get())
        why = "a sequence cannot hold itself";
    else if (child->isSequence)
        why = "sequences do not nest";
    else if (child->parent)
        why = "the tween is in a sequence already";
    else if (child->joined || child->started)
        why = "the tween is already running; add tweens in the frame they are made";
    if (why) {
        Log::Warning(std::string("Sequence.") + what + ": refused, " + why);
        return nullptr;
    }
    return child;
}

void Sequence::Place(TweenCore& seq, TweenCore& child, const Tween& tween, double at, bool asAppend) {
    if (child.loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        child.loops = 1;
    }
    // From here on Adoptable refuses this tween, so it cannot be placed a second time.
    child.parent = &seq;
    child.joined = true;
    // The mark leaves out the child's delay: appended at 2 with a delay of 0.5 the child starts at
    // 2.5, but a joined tween without a delay starts at 2. Join and Insert do not move it.
    if (asAppend) seq.lastInsert = at;
    SequenceItem item;
    item.time = at + child.delay;
    item.tween = tween.core();
    seq.AddItem(std::move(item));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenCore* seq = Building("Append"))
        if (TweenCore* child = Adoptable(tween, "Append")) Place(*seq, *child, tween, seq->seqEnd, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenCore* seq = Building("Join"))
        if (TweenCore* child = Adoptable(tween, "Join")) Place(*seq, *child, tween, seq->lastInsert, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (TweenCore* seq = Building("Insert"))
        if (TweenCore* child = Adoptable(tween, "Insert"))
            Place(*seq, *child, tween, std::max(0.0f, atSeconds), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastInsert stays, so a Join after the pause still starts with the tween before it.
    if (TweenCore* seq = Building("AppendInterval")) seq->seqEnd += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* seq = Building("AppendCallback")) {
        SequenceItem item;
        item.time = seq->seqEnd;
        item.callback = std::move(callback);
        // An empty function is dropped here, since calling one would throw.
        if (item.callback) seq->AddItem(std::move(item));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenCore* seq = Building("InsertCallback")) {
        SequenceItem item;
        item.time = std::max(0.0f, atSeconds);
        item.callback = std::move(callback);
        if (item.callback) seq->AddItem(std::move(item));
    }
    return *this;
}

}  // namespace Engine
