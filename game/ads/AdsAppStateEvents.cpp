#include "game/ads/AdsAppStateEvents.h"

#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "kit/ads/AdService.h"

namespace rr {

void AdsAppStateEvents::describe(TypeInfo<AdsAppStateEvents>& t) { t.field("onForeground", &AdsAppStateEvents::onForeground); }

void AdsAppStateEvents::onEnable() {
    auto service = ads::adService(world());
    if (!service) return;
    // The service calls its listeners on the main thread, where the bound Ref is read.
    subscription_ = service->subscribeAppState([self = Ref<AdsAppStateEvents>(this)](ads::AppState state) {
        if (self && state == ads::AppState::Foreground) self->onForeground.invoke(self->world());
    });
}

void AdsAppStateEvents::onDisable() {
    if (!subscription_) return;
    if (auto service = ads::adService(world())) service->unsubscribeAppState(subscription_);
    subscription_ = 0;
}

} // namespace rr
