// Loading scenes by build index: blocking, at the end of the frame, in the background; what
// survives a load; and loads that must not happen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

bool logged(const test::SceneFixture& f, const std::string& line) { return f.w.log.contains(line); }

// Asks for a scene load from its update, once, as game code does.
struct Asker : Behaviour {
    int buildIndex = 0;
    bool async = false;
    // Lives inside the component, which is destroyed with the old scene, so a test must copy it
    // out before the load completes.
    AsyncLoad handle;
    bool asked = false;
    void update() override {
        // update runs again in later frames. A second request made while the first is pending
        // would be refused, and its failed handle would overwrite the good one.
        if (asked) return;
        asked = true;
        auto* scenes = world().module<SceneManager>();
        if (async) handle = scenes->loadSceneAsync(buildIndex);
        else scenes->loadScene(buildIndex);
    }
};

TEST(SceneManager, BlockingLoadWiresEveryReferenceBeforeAwake) {
    test::SceneFixture f;
    EXPECT_EQ(f.scenes.sceneCount(), 5);
    // -1 stands for no scene loaded yet.
    EXPECT_EQ(f.scenes.activeBuildIndex(), -1);
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
    EXPECT_EQ(f.w->activeScene(), 0);
    auto& probe = f.component<test::Probe>(4);
    // speedInAwake starts at -1, so reading 4 proves both that awake ran and that the mover
    // reference and its speed were already set by then.
    EXPECT_FLOAT_EQ(probe.speedInAwake, 4);
    EXPECT_EQ(probe.targetInAwake, "Local");
    EXPECT_TRUE(logged(f, "Scene 0 loaded from scenes/first.json"));
    EXPECT_NE(f.w->find("Runner"), nullptr);
    EXPECT_EQ(f.w->find("Hidden"), nullptr);  // inactive
    EXPECT_NE(f.scenes.findById(5), nullptr);  // ids find inactive objects too
    EXPECT_EQ(f.scenes.findById(99), nullptr);
}

TEST(SceneManager, LoadSceneCompletesAtTheEndOfTheAskingFrame) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // raw pointer could not.
    Ref<GameObject> runner(f.scenes.findById(3));
    auto* asker = f.w->createObject("Asker").addComponent<Asker>();
    asker->buildIndex = 1;
    Ref<Asker> askerRef(asker);
    // One frame is enough: the request is made in update and carried out at the end of the same
    // frame.
    f.w.frames(1);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 1);
    EXPECT_FALSE(runner);
    EXPECT_FALSE(askerRef);  // it was part of the old scene
    ASSERT_NE(f.w->find("Second"), nullptr);
    EXPECT_EQ(f.w->find("Second")->scene(), 1);

    // Between frames, the load waits for the next frame.
    ASSERT_TRUE(f.scenes.loadScene(0));
    // The request is only recorded here; the old scene stays whole until a frame runs.
    EXPECT_TRUE(f.scenes.loading());
    EXPECT_NE(f.w->find("Second"), nullptr);
    f.w.frames(1);
    EXPECT_EQ(f.w->find("Second"), nullptr);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
}

TEST(SceneManager, AsyncLoadIsDoneInALaterFrame) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    auto* asker = f.w->createObject("Asker").addComponent<Asker>();
    asker->buildIndex = 1;
    asker->async = true;
    // The request is made during this frame's update, so the frame ends with the load pending and
    // the old scene still in place.
    f.w.frames(1);
    AsyncLoad handle = asker->handle;  // the asker goes with its scene
    ASSERT_TRUE(handle.valid());
    EXPECT_FALSE(handle.isDone());
    EXPECT_LT(handle.progress(), 1.0f);
    EXPECT_NE(f.scenes.findById(3), nullptr);
    // The second frame completes the load and swaps the scenes.
    f.w.frames(1);
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(handle.loaded());
    EXPECT_FLOAT_EQ(handle.progress(), 1.0f);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 1);
    EXPECT_NE(f.w->find("Second"), nullptr);

    // Asked between frames: not done until a frame has run and been drawn.
    AsyncLoad back = f.scenes.loadSceneAsync(0);
    EXPECT_FALSE(back.isDone());
    // A request made between frames takes two: this one is drawn with the old scene still there,
    // and the next one completes the load.
    f.w.frames(1);
    EXPECT_FALSE(back.isDone());
    f.w.frames(1);
    EXPECT_TRUE(back.loaded());
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
}

// Asks for a load in phase 1, before the clock advances, as a button's click does.
struct ClickAsker : WorldModule {
    SceneManager& scenes;
    AsyncLoad handle;
    explicit ClickAsker(SceneManager& s) : scenes(s) {}
    void beginFrame() override {
        // An invalid handle means nothing has been requested yet, so this asks once although
        // beginFrame runs in each frame.
        if (!handle.valid()) handle = scenes.loadSceneAsync(1);
    }
};

TEST(SceneManager, ALoadAButtonStartsIsDrawnLoadingForAFrame) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    f.w.frames(2);
    // The loading panel shown with the request must be drawn once before the scene goes.
    Ref<GameObject> panel(&f.w->createObject("LoadingPanel"));
    auto& asker = f.w->addModule<ClickAsker>(f.scenes);
    // The request comes at the very start of this frame, and the load must still wait for the next
    // one. Finishing it here would remove the panel before it was ever drawn.
    f.w.frames(1);
    ASSERT_TRUE(asker.handle.valid());
    EXPECT_FALSE(asker.handle.isDone());
    EXPECT_TRUE(panel);
    f.w.frames(1);
    EXPECT_TRUE(asker.handle.loaded());
    EXPECT_FALSE(panel);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 1);
}

