/*
 * Makes the two service managers available to scene data by registering each under its name.
 */
#include "services/ServiceComponents.h"

#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

void RegisterServiceComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AdsManager>("AdsManager");
    registry.Register<FirebaseManager>("FirebaseManager");
}
