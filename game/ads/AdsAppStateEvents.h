#pragma once
// Raises a scene-wired event when the app comes back to the foreground (on the desktop: the
// window regains the focus after it was minimised or hidden). Scenes wire it to the ad
// manager's ShowAppOpenAd, which the manager itself never calls on a return.
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

template <class T>
class TypeInfo;

class AdsAppStateEvents : public Behaviour {
public:
    static void describe(TypeInfo<AdsAppStateEvents>& t);

    SceneEvent onForeground;

    void onEnable() override;
    void onDisable() override;

private:
    int subscription_ = 0;
};

} // namespace rr
