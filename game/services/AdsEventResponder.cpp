/*
 * Exposes the three reward events as scene fields; AdsERInGame adds a call to its own AdSuccess
 * when it starts.
 */
#include "game/services/AdsEventResponder.h"

#include "engine/scene/TypeInfo.h"

namespace rr {

void AdsEventResponder::describe(TypeInfo<AdsEventResponder>& t) {
    t.field("OnRewardGranted", &AdsEventResponder::OnRewardGranted)
        .field("OnRewardSkipped", &AdsEventResponder::OnRewardSkipped)
        .field("OnRewardUnavailable", &AdsEventResponder::OnRewardUnavailable);
}

void AdsERInGame::describe(TypeInfo<AdsERInGame>& t) {
    t.inherit<AdsEventResponder>();
    t.method("AdSuccess", &AdsERInGame::AdSuccess);
}

void AdsERInGame::start() {
    // The target is given by type and method name, so keep both strings equal to the registered
    // ones.
    OnRewardGranted.calls.push_back(SceneCall{Ref<GameObject>(&gameObject()), "AdsERInGame", "AdSuccess", {}});
}

} // namespace rr
