/*
 * Turns an object into a text path and a path back into an object. uiTargetPath climbs to the root
 * and then writes the steps from the root down; findUiTarget walks them in the same direction, one
 * tree level per step. Both count places over siblingsOf, so its order must be the same on both
 * sides.
 */
#include "game/replay/UiTargetPath.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rr {

namespace {

// The objects at one level of the tree: a parent's children, or the world's roots.
std::vector<GameObject*> siblingsOf(World* world, const Transform* parent) {
    std::vector<GameObject*> out;
    if (parent) {
        for (Transform* c : parent->children()) out.push_back(&c->gameObject());
    } else if (world) {
        for (const auto& o : world->objects())
            if (!o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

// Only earlier siblings of the same name count: among A, B, A the last one becomes "A:1" and B
// becomes "B:0".
std::string step(const GameObject& object, const std::vector<GameObject*>& siblings) {
    int place = 0;
    for (const GameObject* s : siblings) {
        if (s == &object) break;
        if (s->name() == object.name()) ++place;
    }
    return object.name() + ":" + std::to_string(place);
}

} // namespace

std::string uiTargetPath(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* parent = (*it)->transform().parent();
        // Only a root needs the world, because its siblings are the world's other parentless
        // objects.
        World* world = parent ? nullptr : &(*it)->world();
        if (!path.empty()) path += '/';
        path += step(**it, siblingsOf(world, parent));
    }
    return path;
}

GameObject* findUiTarget(World& world, std::string_view path) {
    GameObject* at = nullptr;
    // An empty path skips the loop and gives null. "A:0/" goes round once more with an empty part,
    // which has no colon, and gives null too.
    for (bool more = !path.empty(); more;) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        more = slash != std::string_view::npos;
        path = more ? path.substr(slash + 1) : std::string_view{};
        // The last colon is the separator, so a name may hold colons itself: "Gas:Pad:1" is
        // "Gas:Pad" at place 1.
        const size_t colon = part.rfind(':');
        int place = 0;
        if (colon == std::string_view::npos) return nullptr;
        const auto [end, ec] = std::from_chars(part.data() + colon + 1, part.data() + part.size(), place);
        if (ec != std::errc() || end != part.data() + part.size()) return nullptr;
        const std::string_view name = part.substr(0, colon);
        GameObject* found = nullptr;
        // place drops only on a name match: for "A:1" the first A takes it from 1 to 0 and the
        // second A is the one found.
        for (GameObject* s : siblingsOf(at ? nullptr : &world, at ? &at->transform() : nullptr))
            if (s->name() == name && place-- == 0) {
                found = s;
                break;
            }
        if (!found) return nullptr;
        at = found;
    }
    return at;
}

} // namespace rr
