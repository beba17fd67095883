/*
 * Checks the game's service components against a fresh TestWorld, whose log, preferences and
 * platform show what each component did. A test adds a component, sets its fields, runs frames so
 * that its start can act, then reads those records. The review tests share a fixture with the
 * desktop review service installed; the notification tests either install a recording service or
 * leave it out to see the fallback.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/common/PrefsKeys.h"
#include "game/services/AdsEventResponder.h"
#include "game/services/CustomNotifications.h"
#include "game/services/Game_Analytics_Script.h"
#include "game/services/ShowReviewManager.h"
#include "kit/store/NotificationService.h"
#include "kit/store/desktop/DesktopReview.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

constexpr const char* kPage = "https://ramprider.example/store";

struct ReviewFixture {
    TestWorld tw;
    ShowReviewManager* review;
    ReviewFixture() {
        // The service goes in before the component is added, so it is already there when the first
        // frame runs.
        store::DesktopReviewService::install(*tw, kPage);
        review = tw->createObject("Review").addComponent<ShowReviewManager>();
        tw.frames(1);
    }
    void click(const char* name) {
        GameObject* o = tw->find(name);
        // A fatal assertion leaves only this helper, so after a missing object the calling test
        // still runs on.
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<ui::Button>()->click();
    }
};

TEST(ShowReviewManager, ShowsTheRatingCardAndOpensTheStorePage) {
    ReviewFixture f;
    EXPECT_EQ(ShowReviewManager::instance(*f.tw), f.review);
    f.review->showReviewCard();
    f.tw.frames(2);
    ASSERT_NE(f.tw->find("ReviewCard"), nullptr);
    EXPECT_TRUE(f.tw.log.contains("requestFlowOperationRoutine"));
    EXPECT_TRUE(f.tw.log.contains("launchFlowOperationRoutine"));
    f.click("ReviewStar4");
    f.click("ReviewRate");
    f.tw.frames(3);
    EXPECT_EQ(f.tw->find("ReviewCard"), nullptr);
    // Comparing the whole list proves that the page was opened exactly once.
    EXPECT_EQ(f.tw.platform.openedUrls(), std::vector<std::string>{kPage});
    EXPECT_FALSE(f.review->_myPlayReviewInfo);
    // A completed flow leaves the key unwritten; the offline test shows the failed request setting
    // it.
    EXPECT_FALSE(f.tw.prefs.hasKey(keys::kGameRated));
}

TEST(ShowReviewManager, AnOfflineRequestFailsByNameAndMarksTheGameRated) {
    ReviewFixture f;
    f.tw.platform.setOnline(false);
    f.review->showReviewCard();
    f.tw.frames(2);
    EXPECT_TRUE(f.tw.log.contains("review info error: NetworkUnavailable"));
    EXPECT_EQ(f.tw.prefs.getInt(keys::kGameRated), 1);
    EXPECT_EQ(f.tw->find("ReviewCard"), nullptr);
    // A later successful flow writes nothing.
    f.tw.platform.setOnline(true);
    f.review->showReviewCard();
    f.tw.frames(2);
    f.click("ReviewNotNow");
    f.tw.frames(2);
    EXPECT_EQ(f.tw.prefs.getInt(keys::kGameRated), 1);
    EXPECT_TRUE(f.tw.platform.openedUrls().empty());
}

TEST(Singleton, KeepsTheFirstOfSeveralAndMakesNoneAfterDestruction) {
    TestWorld tw;
    auto* first = tw->createObject("A").addComponent<Game_Analytics_Script>();
    auto* second = tw->createObject("B").addComponent<Game_Analytics_Script>();
    // Taken while the duplicate is still alive; it turns false once the object is destroyed, which
    // a raw pointer could not show.
    Ref<Game_Analytics_Script> gone(second);
    EXPECT_EQ(Game_Analytics_Script::Instance(*tw), first);
    EXPECT_TRUE(tw.log.contains("There is more than one instance of Singleton of type \"Game_Analytics_Script\". "
                                "Keeping the first one. Destroying the others."));
    tw.frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(tw.prefs.getInt(keys::kFirstTimeOpen), 1);
    // 5 differs from the 1 found after the first frame, so the last check can tell that nothing
    // wrote 1 again after the destruction.
    tw.prefs.setInt(keys::kFirstTimeOpen, 5);
    tw->destroy(first->gameObject());
    tw.frames(1);
    EXPECT_TRUE(Game_Analytics_Script::Destroyed(*tw));
    // Once the instance has been destroyed the lookup gives null, whereas a world that never had
    // one gets a new one made.
    EXPECT_EQ(Game_Analytics_Script::Instance(*tw), nullptr);
    EXPECT_EQ(tw->findObjectOfType<Game_Analytics_Script>(), nullptr);
    EXPECT_EQ(tw.prefs.getInt(keys::kFirstTimeOpen), 5);
}

TEST(Singleton, MadeOnFirstUseWhenThereIsNone) {
    TestWorld tw;
    Game_Analytics_Script* made = Game_Analytics_Script::Instance(*tw);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Game_Analytics_Script");
    EXPECT_TRUE(Game_Analytics_Script::Instantiated(*tw));
    auto* late = tw->createObject("Late").addComponent<Game_Analytics_Script>();
    Ref<Game_Analytics_Script> lateRef(late);
    tw.frames(1);
    // The latecomer is gone after one frame without another call to Instance.
    EXPECT_FALSE(lateRef);
}

struct RecordingNotifications : store::NotificationService {
    std::vector<store::RepeatingNotification> scheduled;
    // Stores a copy, so the record outlives the caller's notification.
    void scheduleRepeating(const store::RepeatingNotification& n) override { scheduled.push_back(n); }
};

TEST(CustomNotifications, EveryStartSchedulesTheOneRepeatingNotification) {
    TestWorld tw;
    auto service = std::make_shared<RecordingNotifications>();
    store::installNotificationService(*tw, service);
    // The first component stays in the world during the second round's frame, so a total of two,
    // not three, shows that each schedules once and not every frame.
    for (int i = 0; i < 2; ++i) {
        auto* c = tw->createObject("Notes").addComponent<CustomNotifications>();
        c->delay = 3600;
        c->timeOut = 86400;
        c->title = "Ramp Rider";
        c->longMessage = "New ramps are waiting";
        tw.frames(1);
    }
    ASSERT_EQ(service->scheduled.size(), 2u);
    const store::RepeatingNotification& n = service->scheduled.back();
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.delaySeconds, 3600);
    EXPECT_EQ(n.repeatSeconds, 86400);
    EXPECT_EQ(n.title, "Ramp Rider");
    EXPECT_EQ(n.message, "New ramps are waiting");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{n.colour[0], n.colour[1], n.colour[2], n.colour[3]}), (std::vector<int>{255, 68, 68, 255}));
    EXPECT_TRUE(n.sound);
    EXPECT_FALSE(n.vibration);
    EXPECT_TRUE(n.lights);
    EXPECT_EQ(n.largeIcon, "notify_icon_big");
}

TEST(Services, ResponderAndNotificationsWithoutAService) {
    TestWorld tw;
    auto* responder = tw->createObject("Responder").addComponent<AdsERInGame>();
    auto* notes = tw->createObject("Notes").addComponent<CustomNotifications>();
    notes->title = "Ride again";
    tw.frames(1);
    // The test adds no listener itself, so the single AdSuccess call was put there by the
    // responder.
    ASSERT_EQ(responder->OnRewardGranted.calls.size(), 1u);
    EXPECT_EQ(responder->OnRewardGranted.calls[0].method, "AdSuccess");
    EXPECT_TRUE(tw.log.contains("No notification service: notification 1 (\"Ride again\") is not scheduled"));
}

} // namespace
} // namespace rr::test
