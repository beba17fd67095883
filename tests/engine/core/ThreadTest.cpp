// Work handed to the main thread from others, and the check that the world is only called on
// its own thread. Built with -DCMAKE_BUILD_TYPE=Tsan these run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/TestWorld.h"

namespace rr {
namespace {

TEST(MainThreadExecutor, ActionsRunInQueueOrderOnTheMainThreadOnly) {
    test::TestWorld w;
    std::vector<int> seen;
    auto executor = w->executorHandle();
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) executor->post([&seen, i] { seen.push_back(i); });
    });
    other.join();
    EXPECT_TRUE(seen.empty());  // nothing runs off the main thread's frame
    w.frames(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    // A late callback after the world is gone is dropped.
    w.world.reset();
    executor->post([&] { seen.push_back(-1); });
    EXPECT_EQ(executor->pending(), 0u);
}

// The callback an ad request leaves behind: it may only touch its component while it exists.
class Requester : public Behaviour {
public:
    int answers = 0;
};

TEST(MainThreadExecutor, AnActionBoundToADestroyedComponentIsDropped) {
    test::TestWorld w;
    auto* kept = w->createObject("kept").addComponent<Requester>();
    GameObject& leaving = w->createObject("leaving");
    auto* gone = leaving.addComponent<Requester>();
    std::vector<std::string> order;
    // Handles taken on the main thread, posted from another.
    const Ref<Component> keptRef(kept), goneRef(gone);
    auto executor = w->executorHandle();
    std::thread service([&] {
        executor->post(goneRef, [gone, &order] {
            ++gone->answers;  // would touch freed memory if it ran
            order.push_back("gone");
        });
        executor->post(keptRef, [kept, &order] {
            ++kept->answers;
            order.push_back("kept");
        });
        executor->post([&order] { order.push_back("unbound"); });
    });
    service.join();
    // The object leaves before the next frame's executor phase.
    w->destroy(leaving);
    w->destroyPending();
    w.frames(1);
    EXPECT_EQ(kept->answers, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"kept", "unbound"}));

    // Destroyed at the end of the frame the action's turn comes in: it still runs, since the
    // executor phase comes before destruction; after that, nothing bound to it does.
    int ran = 0;
    executor->post(keptRef, [&ran] { ++ran; });
    w->destroy(kept->gameObject());
    w.frames(1);
    EXPECT_EQ(ran, 1);
    executor->post(keptRef, [&ran] { ++ran; });
    w.frames(1);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadDeathTest, AWorldCallFromAnotherThreadStopsTheProgramSayingWhich) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check the calling thread";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TestWorld w;
    GameObject& o = w->createObject("o");
    auto* r = o.addComponent<Requester>();
    EXPECT_DEATH(std::thread([&] { w->createObject("from a worker"); }).join(),
                 "World::createObject.*called from another thread");
    EXPECT_DEATH(std::thread([&] { (void)w->findObjectOfType<Requester>(); }).join(),
                 "findObjectOfType.*called from another thread");
    EXPECT_DEATH(std::thread([&] { r->setEnabled(false); }).join(), "Component::setEnabled.*called from another thread");
    // On its own thread nothing happens.
    EXPECT_EQ(w->findObjectOfType<Requester>(), r);
#endif
}

} // namespace
} // namespace rr
