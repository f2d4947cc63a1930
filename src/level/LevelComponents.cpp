/*
 * Ties the level-play classes to the names that scenes and prefabs use for them, and ties their
 * members to data keys and callable method names. RegisterLevelComponents is the way in; it makes
 * sure the kit's base types are registered, adds the stickman's own types and calls
 * RegisterLevelController part-way for the controller and its panels. Nothing is stored here: each
 * result goes into the registry passed in. The order matters, because a type named in Inherit is
 * registered ahead of the type that inherits it. The strings are the data's side of the contract,
 * so renaming a C++ member leaves its key as it was.
 */
#include "level/LevelComponents.h"

#include "level/Stickman.h"
#include "level/StickmanAudioSource.h"
#include "level/StickmanAutoDestroy.h"
#include "level/StickmanCageFinishLevel.h"
#include "level/StickmanFinishLevel.h"
#include "level/StickmanHUD.h"
#include "level/StickmanHiddenRoom.h"
#include "level/StickmanKillzone.h"
#include "level/StickmanLevelManager.h"
#include "level/StickmanMagneticEnabler.h"
#include "level/StickmanManager.h"
#include "level/StickmanMovement.h"
#include "level/StickmanPushable.h"
#include "level/StickmanRevivePanel.h"
#include "level/StickmanSkin.h"
#include "level/StickmanSwap.h"
#include "level/StickmanSwapManager.h"
#include "level/StickmanWater.h"
#include "level/StickmanWaveHand.h"
#include "level/VibrationSetting.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/kit/bases/KitBaseComponents.h"
#include "platform/kit/character/CharacterComponents.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/KitManagerComponents.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/CustomToggleSlider.h"
#include "ui/SimpleTMPButton.h"

