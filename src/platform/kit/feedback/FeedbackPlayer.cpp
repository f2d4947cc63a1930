/*
 * Starts a list of effects against one clock, chosen by ignoreTimeScale for the end time, the
 * waits and the tweens alike. PlayFeedbacks works out when the last effect ends, starts the
 * undelayed ones at once and hands the rest, as indices sorted by delay, to a coroutine. Both
 * routes meet in PlayOne, which calls the sound manager, a particle system, Flash or Punch.
 * Whatever may need undoing is remembered in member lists: rest colours, scale factors, overlay
 * objects, started particles. StopFeedbacks walks those lists, and disabling the component goes
 * through it too.
 */
#include "platform/kit/feedback/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace Engine {
namespace {

// Overlay canvases of flashes sit over the game's UI but under the screen faders.
constexpr int kFlashSortingOrder = 900;

// An end time taken from one of these clocks can only be compared with readings of the same one,
// so PlayFeedbacks and isPlaying both pass ignoreTimeScale.
double Now(bool realTime) { return realTime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble(); }

// 0 at both ends: a swing out to 1 in the first 1/n of the time, then swings of
// alternating sign shrinking linearly to 0, scaled by `elasticity`.
float PunchWave(float t, int swings, float elasticity) {
    // Exactly 0 at the end, where the sine would leave a rounding error, so that a finished punch
    // leaves a factor of exactly 1.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    // The first swing is not scaled by elasticity, so its peak reaches the full amount. With 3
    // swings, t = 1/6 gives 1, and t = 1/2 gives -1 * elasticity * 0.5. The sine is 0 at t = 1/n,
    // so the two formulas meet without a jump.
    if (t < 1.0f / static_cast<float>(swings)) return s;
    return s * elasticity * (1.0f - t);
}

}  // namespace

// Feeds the end time in PlayFeedbacks. A sound that cannot be looked up counts as 0 seconds, and
// so do particles, which means isPlaying does not wait for a particle system to run out.
float Feedback::Length() const {
    switch (kind) {
        case FeedbackKind::Sound: {
            SoundSystem* sound = SoundSystem::Current();
            if (!sound || clip.empty()) return 0.0f;
            AudioClipPtr c = sound->Clip(clip);
            return c ? c->length() : 0.0f;
        }
        case FeedbackKind::Particles: return 0.0f;
        case FeedbackKind::Flash:
        case FeedbackKind::ScalePunch: return std::max(duration, 0.0f);
    }
    return 0.0f;
}

// Keys that are absent leave their member as it was, so the defaults of Feedback apply. A new
// field has to be added both to kKnown and to the list of field calls: without the first it is
// rejected as unknown, without the second it is accepted but not read.
void FieldCodec<Feedback>::Read(const nlohmann::json& j, Feedback& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a feedback object {\"kind\": ...}, got " + JsonTypeName(j));
    const std::string base = ctx.field;
    // Extends the context's path by the key while the value is read, so an error names the exact
    // field, then puts the path back for the next one.
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        if (it == j.end()) return;
        ctx.field = base + "." + key;
        FieldCodec<std::remove_reference_t<decltype(member)>>::Read(*it, member, ctx);
        ctx.field = base;
    };
    static const std::set<std::string> kKnown = {"kind", "active", "delay", "clip", "volume", "maxDistance",
                                                 "particles", "moveToPosition", "color", "duration", "target",
                                                 "amount", "vibrato", "elasticity"};
    // Runs before anything is read, so a misspelt key is reported under its own name together with
    // the accepted ones, which the set lists alphabetically.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kKnown.count(it.key())) {
            std::string known;
            for (const auto& k : kKnown) known += (known.empty() ? "" : ", ") + k;
            ctx.field = base + "." + it.key();
            ctx.Fail("unknown feedback field; known: " + known);
        }
    if (!j.contains("kind")) {
        ctx.Fail("a feedback needs a \"kind\": Sound, Particles, Flash or ScalePunch");
    }
    field("kind", out.kind);
    field("active", out.active);
    field("delay", out.delay);
    field("clip", out.clip);
    field("volume", out.volume);
    field("maxDistance", out.maxDistance);
    field("particles", out.particles);
    field("moveToPosition", out.moveToPosition);
    field("color", out.color);
    field("duration", out.duration);
    field("target", out.target);
    field("amount", out.amount);
    field("vibrato", out.vibrato);
    field("elasticity", out.elasticity);
    // Checked last because it needs both kind and clip, whatever order the data gives them in.
    if (out.kind == FeedbackKind::Sound && out.clip.empty()) {
        ctx.field = base + ".clip";
        ctx.Fail("a Sound feedback needs a clip");
    }
}

