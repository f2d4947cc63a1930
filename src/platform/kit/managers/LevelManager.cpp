/*
 * Runs a level from its start to its exit: it gathers the players and checkpoints, places the
 * first player, respawns the dead and leaves for another level behind a fade. Start collects
 * everything, and StartLevel then places the player, either at once or on the first Update when
 * the characters come from prefabs. Players holds plain pointers that other code also changes, so
 * the handles in mKnown decide which of them are still alive. Waiting steps run as coroutines on
 * this object, and the camera and other listeners follow through events.
 */
#include "platform/kit/managers/LevelManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/managers/CameraEvent.h"
#include "platform/kit/managers/CheckPoint.h"
#include "platform/kit/managers/GameEvent.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/LoadingSceneManager.h"
#include "platform/ui/ScreenFader.h"

namespace Engine {
namespace {

// Frames after a load request by which its scene has switched (ResumeIfStillHere).
constexpr int kFramesToSwitch = 5;

// A fader being destroyed is passed over, so Start and CoverScreen make a new one instead of
// fading on one about to vanish.
ScreenFader* FaderOn(World& world, int channel) {
    for (ScreenFader* f : world.FindObjectsOfType<ScreenFader>())
        if (f->channel == channel && !f->IsDestroying()) return f;
    return nullptr;
}

}  // namespace

void LevelManager::Awake() {
    Singleton::Claim(this);
}

void LevelManager::Start() {
    // The same test as in BuildPlayerList: scene characters win, so one scene character and two
    // prefab names give false and no prefab is made.
    const bool madeFromPrefabs = sceneCharacters.empty() && !playerPrefabs.empty();
    BuildPlayerList();
    CollectCheckPoints();
    initialLevelBounds = levelBounds;
    levelStartTime = Clock::Now();
    if (introFadeDuration > 0.0f) {
        World& world = *gameObject()->world();
        ScreenFader* fader = FaderOn(world, faderChannel);
        if (!fader) fader = ScreenFader::Create(world, faderChannel);
        // Full cover is set first so the reveal starts from there, even on a fader found at
        // another alpha.
        fader->SetAlpha(1.0f);
        fader->Reveal(introFadeDuration, Ease::InOutQuad);
    }
    // Characters made from prefabs wake at the end of this commit: place them then.
    mSpawnPending = true;
    // StartLevel clears mSpawnPending, so Update does not start the level a second time.
    if (!madeFromPrefabs) StartLevel();
}

// Start points are recorded before SpawnSingleCharacter moves the first player, so they keep the
// positions the characters had beforehand. LevelStart comes last, when its listeners find the
// player placed, and is raised even with no players.
void LevelManager::StartLevel() {
    mSpawnPending = false;
    // On the prefab path time has passed since the list was built, and the loop below reads every
    // pointer in it.
    PrunePlayers();
    mStartPoints.clear();
    for (Character* c : Players) {
        // RespawnAt takes a transform, and the character's own moves with it, so a separate object
        // marks the spot.
        GameObject* point = gameObject()->world()->CreateGameObject("SpawnPoint " + c->gameObject()->name(), &transform());
        point->transform().position(c->transform().position());
        mStartPoints.push_back({Ref<Character>(c), Ref<GameObject>(point), c->isFacingRight() ? FacingDirection::Right : FacingDirection::Left});
    }
    SpawnSingleCharacter();
    if (!Players.empty()) {
        CameraEvent::Trigger(CameraEventTypes::SetTargetCharacter, Players.front());
        CameraEvent::Trigger(CameraEventTypes::StartFollowing, Players.front());
    }
    EngineEvent::Trigger(EngineEventType::LevelStart, gameObject());
}

void LevelManager::Update() {
    if (mSpawnPending) StartLevel();
    PrunePlayers();
}

// A prefab that cannot be made is logged and skipped, so Players may be shorter than
// playerPrefabs: three names with one failing leave two players, in the order of the names.
void LevelManager::BuildPlayerList() {
    Players.clear();
    mKnown.clear();
    for (const Ref<Character>& c : sceneCharacters)
        if (Character* ch = c.Get(); ch && !ch->IsDestroying()) Players.push_back(ch);
    if (sceneCharacters.empty() && !playerPrefabs.empty()) {
        const SceneLoader* loader = SceneManager::Loader();
        World& world = *gameObject()->world();
        for (const std::string& name : playerPrefabs) {
            GameObject* go = nullptr;
            if (loader) {
                try {
                    go = loader->InstantiatePrefab(world, name);
                } catch (const std::exception& e) {
                    Log::Error("LevelManager: player prefab \"" + name + "\" cannot be made: " + e.what());
                }
            } else {
                Log::Error("LevelManager: no scene loader to make the player prefab \"" + name + "\"");
            }
            if (!go) continue;
            // StartLevel later records this as the start point, so prefab players without a
            // checkpoint respawn around the manager.
            go->transform().position(transform().position());
            if (Character* ch = go->GetComponentInChildren<Character>(true)) Players.push_back(ch);
            else Log::Error("LevelManager: player prefab \"" + name + "\" has no Character");
        }
    }
    for (Character* c : Players) mKnown.emplace_back(c);
}

void LevelManager::PrunePlayers() {
    // Others (the swap) reorder Players and add to it: remember a handle for every
    // character met, and drop the ones destroyed since.
    std::vector<Character*> kept;
    kept.reserve(Players.size());
    for (Character* c : Players) {
        // Only addresses are compared here: c may point to a destroyed character and must not be
        // read yet.
        auto it = std::find_if(mKnown.begin(), mKnown.end(), [c](const Ref<Character>& r) { return r.Raw() == c; });
        if (it == mKnown.end()) {
            // An unknown pointer is taken to be alive, so whoever adds to Players must add a
            // living character.
            mKnown.emplace_back(c);
            kept.push_back(c);
        } else if (it->Get() && !c->IsDestroying()) {
            // The handle is tested before IsDestroying, so a dead character is never called.
            kept.push_back(c);
        }
    }
    Players.swap(kept);
    // Dead handles go only after the loop, which needs them to recognise dead pointers. Erased
    // earlier, a destroyed character still in Players would look new and be kept.
    std::erase_if(mKnown, [](const Ref<Character>& r) { return !r; });
}

bool LevelManager::IsPlayer(const Character* character) const {
    return character && std::find(Players.begin(), Players.end(), character) != Players.end();
}

void LevelManager::CollectCheckPoints() {
    std::vector<CheckPoint*> all = gameObject()->world()->FindObjectsOfType<CheckPoint>();
    if (checkpointsAutoOrder) {
        std::stable_sort(all.begin(), all.end(),
                         [](CheckPoint* a, CheckPoint* b) { return a->transform().position().x < b->transform().position().x; });
        // Orders from the data are overwritten: checkpoints at x 12, 3 and 7 get orders 2, 0 and
        // 1. Those at equal x keep the order they were found in.
        for (size_t i = 0; i < all.size(); ++i) all[i]->checkPointOrder = static_cast<int>(i);
    } else {
        std::stable_sort(all.begin(), all.end(), [](CheckPoint* a, CheckPoint* b) { return a->checkPointOrder < b->checkPointOrder; });
    }
    mCheckPoints.assign(all.begin(), all.end());
    currentCheckPoint = all.empty() ? nullptr : all.front();
    mCurrentCheckPoint = currentCheckPoint;
}

// The returned list is rebuilt by each call, so a reference kept from an earlier call changes with
// it. Destroyed checkpoints are left out.
const std::vector<CheckPoint*>& LevelManager::checkPoints() {
    mCheckPointList.clear();
    for (const Ref<CheckPoint>& c : mCheckPoints)
        if (CheckPoint* cp = c.Get()) mCheckPointList.push_back(cp);
    return mCheckPointList;
}

CheckPoint* LevelManager::LiveCheckPoint() {
    // currentCheckPoint is a plain pointer others may set: trust it only while the
    // handle taken when it was set still lives.
    if (currentCheckPoint != mCurrentCheckPoint.Raw()) mCurrentCheckPoint = Ref<CheckPoint>(currentCheckPoint);
    if (!mCurrentCheckPoint) currentCheckPoint = nullptr;
    return mCurrentCheckPoint.Get();
}

// Taking the handle at once ties it to a checkpoint that is still alive. Orders are not compared,
// so an earlier checkpoint can replace a later one; null sends respawns to the start points.
void LevelManager::SetCurrentCheckpoint(CheckPoint* checkPoint) {
    currentCheckPoint = checkPoint;
    mCurrentCheckPoint = Ref<CheckPoint>(checkPoint);
}

// Only the first player is moved: to the stored point of entry, else to the current checkpoint,
// else it stays where it is.
void LevelManager::SpawnSingleCharacter() {
    if (Players.empty()) return;
    Character* first = Players.front();
    int index = 0;
    FacingDirection facing = FacingDirection::Right;
    const Scene* scene = gameObject()->scene();
    const std::string sceneName = scene ? scene->name() : std::string();
    // With two points of entry, indexes 0 and 1 are accepted, while -1 or 2 falls through to the
    // checkpoint, as does an entry whose object is gone.
    if (GameManager::GetPointsOfEntry(sceneName, index, facing) && index >= 0 &&
        index < static_cast<int>(pointsOfEntry.size())) {
        if (GameObject* entry = pointsOfEntry[static_cast<size_t>(index)].Get()) {
            first->RespawnAt(&entry->transform(), facing);
            return;
        }
    }
    if (CheckPoint* cp = LiveCheckPoint()) cp->SpawnPlayer(first);
}

void LevelManager::PlayerDead(Character* player) {
    if (!player || !isActiveAndEnabled()) return;
    // A handle is passed because the character may be destroyed during the respawn delay.
    StartCoroutine(PlayerDeadCo(Ref<Character>(player)));
}

Routine LevelManager::PlayerDeadCo(Ref<Character> player) {
    CameraEvent::Trigger(CameraEventTypes::StopFollowing);
    co_await WaitForSeconds(respawnDelay);
    // Lives count only with maximumLives above 0; otherwise respawns are unlimited. When none are
    // left, GameOver is raised and nothing respawns.
    if (GameManager* game = GameManager::Instance(); game && game->maximumLives > 0) {
        game->LoseLife();
        if (game->currentLives <= 0) {
            EngineEvent::Trigger(EngineEventType::GameOver, player ? player->gameObject() : nullptr);
            co_return;
        }
    }
    Character* c = player.Get();
    if (!c) co_return;
    CameraEvent::Trigger(CameraEventTypes::StartFollowing);
    if (CheckPoint* cp = LiveCheckPoint()) {
        cp->SpawnPlayer(c);
    } else {
        // The match is by character, not by position in Players, which swapping reorders. A
        // character that joined after StartLevel has no start point and respawns where it stands.
        auto start = std::find_if(mStartPoints.begin(), mStartPoints.end(), [c](const StartPoint& s) { return s.character.Get() == c; });
        if (start != mStartPoints.end() && start->point) c->RespawnAt(&start->point->transform(), start->facing);
        else c->RespawnAt(&c->transform(), c->isFacingRight() ? FacingDirection::Right : FacingDirection::Left);
    }
    // Level time therefore counts from the latest respawn, not from the level's first start.
    levelStartTime = Clock::Now();
    ResetLevelBoundsToOriginalBounds();
    EngineEvent::Trigger(EngineEventType::Respawn, c->gameObject());
}

// LevelEnd precedes the save event, so what its listeners change synchronously is in place when
// saving is asked for. The name is taken by value because the coroutine outlives this call.
void LevelManager::GotoLevel(std::string levelName, bool fadeOut) {
    EngineEvent::Trigger(EngineEventType::LevelEnd, gameObject());
    GameEvent::Trigger(GameEvent::kSave);
    if (fadeOut) CoverScreen(outroFadeDuration);
    if (!isActiveAndEnabled()) {
        // No object to run the step on (a disabled manager): load at once.
        if (useLoadingScreen) LoadingSceneManager::LoadScene(levelName);
        else SceneManager::LoadScene(levelName);
        return;
    }
    StartCoroutine(GotoLevelCo(std::move(levelName), fadeOut));
}

Routine LevelManager::GotoLevelCo(std::string levelName, bool fadeOut) {
    // The cover was started by GotoLevel; this waits the same duration, so the load comes once the
    // screen is covered.
    if (fadeOut) co_await WaitFade(outroFadeDuration);
    if (useLoadingScreen) LoadingSceneManager::LoadScene(levelName);
    else SceneManager::LoadScene(levelName);
    co_await ResumeIfStillHere(std::move(levelName));
}

Routine LevelManager::ResumeIfStillHere(std::string levelName) {
    // A load switches at the end of the frame it is asked in; the loading screen asks a
    // frame or two later (its Start, then one frame drawn). Frames, not seconds: the time
    // scale may be 0.
    for (int i = 0; i < kFramesToSwitch; ++i) co_await NextFrame();
    Log::Error("LevelManager: \"" + levelName + "\" did not load; the level goes on");
    // Only a stopped clock is restarted; a slowed scale such as 0.5 is left alone.
    if (Time::timeScale() <= 0.0f) Time::timeScale(1.0f);
    EngineEvent::Trigger(EngineEventType::UnPause, gameObject());
    if (World* world = gameObject()->world()) {
        ScreenFader* fader = FaderOn(*world, faderChannel);
        if (fader && fader->alpha() > 0.0f) fader->Reveal(introFadeDuration, Ease::InOutQuad);
    }
    for (Character* c : Players) c->Enable();
}

Routine LevelManager::WaitFade(float seconds) {
    // The pause menu leaves the time scale at 0: its fade runs in real time.
    if (Time::timeScale() > 0.0f) co_await WaitForSeconds(seconds);
    else co_await WaitForSecondsRealtime(seconds);
}

// With no object the current world is used, and with no world nothing is covered.
void LevelManager::CoverScreen(float seconds) {
    World* world = gameObject() ? gameObject()->world() : World::Current();
    if (!world) return;
    ScreenFader* fader = FaderOn(*world, faderChannel);
    if (!fader) fader = ScreenFader::Create(*world, faderChannel);
    fader->Cover(seconds, Ease::InOutQuad);
}

void LevelManager::FreezeCharacters() {
    for (Character* c : Players) c->Freeze();
}

void LevelManager::UnFreezeCharacters() {
    for (Character* c : Players) c->UnFreeze();
}

namespace {

// [xMin, yMin, xMax, yMax] in world units.
void ReadBounds(LevelManager& m, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.Fail("expected [xMin, yMin, xMax, yMax], got " + JsonTypeName(j));
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        auto n = DataFile::Float(j[i], kMaxDataCoordinate);
        if (!n) ctx.Fail("expected [xMin, yMin, xMax, yMax] numbers within +-" + FormatLimit(kMaxDataCoordinate));
        v[i] = *n;
    }
    // Equal edges pass, so [0, 0, 0, 0] is accepted, while [5, 0, 3, 10] fails because 3 is below
    // 5.
    if (v[2] < v[0] || v[3] < v[1]) ctx.Fail("xMax and yMax must not be below xMin and yMin");
    m.levelBounds = {v[0], v[1], v[2], v[3]};
}

}  // namespace

// levelBounds goes through ReadBounds so that its count, range and edge order are checked before
// it is stored.
STICKDUO_COMPONENT(LevelManager) {
    type.Field(FIELD(playerPrefabs))
        .Field(FIELD(sceneCharacters))
        .Field(FIELD(pointsOfEntry))
        .Field(FIELD(respawnDelay))
        .Field(FIELD(outroFadeDuration))
        .Field(FIELD(introFadeDuration))
        .Custom("levelBounds", ReadBounds)
        .Field(FIELD(checkpointsAutoOrder))
        .Field(FIELD(faderChannel))
        .Field(FIELD(useLoadingScreen))
        .Method("FreezeCharacters", &LevelManager::FreezeCharacters)
        .Method("UnFreezeCharacters", &LevelManager::UnFreezeCharacters)
        .Method("ResetLevelBoundsToOriginalBounds", &LevelManager::ResetLevelBoundsToOriginalBounds);
}

}  // namespace Engine
