/*
 * Collects the child transforms on awake, then activates the one at a stored index and deactivates
 * the others. The list is filled even with showSelected off, but then the children keep the active
 * states they had.
 */
#include "game/menu/superHerosContainer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PrefsKeys.h"

namespace rr {

void superHerosContainer::describe(TypeInfo<superHerosContainer>& t) {
    t.field("superHeros", &superHerosContainer::superHeros).field("showSelected", &superHerosContainer::showSelected);
}

void superHerosContainer::awake() {
    const Transform& self = transform();
    // Entries set beforehand are dropped, so that an index here equals a child's position.
    superHeros.clear();
    for (int i = 0; i < self.childCount(); ++i) superHeros.emplace_back(self.child(i));
    if (!showSelected || superHeros.empty()) return;
    int chosen = world().prefs().getInt(keys::kSelectedSuperHero);
    // A stored index from another version of the game must not leave the bike without a rider.
    if (chosen < 0 || chosen >= static_cast<int>(superHeros.size())) {
        world().log().write(fmt::format("No rider figure {} on {}; showing figure 0", chosen,
                                        self.parent() ? self.parent()->gameObject().name() : gameObject().name()));
        // With 4 figures the valid indices are 0 to 3, so a stored 4 or -1 shows figure 0. The
        // stored value itself is not rewritten.
        chosen = 0;
    }
    for (size_t i = 0; i < superHeros.size(); ++i)
        if (Transform* figure = superHeros[i].get()) figure->gameObject().setActive(static_cast<int>(i) == chosen);
}

} // namespace rr
