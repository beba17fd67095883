#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clone.h"
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

// Every component type scene files may name: how to make one, its fields and its operations.
// Filled once at start (each folder's register.cpp), read-only afterwards. It is also the
// world's copier: a copy is a new component with every registered field copied, and its
// references (also inside lists and events) are pointed into the copy.
//
// Components must not reach their world from a constructor or destructor: a file check makes
// stand-in components that never join an object.
class Registry : public ComponentCopier {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Registers T under `typeName`, with T::describe(TypeInfo<T>&) when T has one. A name
    // registered twice is a programming error and throws std::logic_error.
    template <class T>
    void add(std::string typeName) {
        if constexpr (requires(TypeInfo<T>& t) { T::describe(t); }) {
            add<T>(std::move(typeName), &T::describe);
        } else {
            static_assert(!requires { &T::describe; },
                          "T::describe must be T's own static describe(TypeInfo<T>&); a derived type declares one "
                          "(t.inherit<Base>() takes over the base's declarations)");
            add<T>(std::move(typeName), nullptr);
        }
    }
    template <class T>
    void add(std::string typeName, void (*describe)(TypeInfo<T>&)) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        TypeEntry& e = insert(std::move(typeName), typeid(T));
        e.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        e.hookMask = hookMaskOf<T>();
        if (describe) {
            TypeInfo<T> info(e);
            describe(info);
        }
    }

    const TypeEntry* find(std::string_view typeName) const;
    // By the name the component was loaded under, else by its dynamic type.
    const TypeEntry* find(const Component& component) const;
    std::vector<std::string> typeNames() const;
    // The first component of `object` registered as `typeName`.
    Component* componentOf(const GameObject& object, std::string_view typeName) const;

    // ComponentCopier.
    std::unique_ptr<Component> copy(const Component& source) const override;
    void remap(Component& copy, const RefRemap& map) const override;

    // Calls operation `method` of `target` with `args`, one per parameter (an int also serves
    // a float parameter). False, with `error` set when given, when the type, the operation,
    // the number of arguments or an argument's kind does not match.
    bool call(Component& target, std::string_view method, std::span<const SceneArg> args, std::string* error) const;
    // The field's (or read-only property's) value in its JSON form (references as the
    // target's name, or null); nothing for an unregistered type or field.
    std::optional<nlohmann::json> readField(const Component& component, std::string_view field) const;

    // A table another area keeps beside the component types (the state behaviours scene files
    // may attach to an animation state, say): one of each type, made on first use.
    template <class T>
    T& part() {
        std::shared_ptr<void>& p = parts_[typeid(T)];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }
    // Null when nothing has registered into a table of type T.
    template <class T>
    const T* findPart() const {
        auto it = parts_.find(typeid(T));
        return it == parts_.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

private:
    TypeEntry& insert(std::string typeName, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeEntry>, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeEntry*> byType_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

// The component types engine/scene registers itself (none: it only loads what others declare).
void registerSceneTypes(Registry& registry);

} // namespace rr
