#pragma once
// Reward-event responders that nothing in the game raises: rewarded ads reach the scenes
// only through the ad manager's "RewardWacthed" flag.
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

template <class T>
class TypeInfo;

class AdsEventResponder : public Behaviour {
public:
    static void describe(TypeInfo<AdsEventResponder>& t);

    SceneEvent OnRewardGranted;
    SceneEvent OnRewardSkipped;
    SceneEvent OnRewardUnavailable;
};

class AdsERInGame : public AdsEventResponder {
public:
    static void describe(TypeInfo<AdsERInGame>& t);

    // Subscribes AdSuccess to OnRewardGranted.
    void start() override;
    void AdSuccess() {}
};

} // namespace rr
