#pragma once
// What the level controller asks of components that other subsystems add to a scene: the
// superhero transformation manager and the review prompt. Each implements its interface next
// to Component; the controller finds it in the scene by the interface.

namespace rr {

class SuperheroStart {
public:
    virtual ~SuperheroStart() = default;
    // Starts the level with the superhero on foot.
    virtual void initializeWithCharacter() = 0;
};

class ReviewCard {
public:
    virtual ~ReviewCard() = default;
    virtual void showReviewCard() = 0;
};

} // namespace rr
