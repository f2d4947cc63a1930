/*
 * Binds the kit's component types to the names that scene data uses for them, so that a loaded
 * level can fill their fields and call their methods by string. Each type gets a binding from the
 * registry, and chained calls add its members to it. Two helpers serve the special cases: one adds
 * the members shared by the touch controls, the other parses and checks the level bounds. The
 * strings are the data format: renaming a C++ member needs no change to them, while changing a
 * string breaks the scenes that use it.
 */
#include "platform/kit/managers/KitManagerComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/kit/gui/TouchJoystick.h"
#include "platform/kit/gui/TouchPauseButton.h"
#include "platform/kit/managers/CheckPoint.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/kit/managers/LoadingSceneManager.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace Engine {
namespace {

// The look and use of a touch control, as buttons have them.
template <typename T>
TypeBinding<T>& SelectableFields(TypeBinding<T>& b) {
    // The member pointers belong to Selectable, so T has to derive from it for them to convert.
    // The same binding is returned, which lets the caller go on chaining the fields of its own
    // type.
    return b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier)
        .Field("fadeDuration", &Selectable::fadeDuration);
}

// [xMin, yMin, xMax, yMax] in world units.
void ReadBounds(LevelManager& m, const nlohmann::json& j, LoadContext& ctx) {
    // The shape is checked before any element is indexed, so an object, a single number or a list
    // of three is reported here with a message that shows the expected form.
    if (!j.is_array() || j.size() != 4) ctx.Fail("expected [xMin, yMin, xMax, yMax], got " + JsonTypeName(j));
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        // Each element is tested before it is converted, so a string or null among the four gives
        // a load error that names the expected form instead of a JSON conversion error.
        if (!j[i].is_number()) ctx.Fail("expected [xMin, yMin, xMax, yMax] numbers");
        v[i] = j[i].get<float>();
    }
    // Equal edges pass: [0, 0, 0, 0] is accepted and leaves the level without bounds, since
    // HasLevelBounds wants a positive width and height. [5, 0, -5, 12] fails, because its xMax
    // lies below its xMin.
    if (v[2] < v[0] || v[3] < v[1]) ctx.Fail("xMax and yMax must not be below xMin and yMin");
    m.levelBounds = {v[0], v[1], v[2], v[3]};
}

}  // namespace

