/*
 * Marks the start of a frame's updates for the recorder, then the player, where the world has
 * them, then delivers replay writes.
 */
#include "game/replay/ReplayPhase.h"

#include "engine/core/World.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySetup.h"

namespace rr {

void ReplayPhase::update() {
    World& w = world();
    if (ReplayRecorder* r = w.module<ReplayRecorder>()) r->updateBegins();
    if (ReplayPlayer* p = w.module<ReplayPlayer>()) p->updateBegins();
    deliverReplayWrites(w);
}

} // namespace rr
