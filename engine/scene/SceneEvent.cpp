/*
 * Reads, shows, remaps and runs the lists of calls that scene files wire to events. Decoding
 * checks each call's type, operation, target and argument against the registry and keeps the
 * result as names and references. Running an event resolves the names again through the registry
 * of the world's SceneManager, since objects and components may have gone since loading. A call
 * that cannot run is logged and the ones after it still go ahead.
 */
#include "engine/scene/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"

namespace rr {

namespace {

// The "arg" of a call, as the operation's kind wants it.
void decodeArg(const nlohmann::json& j, ArgKind kind, SceneArg& out, DecodeContext& ctx) {
    // A failed decode may still store a default such as 0 in out. That does no harm because the
    // error it reported makes the event decoder drop the whole list.
    switch (kind) {
    case ArgKind::Int: {
        int v = 0;
        FieldCodec<int>::decode(j, v, ctx);
        out = v;
        break;
    }
    case ArgKind::Float: {
        float v = 0;
        FieldCodec<float>::decode(j, v, ctx);
        out = v;
        break;
    }
    case ArgKind::Bool: {
        bool v = false;
        FieldCodec<bool>::decode(j, v, ctx);
        out = v;
        break;
    }
    case ArgKind::String: {
        std::string v;
        FieldCodec<std::string>::decode(j, v, ctx);
        out = std::move(v);
        break;
    }
    case ArgKind::Object:
        // Templates are not allowed as arguments, but null is, and gives an empty reference.
        if (Resolved r = decodeObjectRef(j, ctx, false); r.ok) out = Ref<GameObject>(r.object);
        break;
    case ArgKind::Vector: {
        Vec3 v;
        FieldCodec<Vec3>::decode(j, v, ctx);
        out = v;
        break;
    }
    case ArgKind::None: break;
    }
}

void decodeCall(const nlohmann::json& j, SceneCall& call, DecodeContext& ctx) {
    if (!j.is_object()) return ctx.expected(R"(a call {"target", "type", "method", "arg"})", j);
    const size_t before = ctx.errorCount();
    // The result is ignored on purpose: unexpected and missing keys are all reported first, and
    // the error count then decides whether to go on. Past that check, the lookups of the three
    // required keys cannot miss.
    ctx.onlyKeys(j, {"target", "type", "method", "arg"});
    for (const char* key : {"target", "type", "method"})
        if (!j.contains(key)) ctx.error(std::string("a call needs \"") + key + "\"");
    if (ctx.errorCount() != before) return;

    const auto& type = j["type"];
    const auto& method = j["method"];
    const TypeEntry* entry = nullptr;
    {
        auto place = ctx.at("type");
        if (!type.is_string()) return ctx.expected("a component type name", type);
        entry = ctx.registry().find(type.get_ref<const std::string&>());
        if (!entry) return ctx.error("unknown component type \"" + type.get<std::string>() + "\"");
    }
    const MethodEntry* op = nullptr;
    {
        auto place = ctx.at("method");
        if (!method.is_string()) return ctx.expected("an operation name", method);
        op = entry->method(method.get_ref<const std::string&>());
        if (!op) return ctx.error(entry->name + " has no operation \"" + method.get<std::string>() + "\"");
    }
    {
        auto place = ctx.at("target");
        const auto& target = j["target"];
        // decodeObjectRef accepts null as an empty reference, but a call needs an object to act
        // on, so null is refused first.
        if (target.is_null()) return ctx.expected(R"({"ref": id})", target);
        Resolved r = decodeObjectRef(target, ctx, false);
        if (!r.ok) return;
        // The object must carry the component the call names.
        if (!ctx.refs().component(target["ref"].get<int>(), {}, entry->name, ctx).ok) return;
        call.target = Ref<GameObject>(r.object);
    }
    // Stores names rather than pointers into the registry; invoke uses them to find the component
    // and the operation each time it runs.
    call.type = entry->name;
    call.method = op->name;
    const std::string name = entry->name + "." + op->name;
    // SceneCall has room for a single argument. An operation with two or more parameters can still
    // be reached through Registry::call, but not from a scene event.
    if (op->args.size() > 1) return ctx.error(name + " takes " + describe(op->args) + "; a scene-wired call passes at most one");
    if (op->args.empty()) {
        // Even "arg": null is refused here, because the test is for the key and not its value.
        if (j.contains("arg")) {
            auto place = ctx.at("arg");
            ctx.error(name + " takes no argument");
        }
        return;
    }
    // A missing key differs from a null one: for an object parameter, "arg": null is a valid empty
    // reference, while leaving the key out is an error.
    if (!j.contains("arg"))
        return ctx.error(name + " takes " + std::string(describe(op->args[0])) + R"(; "arg" is missing)");
    auto place = ctx.at("arg");
    decodeArg(j["arg"], op->args[0], call.arg, ctx);
}

nlohmann::json encodeArg(const SceneArg& arg) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            // References and vectors have no JSON conversion of their own here, so they go through
            // their codecs' forms; the remaining kinds convert directly.
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>) return refName(v.get());
            else if constexpr (std::is_same_v<V, Vec3>) return FieldCodec<Vec3>::encode(v);
            else return v;
        },
        arg);
}

} // namespace