void FeedbackPlayer::PlayFeedbacks() { PlayFeedbacks(gameObject() ? transform().position() : Vector3{}); }

// Calls may overlap: each delayed batch gets its own coroutine, and the end time only moves later.
// A sound of 0.3 s without delay and a flash of 0.15 s delayed by 0.2 s give an end of now + 0.35.
void FeedbackPlayer::PlayFeedbacks(Vector3 position) {
    if (!isActiveAndEnabled()) return;
    const double now = Now(ignoreTimeScale);
    std::vector<size_t> later;
    double end = now;
    for (size_t i = 0; i < feedbacks.size(); ++i) {
        const Feedback& f = feedbacks[i];
        if (!f.active) continue;
        end = std::max(end, now + std::max(f.delay, 0.0f) + f.Length());
        if (f.delay > 0.0f) later.push_back(i);
    }
    mPlaying = true;
    // A run still going from an earlier call keeps its later end, so a short replay does not make
    // isPlaying turn false too soon.
    mEndsAt = std::max(mEndsAt > now ? mEndsAt : now, end);
    for (size_t i = 0; i < feedbacks.size(); ++i)
        if (feedbacks[i].active && feedbacks[i].delay <= 0.0f) PlayOne(feedbacks[i], position);
    if (later.empty()) return;
    // Stable, so feedbacks with equal delays play in list order. PlaySequence relies on ascending
    // delays to turn them into successive waits.
    std::stable_sort(later.begin(), later.end(), [this](size_t a, size_t b) { return feedbacks[a].delay < feedbacks[b].delay; });
    // Finished coroutines are dropped here, which keeps the list from growing with every delayed
    // play.
    std::erase_if(mSequences, [](const RoutineHandle& h) { return !h.IsRunning(); });
    mSequences.push_back(StartCoroutine(PlaySequence(position, std::move(later))));
}

// The parameters are taken by value because the coroutine outlives the call that started it.
// Indices are kept instead of references, since the feedbacks vector may be changed or reallocated
// during a wait.
Routine FeedbackPlayer::PlaySequence(Vector3 position, std::vector<size_t> order) {
    float waited = 0.0f;
    for (size_t index : order) {
        if (index >= feedbacks.size()) continue;  // the list changed while waiting
        // Delays count from the start of the sequence, so only the part not yet waited is left.
        // Delays of 0.1, 0.1 and 0.25 wait 0.1, then nothing, then 0.15.
        const float wait = feedbacks[index].delay - waited;
        if (wait > 0.0f) {
            if (ignoreTimeScale) co_await WaitForSecondsRealtime(wait);
            else co_await WaitForSeconds(wait);
            waited += wait;
        }
        // Checked again after the wait: the list may have shrunk, or the feedback may have been
        // switched off meanwhile.
        if (index < feedbacks.size() && feedbacks[index].active) PlayOne(feedbacks[index], position);
    }
}

void FeedbackPlayer::PlayOne(const Feedback& f, Vector3 position) {
    switch (f.kind) {
        case FeedbackKind::Sound: {
            SoundManager* sound = SoundManager::Instance();
            if (!sound || f.clip.empty()) return;
            if (f.maxDistance > 0.0f) sound->PlayPositional(f.clip, position, f.maxDistance, false, f.volume);
            else sound->PlaySound(f.clip, position, false, f.volume);
            return;
        }
        case FeedbackKind::Particles: {
            ParticleSystem* ps = f.particles.Get();
            if (!ps) return;
            // Only x and y follow the play position; the system keeps its own z.
            if (f.moveToPosition) ps->transform().position({position.x, position.y, ps->transform().position().z});
            ps->Stop();
            ps->Play();
            // Removes dead references and an earlier entry for the same system, so repeated plays
            // leave it in the list once.
            std::erase_if(mStartedParticles, [ps](const Ref<ParticleSystem>& r) { return !r || r.Get() == ps; });
            mStartedParticles.emplace_back(ps);
            return;
        }
        case FeedbackKind::Flash: Flash(f); return;
        case FeedbackKind::ScalePunch: Punch(f); return;
    }
}

