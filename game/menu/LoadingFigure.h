#pragma once
// A loading figure: the filled Image on its object sweeps round, its head running a full turn
// ahead and its tail following, once every `turnSeconds` of real time (it keeps turning while
// the game is frozen).
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

class LoadingFigure : public Behaviour {
public:
    static void describe(TypeInfo<LoadingFigure>& t);

    float turnSeconds = 1.2f;

    void update() override;

private:
    float phase_ = 0;  // 0 ... 2: the head's turn, then the tail's
};

} // namespace rr
