/*
 * Shows the rating card through two routines in a row: the first creates a client and requests the
 * review info, the second launches the card with it. _myReviewManager and _myPlayReviewInfo carry
 * the state from one to the other.
 */
#include "game/services/ShowReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PrefsKeys.h"

namespace rr {

void ShowReviewManager::describe(TypeInfo<ShowReviewManager>& t) {
    t.method("showReviewCard", &ShowReviewManager::showReviewCard);
}

// Null until a copy's start() has recorded itself in this world.
ShowReviewManager* ShowReviewManager::instance(World& world) { return world.classWide<Shared>()._instance.get(); }

void ShowReviewManager::start() {
    Shared& s = world().classWide<Shared>();
    if (s._instance) return;
    s._instance = Ref<ShowReviewManager>(this);
    // The root is kept, not just this object, so the whole tree the component sits in stays with
    // it.
    world().dontDestroyOnLoad(transform().root().gameObject());
}

void ShowReviewManager::showReviewCard() { startRoutine(requestFlowOperationRoutine()); }

Routine ShowReviewManager::requestFlowOperationRoutine() {
    World& w = world();
    w.log().write("requestFlowOperationRoutine");
    auto service = store::reviewService(w);
    if (!service) {
        w.log().write("review info error: " + std::string(store::reviewErrorName(store::ReviewErrorCode::Internal)));
        co_return;
    }
    _myReviewManager = service->createClient();
    auto request = _myReviewManager->requestReviewFlow();
    std::function<bool()> requestDone = [request] { return request->isDone(); };
    // The routine is suspended until the request is done; error() and result() are read only after
    // that.
    co_await waitUntil(requestDone);
    if (request->error() != store::ReviewErrorCode::NoError) {
        // Only a failed request sets this key; a missing service or a failed launch leaves it as
        // it was.
        w.prefs().setInt(keys::kGameRated, 1);
        w.log().write("review info error: " + std::string(store::reviewErrorName(request->error())));
        co_return;
    }
    _myPlayReviewInfo = request->result();
    startRoutine(launchFlowOperationRoutine());
}

Routine ShowReviewManager::launchFlowOperationRoutine() {
    World& w = world();
    w.log().write("launchFlowOperationRoutine");
    if (!_myReviewManager || !_myPlayReviewInfo) co_return;
    auto launch = _myReviewManager->launchReviewFlow(*_myPlayReviewInfo);
    std::function<bool()> launchDone = [launch] { return launch->isDone(); };
    co_await waitUntil(launchDone);
    // The info serves one launch and is dropped whether or not that launch worked, so the next
    // card starts with a new request.
    _myPlayReviewInfo.reset();
    if (launch->error() != store::ReviewErrorCode::NoError)
        w.log().write("review launch error: " + std::string(store::reviewErrorName(launch->error())));
    co_await nextFrame();
}

} // namespace rr
