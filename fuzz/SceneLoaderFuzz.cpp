// The scene loader on fuzzed scene files: each input is the file of build index 0, loaded into
// a fresh headless world the way the game loads it (templates from the shipped content), then
// run for a few frames. Every input must end in errors or a running scene, never a crash.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rr;
    static const fuzz::FuzzContent content;
    content.write("build.json", R"({"scenes": [{"index": 0, "file": "scenes/fuzz.json"}]})");
    content.write("scenes/fuzz.json", data, size);

    Log log;
    log.setEcho(false);
    MemoryPrefsStore prefs;
    FakePlatform platform{&log};
    World world(prefs, platform, log, 1);
    world.addModule<Input>();
    world.addModule<PhysicsWorld>(world);
    world.addModule<UiModule>(world);
    auto& scenes = world.addModule<SceneManager>(world, fuzz::gameRegistry(), content.root());
    if (scenes.loadSceneNow(0))
        for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);
    return 0;
}
