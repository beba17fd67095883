#pragma once
// An ad manager on the house service in a test world: "fill" answers every load at once on
// the caller's thread, so a test steps frames and sees the same thing every run.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/AdsCallerManager.h"
#include "kit/ads/house/HouseAdScreen.h"
#include "kit/ads/house/HouseAdService.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

struct AdsFixture {
    TestWorld tw;
    std::shared_ptr<ads::HouseAdService> service;
    AdsCallerManager* manager = nullptr;

    explicit AdsFixture(ads::HouseAdMode mode = ads::HouseAdMode::FillAll) {
        service = ads::HouseAdService::install(*tw, mode, {{"Flying mode", "Wings"}, {"New bike", "Buy it"}}, 7);
    }
    AdsCallerManager& addManager(bool useBanner = true, bool useRectangle = true) {
        GameObject& o = tw->createObject("AdsManager");
        auto* m = o.addComponent<AdsCallerManager>();
        m->UseBanner = useBanner;
        m->Use2ndBannerBool = useRectangle;
        if (!manager) manager = m;
        return *m;
    }
    // Past the 0.2 s start-up and the posted continuation.
    void startUp() { tw.frames(20); }
    int pref(const char* key) const { return tw.prefs.getInt(key); }
    void set(const char* key, int v) { tw.prefs.setInt(key, v); }
    bool fullScreenShown() const { return service->screen()->showingFullScreen(); }
    void closeAd() {
        GameObject* close = tw->find("HouseAdClose");
        ASSERT_NE(close, nullptr);
        close->getComponent<ui::Button>()->click();
    }
    size_t logCount(const std::string& line) {
        size_t n = 0;
        for (const std::string& l : tw.log.captured()) n += l == line;
        return n;
    }
};

} // namespace rr::test
