#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// On a bike's wings holder: swings its first two children (the left and the right wing) out
// from folded along the bike to spread, while the holder's Animator holds the bool
// `parameter`, and back when it clears. Folded, each wing lies turned `foldedAngle` degrees
// back about the holder's up axis.
class WingFold : public Behaviour {
public:
    static void describe(TypeInfo<WingFold>& t);

    std::string parameter = "startFlying";
    float foldedAngle = 80;
    float unfoldSeconds = 0.8f;

    void update() override;

    // 0 folded ... 1 spread.
    float spread() const { return spread_; }

private:
    float spread_ = 0;
};

} // namespace rr
