#pragma once
// The boot scene's controller: records the device's memory once per install, turns a portrait
// game back to landscape, shows the loading panel, waits 5 s and loads the main menu (the
// lighter one on devices with 1024 MB or less). Its privacy panel stores the personalised-ads
// choice and opens the privacy policy and the terms of service.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"

namespace rr {

template <class T>
class TypeInfo;

class firstLevelLoading : public Behaviour {
public:
    static void describe(TypeInfo<firstLevelLoading>& t);

    // Scene-set fields, in declaration order.
    int mainMenuLevelNo = 28;  // the scene gives 42, the number the level controller returns to
    int mainMenuNoLowEnd = 0;  // the scene gives 43
    Ref<GameObject> privacyPanel;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> dataAgreementPanel;
    std::string termsOfServicesLink;
    std::string privacyPolicyLink;
    AsyncLoad async;  // the menu scene being loaded

    void start() override;

    void activateLevel();
    void activatePrivacyPanel();
    void GivePermission(bool toShowPersonalizedAds);
    void openPrivacyPolicy();
    void openTermsOfServices();
    // Waits 5 s, then loads the menu scene the recorded memory calls for.
    Routine LoadLevelCaller();
};

} // namespace rr