void FieldCodec<SceneEvent>::decode(const nlohmann::json& j, SceneEvent& out, DecodeContext& ctx) {
    if (j.is_null()) {
        out.calls.clear();
        return;
    }
    if (!j.is_array()) return ctx.expected("a list of calls", j);
    const size_t before = ctx.errorCount();
    // Calls are decoded into a separate list, and decoding goes on after a bad one. A file with
    // errors in calls 0 and 2 gets both reported, and out keeps its old calls.
    std::vector<SceneCall> calls(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        auto place = ctx.at(i);
        decodeCall(j[i], calls[i], ctx);
    }
    if (ctx.errorCount() == before) out.calls = std::move(calls);
}

nlohmann::json FieldCodec<SceneEvent>::encode(const SceneEvent& e) {
    nlohmann::json out = nlohmann::json::array();
    for (const SceneCall& c : e.calls) {
        nlohmann::json call = {{"target", refName(c.target.get())}, {"type", c.type}, {"method", c.method}};
        // An operation without a parameter shows no "arg" at all, whereas an empty object argument
        // shows as null.
        if (c.arg.index() != 0) call["arg"] = encodeArg(c.arg);
        out.push_back(std::move(call));
    }
    return out;
}

void FieldCodec<SceneEvent>::remap(SceneEvent& e, const RefRemap& map) {
    for (SceneCall& c : e.calls) {
        c.target = map.remap(c.target);
        // An object passed as the argument may also lie inside the copied template, so it is
        // remapped like the target. get_if returns null for the other kinds, which hold no
        // references.
        if (auto* object = std::get_if<Ref<GameObject>>(&c.arg)) *object = map.remap(*object);
    }
}

void SceneEvent::invoke(World& world) const {
    const SceneManager* scenes = world.module<SceneManager>();
    if (!scenes) {
        // An event with no calls stays silent, as nothing was lost.
        if (!calls.empty()) world.log().write("Scene event not run: the world has no scene manager");
        return;
    }
    const Registry& registry = scenes->registry();
    // A copy: a called operation may change or destroy the component holding this event.
    const std::vector<SceneCall> run = calls;
    for (const SceneCall& c : run) {
        const std::string what = "Scene event " + c.type + "." + c.method + ": ";
        GameObject* target = c.target.get();
        if (!target) {
            world.log().write(what + "the target object is gone");
            continue;
        }
        // Looked up afresh for each call, because an earlier call in this same run may have
        // removed the component. Only live components are found.
        Component* component = registry.componentOf(*target, c.type);
        if (!component) {
            world.log().write(what + target->name() + " has no " + c.type);
            continue;
        }
        std::string error;
        // Index 0 means the call holds no argument, so the span is empty and matches an operation
        // without parameters. Any other index gives a span of one over c.arg, which Registry::call
        // copies before converting.
        const std::span<const SceneArg> args(&c.arg, c.arg.index() == 0 ? 0 : 1);
        if (!registry.call(*component, c.method, args, &error)) world.log().write(what + error);
    }
}

} // namespace rr
