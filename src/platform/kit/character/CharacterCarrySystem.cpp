/*
 * Keeps one carrying system per world in a static map and, late in each frame, moves controllers
 * along with what they stand on. The map owns the system while the world is handed a plain
 * pointer, so both must drop it together. Join and Leave keep the list that CarryAll copies and
 * empties.
 */
#include "platform/kit/character/CharacterCarrySystem.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/World.h"
#include "platform/kit/character/CharacterController.h"

namespace Engine {
namespace {

std::map<const World*, std::unique_ptr<CharacterCarrySystem>>& Systems() {
    static std::map<const World*, std::unique_ptr<CharacterCarrySystem>> systems;
    return systems;
}

}  // namespace

CharacterCarrySystem* CharacterCarrySystem::Of(const World& world) {
    auto it = Systems().find(&world);
    return it == Systems().end() ? nullptr : it->second.get();
}

void CharacterCarrySystem::Join(World& world, CharacterController* controller) {
    auto& slot = Systems()[&world];
    if (!slot) {
        slot.reset(new CharacterCarrySystem(world));
        world.AddSystem(slot.get());
    }
    // A second Join must not list the controller twice, or one pass would carry it twice.
    if (std::find(slot->mControllers.begin(), slot->mControllers.end(), controller) == slot->mControllers.end())
        slot->mControllers.push_back(controller);
}

void CharacterCarrySystem::Leave(World& world, CharacterController* controller) {
    auto it = Systems().find(&world);
    if (it == Systems().end()) return;
    CharacterCarrySystem* system = it->second.get();
    std::erase(system->mControllers, controller);
    // The scratch list holds plain pointers too, so a controller that leaves has to go from both.
    std::erase(system->mScratch, controller);
    if (system->mControllers.empty()) {
        // The world lets go of its pointer first, because the erase below destroys the system.
        world.RemoveSystem(system);
        Systems().erase(it);
    }
}

void CharacterCarrySystem::LateFrame(World& /*world*/, float /*deltaTime*/, float /*unscaledDeltaTime*/) { CarryAll(); }

void CharacterCarrySystem::CarryAll() {
    // Supports before their riders: a controller waits while the controller it stands
    // on is still to be carried. A cycle (which standing cannot make, but data can) is
    // carried in list order.
    mScratch = mControllers;
    while (!mScratch.empty()) {
        bool progressed = false;
        for (size_t i = 0; i < mScratch.size();) {
            CharacterController* c = mScratch[i];
            CharacterController* carrier = c->CarrierController();
            // With B standing on A and the list [B, A], B is passed over, A is carried and
            // removed, and the next round carries B. A carrier that is not in the list has had its
            // turn or never joined, so it holds nobody back.
            if (carrier && carrier != c && std::find(mScratch.begin(), mScratch.end(), carrier) != mScratch.end()) {
                ++i;
                continue;
            }
            // Erasing moves the next controller into position i, so i is not advanced here.
            mScratch.erase(mScratch.begin() + static_cast<std::ptrdiff_t>(i));
            c->ApplyCarry();
            progressed = true;
        }
        if (!progressed) {
            for (CharacterController* c : std::vector<CharacterController*>(mScratch)) c->ApplyCarry();
            mScratch.clear();
        }
    }
}

}  // namespace Engine
