#pragma once
// On a child of every bike: its children are the rider figures, one per superhero character in
// character order. At creation it collects them and shows the figure of the stored
// "selectedSuperHero", hiding the others, so the bike a level spawns carries the chosen
// character. A bike parked in a superhero level clears `showSelected`: it stands riderless until
// the character mounts it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;

class superHerosContainer : public Behaviour {
public:
    static void describe(TypeInfo<superHerosContainer>& t);

    std::vector<Ref<Transform>> superHeros;  // filled at creation, in child order
    bool showSelected = true;

    void awake() override;
};

} // namespace rr