void FeedbackPlayer::Flash(const Feedback& f) {
    const float seconds = std::max(f.duration, 0.0f);
    if (GameObject* target = f.target.Get()) {
        // A tint of one drawn thing, eased back to its own colour.
        Component* tinted = nullptr;
        // The two accessors hide which component type was found, so the tint code below serves
        // sprites and UI graphics alike. A SpriteRenderer wins when the target has both.
        std::function<Color()> get;
        std::function<void(Color)> set;
        if (auto* sr = target->GetComponent<SpriteRenderer>()) {
            tinted = sr;
            get = [sr] { return sr->color; };
            set = [sr](Color c) { sr->color = c; };
        } else if (auto* g = target->GetComponent<Graphic>()) {
            tinted = g;
            get = [g] { return g->color; };
            set = [g](Color c) { g->color = c; };
        } else {
            Log::Warning("FeedbackPlayer on \"" + gameObject()->Path() + "\": flash target \"" + target->Path() +
                         "\" has neither a SpriteRenderer nor a UI graphic");
            return;
        }
        // One entry per tinted component holds the colour to return to. It stays after the tween
        // ends and is reused by the next flash.
        auto rest = std::find_if(mTints.begin(), mTints.end(), [tinted](const Tint& t) { return t.component.Get() == tinted; });
        if (rest == mTints.end()) {
            mTints.push_back({Ref<Component>(tinted), get(), {}});
            rest = std::prev(mTints.end());
        } else if (!rest->tween.IsActive()) {
            // While a tween is running the stored colour must stay: get() would return a
            // half-faded tint, and repeated flashes would drift away from the real colour.
            rest->color = get();  // its own colour may have changed since the last flash
        }
        rest->tween.Kill();
        const Color home = rest->color;
        set(f.color);
        rest->tween = Tweens::To<Color>(tinted, get, set, home, seconds).SetEase(Ease::OutQuad).SetUpdate(ignoreTimeScale);
        return;
    }
    // The whole screen: an overlay canvas of its own, removed when the flash is over.
    World* world = gameObject()->world();
    // Each screen flash builds its own root, so overlapping flashes fade independently.
    GameObject* root = world->CreateGameObject("FeedbackFlash");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kFlashSortingOrder;
    canvas->rectTransform();
    GameObject* panel = world->CreateGameObject("Flash", &root->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    auto* image = panel->AddComponent<UIImage>();
    image->color = f.color;
    image->raycastTarget = false;
    // The completion callback holds a Ref to the root and checks it, since StopFeedbacks may have
    // destroyed the overlay first.
    Ref<GameObject> keep(root);
    Tweens::To<float>(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, seconds)
        .SetEase(Ease::OutQuad)
        .SetUpdate(ignoreTimeScale)
        .OnComplete([keep] {
            if (GameObject* go = keep.Get()) go->world()->Destroy(go);
        });
    // Flashes that ended by themselves leave empty references, cleared out here before the new one
    // is added.
    std::erase_if(mFlashObjects, [](const Ref<GameObject>& r) { return !r; });
    mFlashObjects.push_back(keep);
}

void FeedbackPlayer::Punch(const Feedback& f) {
    GameObject* target = f.target.Get();
    if (!target) return;
    auto rest = std::find_if(mPunched.begin(), mPunched.end(), [target](const Rest& r) { return r.object.Get() == target; });
    if (rest != mPunched.end()) {
        // Divides the running punch out of the scale before the new one starts from a factor of 1.
        // Otherwise its leftover would become part of the resting scale.
        EndPunch(*rest);
    } else {
        mPunched.push_back({Ref<GameObject>(target), nullptr, {}});
        // Fetched again because push_back may reallocate and invalidate earlier iterators.
        rest = std::prev(mPunched.end());
    }
    const float seconds = std::max(f.duration, 0.0f);
    // At least two swings, so there is always one back after the one out. A vibrato of 10 over 0.3
    // s gives 3, over 0.1 s it gives 2 instead of 1.
    const int swings = std::max(2, static_cast<int>(std::lround(f.vibrato * seconds)));
    const float elasticity = std::clamp(f.elasticity, 0.0f, 1.0f);
    // A factor never reaches 0, so the scale without the punch can always be recovered.
    const Vector2 amount{std::clamp(f.amount.x, -0.9f, 10.0f), std::clamp(f.amount.y, -0.9f, 10.0f)};
    Transform* t = &target->transform();
    auto factor = std::make_shared<Vector2>(1.0f, 1.0f);
    auto progress = std::make_shared<float>(0.0f);
    // Shared with the tween's setter, so EndPunch can see the factor that is on the scale at the
    // moment it stops the punch.
    rest->factor = factor;
    // The tween runs a progress from 0 to 1; the scale is multiplied by the wave's factor,
    // dividing out the one applied before, so what others do to the scale meanwhile (a
    // character flipping its model) is kept.
    rest->tween = Tweens::To<float>(
                      target, [progress] { return *progress; },
                      [t, progress, factor, amount, swings, elasticity](float p) {
                          *progress = p;
                          const float w = PunchWave(p, swings, elasticity);
                          const Vector2 next{1.0f + amount.x * w, 1.0f + amount.y * w};
                          // With amount 0.2 and a scale of 1, the first peak gives 1.2. At a wave
                          // of -0.5 the next factor is 0.9, and 1.2 / 1.2 * 0.9 = 0.9. Had x been
                          // flipped to -1.2 in between, the result would be -0.9.
                          Vector3 s = t->localScale();
                          t->localScale({s.x / factor->x * next.x, s.y / factor->y * next.y, s.z});
                          *factor = next;
                      },
                      1.0f, seconds)
                      .SetEase(Ease::Linear)
                      .SetUpdate(ignoreTimeScale);
}

// The tween is killed first so that it cannot write the scale again. A punch that has run out has
// a factor of 1 and leaves the scale untouched.
void FeedbackPlayer::EndPunch(Rest& r) {
    r.tween.Kill();
    GameObject* go = r.object.Get();
    if (go && r.factor && (r.factor->x != 1.0f || r.factor->y != 1.0f)) {
        Vector3 s = go->transform().localScale();
        go->transform().localScale({s.x / r.factor->x, s.y / r.factor->y, s.z});
    }
    // Back to 1 so that a second call does not divide the same factor out again.
    if (r.factor) *r.factor = {1.0f, 1.0f};
}

void FeedbackPlayer::StopFeedbacks() {
    // Waiting sequences go first, so that none can start another effect after the lists below are
    // cleared.
    for (RoutineHandle& h : mSequences) StopCoroutine(h);
    mSequences.clear();
    for (Rest& r : mPunched) EndPunch(r);
    mPunched.clear();
    for (Tint& t : mTints) {
        t.tween.Kill();
        if (Component* c = t.component.Get()) {
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) sr->color = t.color;
            else if (auto* g = dynamic_cast<Graphic*>(c)) g->color = t.color;
        }
    }
    mTints.clear();
    for (Ref<GameObject>& r : mFlashObjects)
        if (GameObject* go = r.Get()) go->world()->Destroy(go);
    mFlashObjects.clear();
    for (Ref<ParticleSystem>& r : mStartedParticles)
        if (ParticleSystem* ps = r.Get()) ps->Stop();
    mStartedParticles.clear();
    mPlaying = false;
}

// mPlaying is not cleared when the effects run out; the clock passing mEndsAt ends the run. The
// small margin lets a time that falls short of the end by rounding count as finished.
bool FeedbackPlayer::isPlaying() const { return mPlaying && Now(ignoreTimeScale) < mEndsAt - 1e-6; }

void FeedbackPlayer::OnDisable() { StopFeedbacks(); }

STICKDUO_ENUM(FeedbackKind,
              {"Sound", FeedbackKind::Sound},
              {"Particles", FeedbackKind::Particles},
              {"Flash", FeedbackKind::Flash},
              {"ScalePunch", FeedbackKind::ScalePunch});

// PlayFeedbacks is overloaded, so the cast picks the version without arguments for registration by
// name.
STICKDUO_COMPONENT(FeedbackPlayer) {
    type.Field(FIELD(feedbacks))
        .Field(FIELD(ignoreTimeScale))
        .Method("PlayFeedbacks", static_cast<void (FeedbackPlayer::*)()>(&FeedbackPlayer::PlayFeedbacks))
        .Method("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
}

}  // namespace Engine
