/*
 * Keeps the level's lives, points and pause state, and brings the HUD and event listeners in step
 * with them. Changes to lives made by its methods pass through SetLives, which clamps and redraws.
 * Changes to points and pause are stored first and then broadcast with mRaising set, so the
 * manager's own handlers skip the echo but still accept events raised elsewhere. Points of entry
 * belong to no instance and sit in a static list.
 */
#include "platform/kit/managers/GameManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/ui/UIImage.h"

namespace Engine {

std::vector<GameManager::PointOfEntry>& GameManager::Entries() {
    // Created on first use, so the static entry methods work without a manager in the scene.
    static std::vector<PointOfEntry> entries;
    return entries;
}

void GameManager::Awake() {
    Singleton::Claim(this);
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    currentLives = std::clamp(currentLives, 0, std::max(maximumLives, 0));
    RefreshLifeContainers();
}

void GameManager::OnEnable() {
    EventStartListening();
    KitEventStartListening();
}

void GameManager::OnDisable() {
    EventStopListening();
    KitEventStopListening();
}

void GameManager::Update() {
    // This path just redraws; a value written straight into the field is not clamped here.
    if (currentLives != mShownLives) RefreshLifeContainers();  // set directly as a field
    if (pauseWithPauseAction && Input::GetButtonDown("Pause")) EngineEvent::Trigger(EngineEventType::TogglePause);
}

void GameManager::LoseLife() { SetLives(currentLives - 1); }

// A negative amount counts as 0. With 3 of 5 lives, gaining 4 gives 7, which SetLives cuts to 5.
void GameManager::GainLives(int lives) { SetLives(Mathf::SaturatingAdd(currentLives, std::max(lives, 0))); }

void GameManager::AddLives(int lives, bool increaseCurrent) {
    maximumLives = std::max(Mathf::SaturatingAdd(maximumLives, lives), 0);
    // SetLives runs even when the current lives are not raised, because a negative amount lowers
    // the maximum: 5 of 5 with -2 becomes 3 of 3.
    SetLives(increaseCurrent ? Mathf::SaturatingAdd(currentLives, lives) : currentLives);
}

void GameManager::SetLives(int lives) {
    currentLives = std::clamp(lives, 0, std::max(maximumLives, 0));
    RefreshLifeContainers();
}

void GameManager::RefreshLifeContainers() {
    mShownLives = currentLives;
    for (size_t i = 0; i < lifeContainers.size(); ++i) {
        UIImage* image = lifeContainers[i].Get();
        if (!image) continue;
        // With currentLives 2, containers 0 and 1 are full and the rest are empty.
        const bool full = static_cast<int>(i) < currentLives;
        const std::string& sprite = full ? lifeFullSprite : lifeEmptySprite;
        // One sprite is enough to choose sprite mode; the state whose sprite is unset then hides
        // the image.
        if (!lifeFullSprite.empty() || !lifeEmptySprite.empty()) {
            if (!sprite.empty()) image->spriteName = sprite;
            image->enabled(!sprite.empty());
        } else {
            image->enabled(full);
        }
    }
}

void GameManager::AddPoints(int value) {
    ApplyPoints(PointsMethods::Add, value);
    RaisePoints(PointsMethods::Add, value);
}

void GameManager::SetPoints(int value) {
    ApplyPoints(PointsMethods::Set, value);
    RaisePoints(PointsMethods::Set, value);
}

void GameManager::ApplyPoints(PointsMethods method, int value) {
    points = method == PointsMethods::Add ? Mathf::SaturatingAdd(points, value) : value;
}

void GameManager::RaisePoints(PointsMethods method, int value) {
    mRaising = true;
    PointsEvent::Trigger(method, value);
    mRaising = false;
}

void GameManager::OnKitEvent(const PointsEvent& e) {
    // AddPoints has already applied its own event: 10 points plus 5 must give 15, not 20.
    if (!mRaising) ApplyPoints(e.pointsType, e.points);
}

void GameManager::Pause() {
    // A repeated call raises no second event.
    if (paused) return;
    // Stored before the screen and the event, so listeners that read the flag see the new state.
    paused = true;
    if (GUIManager* gui = GUIManager::Instance()) gui->SetPauseScreen(true);
    RaisePause(true);
}

void GameManager::UnPause() {
    if (!paused) return;
    paused = false;
    if (GUIManager* gui = GUIManager::Instance()) gui->SetPauseScreen(false);
    RaisePause(false);
}

void GameManager::RaisePause(bool pause) {
    mRaising = true;
    EngineEvent::Trigger(pause ? EngineEventType::Pause : EngineEventType::UnPause, gameObject());
    mRaising = false;
}

void GameManager::OnEngineEvent(const EngineEvent& e) {
    switch (e.type) {
        case EngineEventType::TogglePause:
            if (paused) UnPause();
            else Pause();
            break;
        case EngineEventType::Pause:
            // A Pause raised elsewhere sets the flag without opening the pause screen.
            if (!mRaising) paused = true;
            break;
        case EngineEventType::UnPause:
            if (!mRaising && paused) {
                paused = false;
                if (GUIManager* gui = GUIManager::Instance()) gui->SetPauseScreen(false);
            }
            break;
        default: break;
    }
}

void GameManager::StorePointsOfEntry(const std::string& scene, int entryIndex, FacingDirection facing) {
    auto& entries = Entries();
    // Removing the old entry first leaves at most one per scene, so the lookup can stop at its
    // first match.
    std::erase_if(entries, [&](const PointOfEntry& p) { return p.scene == scene; });
    entries.push_back({scene, entryIndex, facing});
}

bool GameManager::GetPointsOfEntry(const std::string& scene, int& entryIndex, FacingDirection& facing) {
    for (const PointOfEntry& p : Entries())
        if (p.scene == scene) {
            entryIndex = p.index;
            facing = p.facing;
            return true;
        }
    // The output arguments keep their previous values when nothing is found.
    return false;
}

void GameManager::ClearPointsOfEntry() { Entries().clear(); }

STICKDUO_COMPONENT(GameManager) {
    type.Field(FIELD(maximumLives))
        .Field(FIELD(currentLives))
        .Field(FIELD(lifeContainers))
        .Field(FIELD(lifeFullSprite))
        .Field(FIELD(lifeEmptySprite))
        .Field(FIELD(pauseWithPauseAction))
        .Field(FIELD(points))
        .Method("LoseLife", &GameManager::LoseLife)
        .Method("GainLives", &GameManager::GainLives)
        .Method("AddPoints", &GameManager::AddPoints)
        .Method("SetPoints", &GameManager::SetPoints)
        .Method("Pause", &GameManager::Pause)
        .Method("UnPause", &GameManager::UnPause);
}

}  // namespace Engine
