#include "level/LevelComponents.h"

#include "level/Stickman.h"
#include "level/StickmanAudioSource.h"
#include "level/StickmanAutoDestroy.h"
#include "level/StickmanMovement.h"
#include "level/StickmanSkin.h"
#include "level/StickmanSwap.h"
#include "level/StickmanSwapManager.h"
#include "level/StickmanWaveHand.h"
#include "level/VibrationSetting.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/kit/character/CharacterComponents.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/ui/UIImage.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/KitManagerComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomToggleSlider.h"
#include "ui/SimpleTMPButton.h"


void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
    // The kit's character classes are the bases inherited below.
    if (!registry.Has("Character")) Engine::RegisterKitCharacterComponents(registry);
    if (!registry.Has("LevelManager")) Engine::RegisterKitManagerComponents(registry);

    registry.Register<Stickman>("Stickman").Inherit("Character").Field("respawnFeedback", &Stickman::respawnFeedback);
    registry.Register<StickmanMovement>("StickmanMovement").Inherit("CharacterHorizontalMovement");
    registry.Register<StickmanSwap>("StickmanSwap").Inherit("CharacterSwap");
    registry.Register<StickmanSwapManager>("StickmanSwapManager")
        .Inherit("CharacterSwapManager")
        .Field("imgSwap", &StickmanSwapManager::imgSwap)
        .Field("imgSwaps", &StickmanSwapManager::imgSwaps)
        .Field("imgBtns", &StickmanSwapManager::imgBtns)
        .Field("colorBtns", &StickmanSwapManager::colorBtns);
    registry.Register<StickmanSkin>("StickmanSkin")
        .Field("stickmanSwap", &StickmanSkin::stickmanSwap)
        .Field("model", &StickmanSkin::model)
        .Field("changeSkinFeedback", &StickmanSkin::changeSkinFeedback);
    {
        auto wave = registry.Register<StickmanWaveHand>("StickmanWaveHand");
        Engine::BindAbilityFields(wave)
            .Field("entryEffect", &StickmanWaveHand::entryEffect)
            .Field("exitEffect", &StickmanWaveHand::exitEffect)
            .Field("winFeedback", &StickmanWaveHand::winFeedback)
            .Method("OpenedGate", &StickmanWaveHand::OpenedGate)
            .Method("ClosedGate", &StickmanWaveHand::ClosedGate)
            .Method("Win", &StickmanWaveHand::Win);
    }
    registry.Register<StickmanAudioSource>("StickmanAudioSource")
        .Field("soundFX", &StickmanAudioSource::soundFX)
        .Field("maxDistance", &StickmanAudioSource::maxDistance)
        .Field("loop", &StickmanAudioSource::loop);
    registry.Register<StickmanAutoDestroy>("StickmanAutoDestroy").Field("timeToDestroy", &StickmanAutoDestroy::timeToDestroy);
    registry.Register<VibrationSetting>("VibrationSetting")
        .Field("vibrateMilliseconds", &VibrationSetting::vibrateMilliseconds)
        .Field("strength", &VibrationSetting::strength)
        .Method("VibrationOn", &VibrationSetting::VibrationOn)
        .Method("Play", &VibrationSetting::Play);

}