TEST(SceneManager, PersistentObjectsAndTheirScheduledCallsSurviveALoad) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    int keeperTicks = 0, localTicks = 0;
    // The counters live in the test, so they can still be read after the component that raises
    // them has been destroyed.
    f.component<test::Ticker>(1).ticks = &keeperTicks;
    f.component<test::Ticker>(2).ticks = &localTicks;
    Ref<GameObject> keeper(f.scenes.findById(1));
    Ref<test::Ticker> local(&f.component<test::Ticker>(2));
    // Moves the keeper out of the loaded scene into kPersistentScene, which a load leaves alone.
    f.w->dontDestroyOnLoad(*keeper);
    f.w.frames(30);
    EXPECT_GT(keeperTicks, 0);
    EXPECT_GT(localTicks, 0);

    ASSERT_TRUE(f.scenes.loadScene(1));
    f.w.frames(1);
    // The counts are taken after the load has completed, so ticks from the loading frame itself do
    // not blur the comparison.
    const int keeperBefore = keeperTicks, localBefore = localTicks;
    f.w.frames(30);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->scene(), kPersistentScene);
    EXPECT_FALSE(local);
    EXPECT_GT(keeperTicks, keeperBefore);
    // The scheduled call stops with its component: not one more tick in 30 frames.
    EXPECT_EQ(localTicks, localBefore);
    EXPECT_EQ(f.w->find("Keeper"), keeper.get());
}

TEST(SceneManager, ABadIndexLeavesTheRunningScene) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    EXPECT_FALSE(f.scenes.loadScene(99));
    EXPECT_TRUE(logged(f, "Scene load failed: build.json: no scene has build index 99"));
    // A failed background request still returns a handle. It is done at once but not loaded, so
    // code that waits on isDone does not wait forever and must check loaded to learn the outcome.
    AsyncLoad async = f.scenes.loadSceneAsync(-1);
    EXPECT_TRUE(async.isDone());
    EXPECT_FALSE(async.loaded());
    EXPECT_TRUE(logged(f, "Scene load failed: build.json: no scene has build index -1"));
    EXPECT_FALSE(f.scenes.loadSceneNow(4));
    // Two frames are as long as a background load asked for between frames takes, so a load
    // wrongly left pending would have replaced the scene by now.
    f.w.frames(2);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
    EXPECT_NE(f.w->find("Runner"), nullptr);
}

TEST(SceneManager, AFileWithErrorsIsNotLoaded) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    // Drops the line logged for the successful load of scene 0, so the exact comparison below sees
    // just the failure.
    f.w.log.clearCaptured();
    // The file is read and checked during the call itself, so the caller learns of the errors
    // before any frame runs.
    EXPECT_FALSE(f.scenes.loadScene(3));
    // The scene's own errors come first. The field that uses the template says only that it has
    // errors; the details follow under the template's own path.
    EXPECT_EQ(f.w.log.captured(),
              (std::vector<std::string>{
                  "Scene load failed: scenes/broken.json:/objects/0/components/0/count: expected an integer, found a string",
                  R"(Scene load failed: scenes/broken.json:/objects/0/components/0/spawn: template "broken.json" has errors)",
                  "Scene load failed: templates/broken.json:/objects/0/components/0/speed: expected a number, found a string",
              }));
    f.w.frames(1);
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
    EXPECT_NE(f.w->find("Runner"), nullptr);
    EXPECT_EQ(f.w->find("Spawner"), nullptr);
}

TEST(SceneManager, ALoadWhileOneIsPendingIsRefused) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    // Takes the single pending slot; either kind of request is then refused until this load has
    // finished.
    AsyncLoad first = f.scenes.loadSceneAsync(1);
    EXPECT_FALSE(f.scenes.loadScene(2));
    AsyncLoad second = f.scenes.loadSceneAsync(2);
    EXPECT_TRUE(second.isDone());
    EXPECT_FALSE(second.loaded());
    EXPECT_TRUE(logged(f, "Scene load of build index 2 ignored: build index 1 is still loading"));
    f.w.frames(2);  // asked between frames: one frame drawn loading, then the load
    EXPECT_TRUE(first.loaded());
    EXPECT_EQ(f.scenes.activeBuildIndex(), 1);
    EXPECT_FALSE(f.scenes.loading());
}

TEST(SceneManager, ObjectsMadeInCodeGoWithTheirScene) {
    test::SceneFixture f;
    ASSERT_TRUE(f.scenes.loadSceneNow(0));
    Ref<GameObject> made(&f.w->createObject("Made"));
    // An object made in code belongs to the scene that is active when it is created.
    EXPECT_EQ(made->scene(), 0);
    ASSERT_TRUE(f.scenes.loadSceneNow(1));
    EXPECT_FALSE(made);
    const auto& objects = f.w->objects();
    // Neither objects from the file of scene 0 nor those made in code remain beside the new scene.
    EXPECT_TRUE(std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o->scene() == 1; }));
}

} // namespace
} // namespace rr
