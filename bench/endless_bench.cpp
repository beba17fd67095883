// Thirty minutes of game time on the endless track, headless, with the riding bot on the bike:
// the live object count and the process's resident memory after the first minute and at the
// end (both should stay flat: every segment laid ahead is matched by one removed behind), the
// segments laid, the distance ridden and the resets the bot needed. The reset chances are
// topped up, so the ride never ends in game over. No audio device, no window.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/play/GameControllerScript.h"
#include "game/track/infiniteManager.h"
#include "game/track/infiniteResetSystem.h"
#include "game/vehicle/AutoRider.h"

namespace rr {
namespace {

constexpr int kFps = 60;
constexpr int kMinutes = 30;
constexpr float kTopUp = 1000;  // reset chances, put back every frame

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int liveObjects(const World& w) {
    int n = 0;
    for (const auto& o : w.objects()) n += !o->destroyed() && !o->isTemplate();
    return n;
}

void EndlessRide(benchmark::State& state) {
    for (auto _ : state) {
        Log log;
        log.setEcho(false);
        MemoryPrefsStore prefs;
        FakePlatform platform{&log};
        Registry registry;
        registerAllTypes(registry);
        World w(prefs, platform, log, 2);
        w.setComponentCopier(&registry);
        w.addModule<Input>();
        w.addModule<PhysicsWorld>(w);
        w.addModule<UiModule>(w);
        SceneManager& scenes = w.addModule<SceneManager>(w, registry, RR_CONTENT_DIR);
        GameObject& bot = w.createObject("AutoRider");
        w.dontDestroyOnLoad(bot);
        bot.addComponent<AutoRider>();
        if (!scenes.loadSceneNow(40)) {
            state.SkipWithError("the endless track did not load");
            break;
        }
        if (auto* r = w.findObjectOfType<infiniteResetSystem>()) r->resetChances = kTopUp;
        int segments = 0;
        int resets = 0;  // chances the bot used
        double ridden = 0;
        Vec3 last{};
        GameObject* newest = nullptr;
        for (int minute = 0; minute < kMinutes; ++minute) {
            for (int f = 0; f < 60 * kFps; ++f) {
                w.step(1.0f / kFps);
                if (auto* r = w.findObjectOfType<infiniteResetSystem>()) {
                    resets += static_cast<int>(kTopUp - r->resetChances);
                    r->resetChances = kTopUp;
                }
                auto* m = w.findObjectOfType<infiniteManager>();
                if (m && m->nextTrack.get() != newest) {
                    newest = m->nextTrack.get();
                    ++segments;
                }
                auto* gc = w.findObjectOfType<GameControllerScript>();
                if (gc && gc->playerRef) {
                    const Vec3 p = gc->playerRef->transform().position();
                    if (f > 0 && glm::distance(p, last) < 5.0f) ridden += glm::distance(p, last);  // resets jump
                    last = p;
                }
            }
            if (minute == 0) {
                state.counters["objects_at_start"] = liveObjects(w);
                state.counters["rss_mb_at_start"] = residentMegabytes();
            }
        }
        state.counters["objects_at_end"] = liveObjects(w);
        state.counters["rss_mb_at_end"] = residentMegabytes();
        state.counters["segments_laid"] = segments;
        state.counters["resets"] = resets;
        state.counters["km_ridden"] = ridden / 1000.0;
    }
}
BENCHMARK(EndlessRide)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace rr
