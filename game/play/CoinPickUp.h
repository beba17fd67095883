#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
namespace ui {
class Text;
}

// A coin on the course: a "Player" collider entering pays through the coinPickUpSystem on the
// coin's parent, and the coin flies up and is gone a second later. Every entry in that second
// pays again.
class coinPickUp : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
};

// The purse of a level's coins: pays 2 "Cash" a coin and shows the total in the level
// controller's coins text.
class coinPickUpSystem : public Behaviour {
public:
    static void describe(TypeInfo<coinPickUpSystem>& t);

    // What one coin pays.
    static constexpr int kCoinValue = 2;

    void start() override;
    void coinPicked();

private:
    void showCash();

    Ref<ui::Text> coinsText;
};

} // namespace rr
