#pragma once
#include <functional>
#include <memory>
#include <span>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clone.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

// The argument an operation takes.
enum class ArgKind { None, Int, Float, Bool, String, Object, Vector };
// "no argument", "an int", "a float", "a bool", "a string", "an object", "a vector".
std::string_view describe(ArgKind kind);
// The parameters of an operation in order: "no argument", "an int", "an int and a string".
std::string describe(std::span<const ArgKind> kinds);

// A field a scene file may set. Each function works on a component of the entry's type.
struct FieldEntry {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, DecodeContext&)> decode;
    std::function<nlohmann::json(const Component&)> encode;
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const RefRemap&)> remap;
};

// A value a scenario may read but a scene file never sets (a bike's speed): a getter.
struct PropertyEntry {
    std::string name;
    std::function<nlohmann::json(const Component&)> read;
};

// An operation a scene-wired event or a scenario may call. `call` gets one argument of each
// kind of `args`, in order (a scene-wired event passes at most one).
struct MethodEntry {
    std::string name;
    std::vector<ArgKind> args;
    std::function<void(Component&, std::span<const SceneArg>)> call;
};

// A registered component type: its name as files spell it, a factory, fields and operations.
struct TypeEntry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    uint8_t hookMask = 0;
    std::vector<FieldEntry> fields;
    std::vector<MethodEntry> methods;
    std::vector<PropertyEntry> properties;

    const FieldEntry* field(std::string_view fieldName) const;
    const PropertyEntry* property(std::string_view propertyName) const;
    const MethodEntry* method(std::string_view methodName) const;
};

namespace detail {
void addField(TypeEntry& entry, FieldEntry field);
void addMethod(TypeEntry& entry, MethodEntry method);
void addProperty(TypeEntry& entry, PropertyEntry property);

template <class A>
constexpr ArgKind argKindOf() {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<P, GameObject*> || std::is_same_v<P, Ref<GameObject>>) return ArgKind::Object;
    else if constexpr (std::is_same_v<P, Vec3>) return ArgKind::Vector;
    else
        static_assert(sizeof(A) == 0, "an operation takes int, float, bool, std::string, GameObject*, Ref<GameObject> or Vec3");
}

// The argument as the operation's parameter type; the registry has checked its kind.
template <class A>
decltype(auto) argAs(const SceneArg& arg) {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, GameObject*>) return std::get<Ref<GameObject>>(arg).get();
    else return std::get<P>(arg);
}
} // namespace detail

// Declares the fields and operations of component type T; each type's describe function gets
// one. Names must be unique within a type.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeEntry& entry) : entry_(entry) {}

    template <class F>
    TypeInfo& field(std::string name, F T::*member) {
        static_assert(HasFieldCodec<F>, "no FieldCodec for this field's type");
        detail::addField(entry_, {
            std::move(name),
            [member](Component& c, const nlohmann::json& j, DecodeContext& ctx) {
                FieldCodec<F>::decode(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c) {
                return nlohmann::json(FieldCodec<F>::encode(static_cast<const T&>(c).*member));
            },
            [member](const Component& from, Component& to) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            },
            [member](Component& c, const RefRemap& map) { FieldCodec<F>::remap(static_cast<T&>(c).*member, map); },
        });
        return *this;
    }
    // A field T inherits (&T::x names a member of the base).
    template <class F, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    TypeInfo& field(std::string name, F B::*member) {
        return field(std::move(name), static_cast<F T::*>(member));
    }

    // An operation of any number of parameters, each of a kind events pass (argKindOf).
    template <class... A>
    TypeInfo& method(std::string name, void (T::*fn)(A...)) {
        detail::addMethod(entry_, {std::move(name), {detail::argKindOf<A>()...},
                                   [fn](Component& c, std::span<const SceneArg> args) {
                                       callWith(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
                                   }});
        return *this;
    }
    // Operations T inherits.
    template <class B, class... A>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    TypeInfo& method(std::string name, void (B::*fn)(A...)) {
        return method(std::move(name), static_cast<void (T::*)(A...)>(fn));
    }

    // A read-only value for scenarios, through a const getter returning a codec kind.
    template <class R>
    TypeInfo& property(std::string name, R (T::*getter)() const) {
        using V = std::remove_cvref_t<R>;
        static_assert(HasFieldCodec<V>, "no FieldCodec for this property's type");
        detail::addProperty(entry_, {std::move(name), [getter](const Component& c) {
                                         return nlohmann::json(FieldCodec<V>::encode((static_cast<const T&>(c).*getter)()));
                                     }});
        return *this;
    }

    // Everything base class B's describe declares.
    template <class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    TypeInfo& inherit() {
        TypeInfo<B> base(entry_);
        B::describe(base);
        return *this;
    }

private:
    template <class... A, size_t... I>
    static void callWith(T& target, void (T::*fn)(A...), [[maybe_unused]] std::span<const SceneArg> args,
                         std::index_sequence<I...>) {
        (target.*fn)(detail::argAs<A>(args[I])...);
    }

    TypeEntry& entry_;
};

} // namespace rr
