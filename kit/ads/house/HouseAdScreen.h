#pragma once
// Where the house service's ads appear: a canvas above every other, surviving scene loads.
// Banners sit at their anchors at their sizes while they show; one full-screen card at a time
// covers the screen with a close button (Escape closes it too). A rewarded card counts down
// on the real clock, so a frozen game does not stop it, and pays only at the end.
//
// Its objects, for scenarios and tests: "HouseAdBanner" (one per banner), "HouseAdFullScreen"
// with "HouseAdTitle", "HouseAdBody", "HouseAdCountdown" (rewarded) and "HouseAdClose".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {
class GameObject;
namespace ui {
class Text;
}
} // namespace rr

namespace rr::ads {

class HouseAdService;
class HouseBanner;
class HouseFullScreenView;

class HouseAdScreen : public Behaviour {
public:
    void setService(std::weak_ptr<HouseAdService> service) { service_ = std::move(service); }

    void addBanner(std::weak_ptr<HouseBanner> banner);
    // Shows `ad` full screen. False when another full-screen ad is on the screen.
    bool present(std::shared_ptr<HouseFullScreenView> ad);
    bool showingFullScreen() const { return static_cast<bool>(fullScreen_); }
    // Takes the full-screen card away, as its close button does.
    void closeFullScreen();

    void update() override;

private:
    struct BannerCard {
        std::weak_ptr<HouseBanner> banner;
        Ref<GameObject> object;
    };
    GameObject& canvas();
    void syncBanners();
    void countDown();

    std::weak_ptr<HouseAdService> service_;
    Ref<GameObject> canvas_;
    std::vector<BannerCard> banners_;
    std::shared_ptr<HouseFullScreenView> fullScreen_;
    Ref<GameObject> fullScreenObject_;
    Ref<ui::Text> countdownText_;
    float countdownLeft_ = 0;
    bool counting_ = false;
};

} // namespace rr::ads