namespace {

// A list of true/false values (std::vector<bool> has no element references to read into).
void ReadBools(std::vector<bool>& out, const nlohmann::json& j, Engine::LoadContext& ctx) {
    // The shape is checked before the list is touched. A JSON null is not an array either, so a
    // key written as null is reported and not taken for an empty list.
    if (!j.is_array()) ctx.Fail("expected a list of true and false, got " + Engine::JsonTypeName(j));
    // Values from data replace what the list held; without this they would be added behind it. An
    // empty array therefore gives an empty list.
    out.clear();
    for (const auto& v : j) {
        // Numbers are not converted: [1, 0] is reported at its first element, because is_boolean
        // holds for true and false alone.
        if (!v.is_boolean()) ctx.Fail("expected a list of true and false, got an element " + Engine::JsonTypeName(v));
        // Positions are kept, so [true, false] gives a list of size 2 with true at index 0 and
        // false at index 1.
        out.push_back(v.get<bool>());
    }
}

// Registers StickmanManager together with the HUD, the revive panel and the level manager. The
// last of these inherits "LevelManager", so that name has to be in the registry before this runs;
// RegisterLevelComponents sees to it.
void RegisterLevelController(Engine::ComponentRegistry& registry) {
    using M = StickmanManager;
    // The two lists of flags need the Custom reader, while the other keys are bound straight to a
    // member pointer. The lambdas capture nothing: the component, the JSON value and the load
    // context are handed in at each read, so they stay valid however long the registry keeps them.
    registry.Register<M>("StickmanManager")
        .Custom("hasKeys", [](M& m, const nlohmann::json& j, Engine::LoadContext& ctx) { ReadBools(m.hasKeys, j, ctx); })
        .Custom("openedGates", [](M& m, const nlohmann::json& j, Engine::LoadContext& ctx) { ReadBools(m.openedGates, j, ctx); })
        .Field("gates", &M::gates)
        .Field("cage", &M::cage)
        .Field("virtualCamera", &M::virtualCamera)
        .Field("togSound", &M::togSound)
        .Field("togMusic", &M::togMusic)
        .Field("togVibration", &M::togVibration)
        .Field("togHUDHeader", &M::togHUDHeader)
        .Field("togHUDFooter", &M::togHUDFooter)
        .Field("btnPause", &M::btnPause)
        .Field("btnClosePauseBlack", &M::btnClosePauseBlack)
        .Field("btnClosePause", &M::btnClosePause)
        .Field("btnHome", &M::btnHome)
        .Field("btnRestart", &M::btnRestart)
        .Field("btnSkip", &M::btnSkip)
        .Field("revivePanel", &M::revivePanel)
        .Field("hud", &M::hud)
        .Field("soundWins", &M::soundWins)
        .Field("delayNextLevel", &M::delayNextLevel)
        .Field("winLeadsToNextLevel", &M::winLeadsToNextLevel)
        .Field("freePickOncePerRun", &M::freePickOncePerRun)
        // For buttons and events written in data.
        .Method("LoseToMain", &M::LoseToMain)
        .Method("BtnPause_Pressed", &M::BtnPause_Pressed)
        .Method("BtnHome_Pressed", &M::BtnHome_Pressed)
        .Method("BtnRestart_Pressed", &M::BtnRestart_Pressed)
        .Method("BtnSkip_Pressed", &M::BtnSkip_Pressed)
        .Method("PickedMagnet", &M::PickedMagnet)
        .Method("CloseMagnet", &M::CloseMagnet)
        .Method("OpenedGate", &M::OpenedGate)
        .Method("ClosedGate", &M::ClosedGate)
        .Method("TogHUDHeader_Changed", &M::TogHUDHeader_Changed)
        .Method("TogHUDFooter_Changed", &M::TogHUDFooter_Changed);

    // The HUD and the revive panel the controller feeds and shows.
    registry.Register<StickmanHUD>("StickmanHUD")
        .Field("imgKeys", &StickmanHUD::imgKeys)
        .Field("txtLevelName", &StickmanHUD::txtLevelName)
        .Field("txtLiveCount", &StickmanHUD::txtLiveCount)
        .Field("txtMagnetTime", &StickmanHUD::txtMagnetTime)
        .Field("objMagnet", &StickmanHUD::objMagnet);
    // BtnRevive_Pressed is the panel's one method that data can call by name; the close and
    // restart buttons are reachable from data as fields only.
    registry.Register<StickmanRevivePanel>("StickmanRevivePanel")
        .Field("btnClose", &StickmanRevivePanel::btnClose)
        .Field("btnRestart", &StickmanRevivePanel::btnRestart)
        .Field("btnRevive", &StickmanRevivePanel::btnRevive)
        .Field("txtCountDown", &StickmanRevivePanel::txtCountDown)
        .Field("txtLabel", &StickmanRevivePanel::txtLabel)
        .Field("imgCountDown", &StickmanRevivePanel::imgCountDown)
        .Method("BtnRevive_Pressed", &StickmanRevivePanel::BtnRevive_Pressed);

    // The chain lists only what this class adds; the rest of its keys come from the "LevelManager"
    // entry.
    registry.Register<StickmanLevelManager>("StickmanLevelManager")
        .Inherit("LevelManager")
        .Field("spawnAtFirstCheckPoint", &StickmanLevelManager::spawnAtFirstCheckPoint);
}

}  // namespace

