/*
 * Keeps the table of component types and does the work that depends on it: copying components,
 * redirecting their references, calling operations by name and reading fields as JSON. These start
 * by finding the component's TypeEntry, then run the functions stored in it. Copying takes two
 * steps, copy and then remap, because references can be redirected only once the copied objects
 * exist.
 */
#include "engine/scene/Registry.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace rr {

TypeEntry& Registry::insert(std::string typeName, std::type_index type) {
    if (typeName.empty()) throw std::logic_error("a component type needs a name");
    if (byName_.contains(typeName)) throw std::logic_error("component type " + typeName + " registered twice");
    auto entry = std::make_unique<TypeEntry>();
    entry->name = typeName;
    entry->type = type;
    // The entry lives on the heap, so this reference and the pointer in byType_ stay valid when
    // the unique_ptr moves into the map.
    TypeEntry& e = *entry;
    byName_.emplace(std::move(typeName), std::move(entry));
    byType_.emplace(type, &e);  // a C++ type under two names is found by type as the first
    return e;
}

const TypeEntry* Registry::find(std::string_view typeName) const {
    auto it = byName_.find(typeName);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeEntry* Registry::find(const Component& component) const {
    // The loaded name goes first because one C++ type may be registered under two names, and the
    // type index knows only the first. An empty or unregistered name falls back to the dynamic
    // type.
    if (!component.typeName().empty())
        if (const TypeEntry* e = find(component.typeName())) return e;
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    // byName_ is an ordered map, so the names come out sorted.
    for (const auto& [name, entry] : byName_) out.push_back(name);
    return out;
}

Component* Registry::componentOf(const GameObject& object, std::string_view typeName) const {
    for (const auto& c : object.components()) {
        if (!c->alive()) continue;
        // Compares the name of the entry the component resolves to, so a component registered
        // under a derived type's name does not match its base's name.
        if (const TypeEntry* e = find(*c); e && e->name == typeName) return c.get();
    }
    return nullptr;
}

std::unique_ptr<Component> Registry::copy(const Component& source) const {
    const TypeEntry* e = find(source);
    if (!e) return nullptr;
    std::unique_ptr<Component> c = e->factory();
    // Fields that are not registered keep the values the factory gave them. Copied references
    // still point at the originals until remap runs.
    for (const auto& f : e->fields) f.copy(source, *c);
    return c;
}

void Registry::remap(Component& copy, const RefRemap& map) const {
    if (const TypeEntry* e = find(copy))
        for (const auto& f : e->fields) f.remap(copy, map);
}

namespace {

// Tied to the order of the alternatives in SceneArg: reordering them means changing these cases.
// Index 0, no argument, falls to None.
ArgKind kindOf(const SceneArg& arg) {
    switch (arg.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::Bool;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Object;
    case 6: return ArgKind::Vector;
    default: return ArgKind::None;
    }
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

} // namespace

bool Registry::call(Component& target, std::string_view method, std::span<const SceneArg> args, std::string* error) const {
    const TypeEntry* e = find(target);
    if (!e) return fail(error, "the component's type is not registered");
    const MethodEntry* m = e->method(method);
    if (!m) return fail(error, e->name + " has no operation \"" + std::string(method) + "\"");
    const std::string op = e->name + "." + m->name;
    if (args.size() != m->args.size())
        return fail(error, op + " takes " + describe(m->args) + ", given " + std::to_string(args.size()) +
                               (args.size() == 1 ? " argument" : " arguments"));
    // Works on a copy so that an int can become a float without changing the caller's arguments.
    std::vector<SceneArg> passed(args.begin(), args.end());
    for (size_t i = 0; i < passed.size(); ++i) {
        const ArgKind given = kindOf(passed[i]);
        if (given == m->args[i]) continue;
        // Only this direction converts: int 3 serves a float parameter as 3.0f, but 3.0f is
        // refused for an int parameter.
        if (m->args[i] == ArgKind::Float && given == ArgKind::Int) {
            passed[i] = static_cast<float>(std::get<int>(passed[i]));
            continue;
        }
        const std::string which = m->args.size() == 1 ? "" : " as argument " + std::to_string(i + 1);
        return fail(error, op + " takes " + std::string(describe(m->args[i])) + which + ", given " +
                               std::string(describe(given)));
    }
    // Reached only when every argument has the right kind, so a refused call has no effect on the
    // target.
    m->call(target, passed);
    return true;
}

std::optional<nlohmann::json> Registry::readField(const Component& component, std::string_view field) const {
    const TypeEntry* e = find(component);
    if (!e) return std::nullopt;
    // A field hides a property of the same name. An empty reference reads as JSON null, which
    // differs from the nullopt for an unknown name.
    if (const FieldEntry* f = e->field(field)) return f->encode(component);
    if (const PropertyEntry* p = e->property(field)) return p->read(component);
    return std::nullopt;
}

} // namespace rr
