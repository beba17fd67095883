#pragma once
// How each kind of field value reads from a scene file, shows as JSON and follows a copy.
//
// A specialisation of FieldCodec<T> provides
//     static void decode(const nlohmann::json& value, T& out, DecodeContext& ctx);
//     static nlohmann::json encode(const T& value);
//     static void remap(T& value, const RefRemap& map);
// decode reports every problem through ctx (leaving `out` as it was) and never throws; encode
// gives the readable form scenario checks compare against (references as the target's name);
// remap points references inside a template copy at the copied objects. Other folders
// specialise it for their own value types; PlainValueCodec supplies remap for values that hold
// no references.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Clone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/DecodeContext.h"

namespace rr {

template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires(const nlohmann::json& j, T& v, const T& cv, DecodeContext& ctx, const RefRemap& map) {
    FieldCodec<T>::decode(j, v, ctx);
    { FieldCodec<T>::encode(cv) } -> std::convertible_to<nlohmann::json>;
    FieldCodec<T>::remap(v, map);
};

// A float as the JSON number of its shortest exact decimal (0.1f reads back as 0.1, not
// 0.100000001490116), so values compare equal to what a file or a scenario writes.
nlohmann::json floatJson(float v);

struct PlainValueCodec {
    template <class T>
    static void remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<bool> : PlainValueCodec {
    static void decode(const nlohmann::json& j, bool& out, DecodeContext& ctx);
    static nlohmann::json encode(bool v) { return v; }
};

// 32-bit; a number with a fraction or out of range is refused.
template <>
struct FieldCodec<int> : PlainValueCodec {
    static void decode(const nlohmann::json& j, int& out, DecodeContext& ctx);
    static nlohmann::json encode(int v) { return v; }
};

template <>
struct FieldCodec<float> : PlainValueCodec {
    static void decode(const nlohmann::json& j, float& out, DecodeContext& ctx);
    static nlohmann::json encode(float v) { return floatJson(v); }
};

template <>
struct FieldCodec<std::string> : PlainValueCodec {
    static void decode(const nlohmann::json& j, std::string& out, DecodeContext& ctx);
    static nlohmann::json encode(const std::string& v) { return v; }
};

// Vectors are arrays of 2, 3 or 4 numbers.
template <>
struct FieldCodec<Vec2> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Vec2& out, DecodeContext& ctx);
    static nlohmann::json encode(const Vec2& v) { return {floatJson(v.x), floatJson(v.y)}; }
};
template <>
struct FieldCodec<Vec3> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Vec3& out, DecodeContext& ctx);
    static nlohmann::json encode(const Vec3& v) { return {floatJson(v.x), floatJson(v.y), floatJson(v.z)}; }
};
template <>
struct FieldCodec<Vec4> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Vec4& out, DecodeContext& ctx);
    static nlohmann::json encode(const Vec4& v) {
        return {floatJson(v.x), floatJson(v.y), floatJson(v.z), floatJson(v.w)};
    }
};

// Written as Euler degrees [x, y, z] in the engine's convention.
template <>
struct FieldCodec<Quat> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Quat& out, DecodeContext& ctx);
    static nlohmann::json encode(const Quat& q);
};

// [r, g, b] or [r, g, b, a], each 0 ... 1; alpha defaults to 1.
template <>
struct FieldCodec<Color> : PlainValueCodec {
    static void decode(const nlohmann::json& j, Color& out, DecodeContext& ctx);
    static nlohmann::json encode(const Color& c) {
        return {floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)};
    }
};

// Any enum, as its integer value.
template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> : PlainValueCodec {
    static void decode(const nlohmann::json& j, T& out, DecodeContext& ctx) {
        int v = static_cast<int>(out);
        const size_t before = ctx.errorCount();
        FieldCodec<int>::decode(j, v, ctx);
        if (ctx.errorCount() == before) out = static_cast<T>(v);
    }
    static nlohmann::json encode(T v) { return static_cast<int>(v); }
};

// References. Helpers shared by every Ref codec; each reports its own errors.
// {"ref": id} or null; with `templates`, also {"template": "path"}.
Resolved decodeObjectRef(const nlohmann::json& j, DecodeContext& ctx, bool templates);
// {"ref": id, "component": "TypeName"} or null.
Resolved decodeComponentRef(const nlohmann::json& j, DecodeContext& ctx);
// Called when a component reference names a type the field cannot hold.
void reportUnfitComponent(const Component& found, DecodeContext& ctx);
nlohmann::json refName(const GameObject* target);

template <class T>
struct FieldCodec<Ref<T>> {
    static void decode(const nlohmann::json& j, Ref<T>& out, DecodeContext& ctx) {
        if constexpr (std::is_same_v<T, GameObject>) {
            if (Resolved r = decodeObjectRef(j, ctx, true); r.ok) out = Ref<GameObject>(r.object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (Resolved r = decodeObjectRef(j, ctx, false); r.ok)
                out = r.object ? Ref<Transform>(&r.object->transform()) : Ref<Transform>();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields hold objects, transforms or components");
            Resolved r = decodeComponentRef(j, ctx);
            if (!r.ok) return;
            if (!r.component) {
                out.reset();
                return;
            }
            T* fit = dynamic_cast<T*>(r.component);
            if (!fit) return reportUnfitComponent(*r.component, ctx);
            out = Ref<T>(fit);
        }
    }
    static nlohmann::json encode(const Ref<T>& r) {
        if constexpr (std::is_same_v<T, GameObject>) return refName(r.get());
        else return refName(r ? &r->gameObject() : nullptr);
    }
    static void remap(Ref<T>& r, const RefRemap& map) { r = map.remap(r); }
};

// Lists, as JSON arrays of the element's form.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void decode(const nlohmann::json& j, std::vector<T>& out, DecodeContext& ctx) {
        if (!j.is_array()) return ctx.expected("an array", j);
        const size_t before = ctx.errorCount();
        std::vector<T> values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto place = ctx.at(i);
            T v{};
            FieldCodec<T>::decode(j[i], v, ctx);
            values.push_back(std::move(v));
        }
        if (ctx.errorCount() == before) out = std::move(values);
    }
    static nlohmann::json encode(const std::vector<T>& values) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : values) out.push_back(FieldCodec<T>::encode(v));
        return out;
    }
    static void remap(std::vector<T>& values, const RefRemap& map) {
        if constexpr (!std::is_same_v<T, bool>)
            for (T& v : values) FieldCodec<T>::remap(v, map);
    }
};

} // namespace rr
