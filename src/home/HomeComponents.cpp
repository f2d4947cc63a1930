/*
 * Ties the type and field names used as text to C++ classes and member pointers, then installs the
 * hook through which AdsManager shows its messages. Run it before anything looks these names up or
 * calls the hook.
 */
#include "home/HomeComponents.h"

#include "home/FireworkUI.h"
#include "home/ImageChanger.h"
#include "home/LockScreen.h"
#include "home/ParticleGold.h"
#include "home/Toast.h"
#include "home/TxtCoinExplosion.h"
#include "services/AdsManager.h"

void RegisterHomeComponents(Engine::ComponentRegistry& registry) {
    // The text keys are independent of the member names: renaming a member leaves its key alone,
    // while changing a key breaks data that uses the old one.
    registry.Register<ParticleGold>("ParticleGold")
        .Field("soundCoinExplosion", &ParticleGold::soundCoinExplosion)
        .Field("soundCoin", &ParticleGold::soundCoin)
        .Field("transformTarget", &ParticleGold::transformTarget)
        .Field("minSpeed", &ParticleGold::minSpeed)
        .Field("maxSpeed", &ParticleGold::maxSpeed)
        .Field("system", &ParticleGold::system);
    registry.Register<TxtCoinExplosion>("TxtCoinExplosion").Field("txtCoin", &TxtCoinExplosion::txtCoin);
    registry.Register<FireworkUI>("FireworkUI")
        .Field("childs", &FireworkUI::childs)
        .Field("soundFirework", &FireworkUI::soundFirework);
    registry.Register<Toast>("Toast").Field("imgBG", &Toast::imgBG).Field("txtMessage", &Toast::txtMessage);
    registry.Register<LockScreen>("LockScreen");
    registry.Register<ImageChanger>("ImageChanger")
        .Field("imgIcon", &ImageChanger::imgIcon)
        .Field("imgSkins", &ImageChanger::imgSkins);

    // Captures nothing and asks for the toast on each call, so no pointer to a Toast is kept
    // between messages; when Instance() gives nullptr the message is dropped.
    AdsManager::showToast = [](const std::string& message) {
        if (Toast* toast = Toast::Instance()) toast->ShowInfo(message);
    };
}