void RegisterKitManagerComponents(ComponentRegistry& registry) {
    // The strings are what scene data writes for these values. A new enumerator needs its own pair
    // here before data can name it.
    registry.Enum<FeedbackKind>({{"Sound", FeedbackKind::Sound},
                                 {"Particles", FeedbackKind::Particles},
                                 {"Flash", FeedbackKind::Flash},
                                 {"ScalePunch", FeedbackKind::ScalePunch}});
    registry.Enum<MovementControls>({{"Arrows", MovementControls::Arrows}, {"Joystick", MovementControls::Joystick}});

    // The cast selects the PlayFeedbacks that takes no arguments; a bare member pointer to an
    // overloaded name would not tell the compiler which one to bind.
    registry.Register<FeedbackPlayer>("FeedbackPlayer")
        .Field("feedbacks", &FeedbackPlayer::feedbacks)
        .Field("ignoreTimeScale", &FeedbackPlayer::ignoreTimeScale)
        .Method("PlayFeedbacks", static_cast<void (FeedbackPlayer::*)()>(&FeedbackPlayer::PlayFeedbacks))
        .Method("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);

    registry.Register<SoundManager>("SoundManager")
        .Field("buttonClickClip", &SoundManager::buttonClickClip)
        .Field("musicVolume", &SoundManager::musicVolume)
        .Field("startMusic", &SoundManager::startMusic)
        .Method("PlayButtonClick", &SoundManager::PlayButtonClick);

    // Setting maximumLives above 0 is what makes LevelManager spend a life on each death handled
    // by PlayerDead; at 0 the player respawns without limit.
    registry.Register<GameManager>("GameManager")
        .Field("maximumLives", &GameManager::maximumLives)
        .Field("currentLives", &GameManager::currentLives)
        .Field("lifeContainers", &GameManager::lifeContainers)
        .Field("lifeFullSprite", &GameManager::lifeFullSprite)
        .Field("lifeEmptySprite", &GameManager::lifeEmptySprite)
        .Field("pauseWithPauseAction", &GameManager::pauseWithPauseAction)
        .Field("points", &GameManager::points)
        .Method("LoseLife", &GameManager::LoseLife)
        .Method("GainLives", &GameManager::GainLives)
        .Method("AddPoints", &GameManager::AddPoints)
        .Method("SetPoints", &GameManager::SetPoints)
        .Method("Pause", &GameManager::Pause)
        .Method("UnPause", &GameManager::UnPause);

    // Players, currentCheckPoint, initialLevelBounds and levelStartTime are not bound, because
    // Start fills them and would overwrite loaded values. The bounds use a custom reader to get
    // the array form and its checks.
    registry.Register<LevelManager>("LevelManager")
        .Field("playerPrefabs", &LevelManager::playerPrefabs)
        .Field("sceneCharacters", &LevelManager::sceneCharacters)
        .Field("pointsOfEntry", &LevelManager::pointsOfEntry)
        .Field("respawnDelay", &LevelManager::respawnDelay)
        .Field("outroFadeDuration", &LevelManager::outroFadeDuration)
        .Field("introFadeDuration", &LevelManager::introFadeDuration)
        .Custom("levelBounds", ReadBounds)
        .Field("checkpointsAutoOrder", &LevelManager::checkpointsAutoOrder)
        .Field("faderChannel", &LevelManager::faderChannel)
        .Field("useLoadingScreen", &LevelManager::useLoadingScreen)
        .Method("FreezeCharacters", &LevelManager::FreezeCharacters)
        .Method("UnFreezeCharacters", &LevelManager::UnFreezeCharacters)
        .Method("ResetLevelBoundsToOriginalBounds", &LevelManager::ResetLevelBoundsToOriginalBounds);

    // A checkPointOrder given in data counts only while the level's checkpointsAutoOrder is off;
    // otherwise LevelManager numbers the checkpoints itself at start.
    registry.Register<CheckPoint>("CheckPoint")
        .Field("checkPointOrder", &CheckPoint::checkPointOrder)
        .Field("facingDirection", &CheckPoint::facingDirection)
        .Field("forceAssignation", &CheckPoint::forceAssignation);

    registry.Register<LoadingSceneManager>("LoadingSceneManager")
        .Field("sceneToLoad", &LoadingSceneManager::sceneToLoad)
        .Field("minimumDuration", &LoadingSceneManager::minimumDuration)
        .Field("fadeDuration", &LoadingSceneManager::fadeDuration)
        .Field("backgroundColor", &LoadingSceneManager::backgroundColor)
        .Field("loadingText", &LoadingSceneManager::loadingText);

    // The target and the zoom are set at run time and have no field here. A following value of
    // false holds the camera only until a level with a player starts, because LevelManager then
    // sends StartFollowing.
    registry.Register<KitCamera>("KitCamera")
        .Field("offset", &KitCamera::offset)
        .Field("smoothTime", &KitCamera::smoothTime)
        .Field("maxSpeed", &KitCamera::maxSpeed)
        .Field("followX", &KitCamera::followX)
        .Field("followY", &KitCamera::followY)
        .Field("clampToLevelBounds", &KitCamera::clampToLevelBounds)
        .Field("snapOnStart", &KitCamera::snapOnStart)
        .Field("following", &KitCamera::following)
        .Method("StartFollowing", &KitCamera::StartFollowing)
        .Method("StopFollowing", &KitCamera::StopFollowing);

    // The movementControls field takes its values from the MovementControls names registered at
    // the top of this function.
    registry.Register<GUIManager>("GUIManager")
        .Field("arrows", &GUIManager::arrows)
        .Field("joystick", &GUIManager::joystick)
        .Field("buttons", &GUIManager::buttons)
        .Field("pauseScreen", &GUIManager::pauseScreen)
        .Field("hideControlsWithKeyboard", &GUIManager::hideControlsWithKeyboard)
        .Field("mobileControlsActive", &GUIManager::mobileControlsActive)
        .Field("movementControls", &GUIManager::movementControls)
        .Method("SetPauseScreen", &GUIManager::SetPauseScreen)
        .Method("SetArrowsOpacity", &GUIManager::SetArrowsOpacity)
        .Method("SetJoystickOpacity", &GUIManager::SetJoystickOpacity)
        .Method("SetButtonsOpacity", &GUIManager::SetButtonsOpacity);

    {
        // SelectableFields takes the binding by non-const reference, so it is held in a named
        // local; the block lets the next control reuse the name b.
        auto b = registry.Register<TouchButton>("TouchButton");
        SelectableFields(b).Field("actionName", &TouchButton::actionName).Field("playerID", &TouchButton::playerID);
    }
    {
        auto b = registry.Register<TouchAxisPad>("TouchAxisPad");
        SelectableFields(b).Field("value", &TouchAxisPad::value).Field("playerID", &TouchAxisPad::playerID);
    }
    {
        auto b = registry.Register<TouchJoystick>("TouchJoystick");
        SelectableFields(b)
            .Field("knob", &TouchJoystick::knob)
            .Field("radius", &TouchJoystick::radius)
            .Field("deadZone", &TouchJoystick::deadZone)
            .Field("playerID", &TouchJoystick::playerID);
    }
    {
        auto b = registry.Register<TouchPauseButton>("TouchPauseButton");
        SelectableFields(b).Field("playClickSound", &TouchPauseButton::playClickSound);
    }
}

}  // namespace Engine