// Works on an empty registry as well as on one that already has the kit's types. Each Has check
// looks for one name and lets it stand for the whole group, so a registry holding "Character" but
// not the other character classes would not get them here, and an Inherit below that names one of
// them would have no base.
void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
    // The kit's character classes are the bases inherited below.
    if (!registry.Has("Character")) Engine::RegisterKitCharacterComponents(registry);
    // Has to come before RegisterLevelController below, whose StickmanLevelManager builds on this
    // group.
    if (!registry.Has("LevelManager")) Engine::RegisterKitManagerComponents(registry);

    registry.Register<Stickman>("Stickman").Inherit("Character").Field("respawnFeedback", &Stickman::respawnFeedback);
    // This type and the next bind no keys of their own; the data they accept comes through
    // Inherit.
    registry.Register<StickmanMovement>("StickmanMovement").Inherit("CharacterHorizontalMovement");
    registry.Register<StickmanSwap>("StickmanSwap").Inherit("CharacterSwap");
    // These four keys are added to those of "CharacterSwapManager". A new data member of the class
    // needs its own Field call here before this registration can fill it.
    registry.Register<StickmanSwapManager>("StickmanSwapManager")
        .Inherit("CharacterSwapManager")
        .Field("imgSwap", &StickmanSwapManager::imgSwap)
        .Field("imgSwaps", &StickmanSwapManager::imgSwaps)
        .Field("imgBtns", &StickmanSwapManager::imgBtns)
        .Field("colorBtns", &StickmanSwapManager::colorBtns);
    // There is no Inherit here, so the three keys listed are all this registration offers to data.
    registry.Register<StickmanSkin>("StickmanSkin")
        .Field("stickmanSwap", &StickmanSkin::stickmanSwap)
        .Field("model", &StickmanSkin::model)
        .Field("changeSkinFeedback", &StickmanSkin::changeSkinFeedback);
    {
        // The registration is held in a variable because BindAbilityFields takes it as an argument
        // and cannot be called in the middle of a chain. The braces keep that name local to this
        // one type.
        auto wave = registry.Register<StickmanWaveHand>("StickmanWaveHand");
        // Stands where other types call Inherit: the shared ability fields are bound first, and
        // the returned object carries on the chain with the class's own fields and methods.
        Engine::BindAbilityFields(wave)
            .Field("entryEffect", &StickmanWaveHand::entryEffect)
            .Field("exitEffect", &StickmanWaveHand::exitEffect)
            .Field("winFeedback", &StickmanWaveHand::winFeedback)
            .Method("OpenedGate", &StickmanWaveHand::OpenedGate)
            .Method("ClosedGate", &StickmanWaveHand::ClosedGate)
            .Method("Win", &StickmanWaveHand::Win);
    }
    // Until data says otherwise, the class starts with an empty clip name, a distance of 10 world
    // units and no looping.
    registry.Register<StickmanAudioSource>("StickmanAudioSource")
        .Field("soundFX", &StickmanAudioSource::soundFX)
        .Field("maxDistance", &StickmanAudioSource::maxDistance)
        .Field("loop", &StickmanAudioSource::loop);
    // The component reads this value in its Start, so it has to be loaded by then.
    registry.Register<StickmanAutoDestroy>("StickmanAutoDestroy").Field("timeToDestroy", &StickmanAutoDestroy::timeToDestroy);
    // Both methods are bound so that an event written in data can call them on the component.
    registry.Register<VibrationSetting>("VibrationSetting")
        .Field("vibrateMilliseconds", &VibrationSetting::vibrateMilliseconds)
        .Field("strength", &VibrationSetting::strength)
        .Method("VibrationOn", &VibrationSetting::VibrationOn)
        .Method("Play", &VibrationSetting::Play);

    // Safe to reach only after the "LevelManager" check above.
    RegisterLevelController(registry);

    // Exits. -----------------------------------------------------------------------
    // The gate and the cage extend the kit's activation zone; their enter and exit events
    // call GateOpen / GateClose (the cage's with the exit index as the call's "arg").
    if (!registry.Has("ActivationZone")) Engine::RegisterKitBaseComponents(registry);
    registry.Register<StickmanFinishLevel>("StickmanFinishLevel")
        .Inherit("ActivationZone")
        .Field("OderPlayerType", &StickmanFinishLevel::OderPlayerType)
        .Field("imgGate", &StickmanFinishLevel::imgGate)
        .Method("GateOpen", &StickmanFinishLevel::GateOpen)
        .Method("GateClose", &StickmanFinishLevel::GateClose);
    // The lists in data are positional. skin goes by prisoner and keySprite by swap order, while
    // OderPlayerType goes by exit index: with OderPlayerType [1], the call GateOpen with 0 reports
    // order 1. Reordering one of them in a scene changes which key or exit is meant.
    registry.Register<StickmanCageFinishLevel>("StickmanCageFinishLevel")
        .Inherit("ActivationZone")
        .Field("skin", &StickmanCageFinishLevel::skin)
        .Field("skinAnimWinNames", &StickmanCageFinishLevel::skinAnimWinNames)
        .Field("skinDatasText", &StickmanCageFinishLevel::skinDatasText)
        .Field("OderPlayerType", &StickmanCageFinishLevel::OderPlayerType)
        .Field("keySprite", &StickmanCageFinishLevel::keySprite)
        .Field("imgGate", &StickmanCageFinishLevel::imgGate)
        .Method("GateOpen", &StickmanCageFinishLevel::GateOpen)
        .Method("GateClose", &StickmanCageFinishLevel::GateClose);

    // Character interactions. ------------------------------------------------------
    // The hazards and the crate extend the kit's kill zone and pushable block; the ice
    // beam calls StickmanWater.SetFrozen (also bound for data-bound events).
    if (!registry.Has("KillZone")) Engine::RegisterKitBaseComponents(registry);
    // Must stay ahead of StickmanWater, which names this type as its base and receives
    // respawnPoint through it.
    registry.Register<StickmanKillzone>("StickmanKillzone")
        .Inherit("KillZone")
        .Field("respawnPoint", &StickmanKillzone::respawnPoint);
    // Inherits in two steps, "KillZone" to "StickmanKillzone" to this type, so a key bound on
    // either of those is meant to be usable here too.
    registry.Register<StickmanWater>("StickmanWater")
        .Inherit("StickmanKillzone")
        .Field("OderPlayerType", &StickmanWater::OderPlayerType)
        .Field("frozenSurface", &StickmanWater::frozenSurface)
        .Field("frozen", &StickmanWater::frozen)
        .Field("freezeSFX", &StickmanWater::freezeSFX)
        .Field("looks", &StickmanWater::looks)
        .Method("SetFrozen", &StickmanWater::SetFrozen);
    registry.Register<StickmanPushable>("StickmanPushable")
        .Inherit("PushableBlock")
        .Field("rigidbody2D", &StickmanPushable::rigidbody2D)
        .Field("collider2D", &StickmanPushable::collider2D)
        .Field("soundFX", &StickmanPushable::soundFX);
    {
        using E = StickmanMagneticEnabler;
        // No base is named, so every key is spelled out. TargetLayerMask goes through a reader
        // because the JSON has to be turned into a mask; note that ReadLayerMask takes the JSON
        // first and the target second, the reverse of ReadBools.
        registry.Register<E>("StickmanMagneticEnabler")
            .Field("boxCollider2D", &E::boxCollider2D)
            .Field("magnet", &E::magnet)
            .Custom("TargetLayerMask",
                    [](E& e, const nlohmann::json& j, Engine::LoadContext& ctx) { Engine::ReadLayerMask(j, e.TargetLayerMask, ctx); })
            .Field("MagneticTypeIDs", &E::MagneticTypeIDs)
            .Field("OverrideFollowPositionSpeed", &E::OverrideFollowPositionSpeed)
            .Field("FollowPositionSpeed", &E::FollowPositionSpeed)
            .Field("OverrideFollowAcceleration", &E::OverrideFollowAcceleration)
            .Field("FollowAcceleration", &E::FollowAcceleration);
    }
    // Stands alone with a single key, and no later registration in this function depends on it.
    registry.Register<StickmanHiddenRoom>("StickmanHiddenRoom").Field("spriteShapeRenderer", &StickmanHiddenRoom::spriteShapeRenderer);
}
