/*
 * Carries out what a scenario asks of the running world: it finds objects by selector, looks up
 * their components by type name, and turns JSON into method arguments and field values. Calling a
 * method, reading a field and setting one all start at component(), which settles that the type
 * and the component exist before anything else is tried. Those operations report failure by an
 * empty or false result with the reason in `error`, while the two object searches just return
 * null.
 */
#include "app/GameDriver.h"

#include "engine/core/World.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"

namespace rr {

GameObject* GameDriver::find(const ObjectSelector& s) {
    switch (s.kind) {
    case ObjectSelector::Kind::Id: return scenes_.findById(s.id);
    case ObjectSelector::Kind::Tag: return world_.findWithTag(s.text);
    default: return world_.find(s.text);
    }
}

// Falls back to a scan of the world's own list when find() comes up empty, passing over destroyed
// objects and templates; the first match in list order wins. Ids get no second search.
GameObject* GameDriver::findAny(const ObjectSelector& s) {
    if (GameObject* o = find(s)) return o;
    if (s.kind == ObjectSelector::Kind::Id) return nullptr;
    for (const auto& o : world_.objects())
        if (!o->destroyed() && !o->isTemplate() && (s.kind == ObjectSelector::Kind::Tag ? o->tag() : o->name()) == s.text)
            return o.get();
    return nullptr;
}

// Tells an unregistered type name apart from an object that merely lacks the component, so a
// typing mistake in the type shows as one.
Component* GameDriver::component(GameObject& target, const std::string& type, std::string& error) {
    if (!registry_.find(type)) {
        error = "no component type \"" + type + "\"";
        return nullptr;
    }
    Component* c = registry_.componentOf(target, type);
    if (!c) error = "\"" + target.name() + "\" has no " + type;
    return c;
}

// A scenario's argument as the registry passes it; nothing, with `error` set, when it is none.
std::optional<SceneArg> GameDriver::argument(const nlohmann::json& arg, std::string& error) {
    if (arg.is_boolean()) return arg.get<bool>();
    // Integers are tested before is_number(), which is true for them as well: 3 goes on as an int,
    // 3.0 as a float.
    if (arg.is_number_integer()) {
        // An unsigned value above the int64 range would turn negative in the conversion,
        // 18446744073709551615 into -1, and pass the range check below. So large unsigned values
        // are sorted out first.
        const bool tooLarge = arg.is_number_unsigned() && arg.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX);
        const int64_t v = tooLarge ? 0 : arg.get<int64_t>();
        if (!tooLarge && v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        error = "the argument " + arg.dump() + " is out of range for a whole number";
        return std::nullopt;
    }
    if (arg.is_number()) return arg.get<float>();
    if (arg.is_string()) return arg.get<std::string>();
    if (arg.is_array() && arg.size() == 3 && arg[0].is_number() && arg[1].is_number() && arg[2].is_number())
        return Vec3{arg[0].get<float>(), arg[1].get<float>(), arg[2].get<float>()};
    if (arg.is_object() && arg.size() == 1 && arg.contains("ref") && arg["ref"].is_string()) {
        if (GameObject* o = world_.find(arg["ref"].get<std::string>())) return Ref<GameObject>(o);
        error = "no object \"" + arg["ref"].get<std::string>() + "\" for the argument";
        return std::nullopt;
    }
    error = "an argument must be a number, true or false, a text, [x, y, z] or {\"ref\": name}";
    return std::nullopt;
}

bool GameDriver::call(GameObject& target, const std::string& type, const std::string& method,
                      const std::vector<nlohmann::json>& args, std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return false;
    std::vector<SceneArg> passed;
    // All arguments are converted before the method is called, so a bad one means no call at all.
    // Its position is counted from 1 and given only when there are several.
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<SceneArg> a = argument(args[i], error);
        if (!a) {
            if (args.size() > 1) error = "argument " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        passed.push_back(std::move(*a));
    }
    return registry_.call(*c, method, passed, &error);
}

std::optional<nlohmann::json> GameDriver::field(GameObject& target, const std::string& type, const std::string& name,
                                                std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return std::nullopt;
    auto v = registry_.readField(*c, name);
    if (!v) error = type + " has no field \"" + name + "\"";
    return v;
}

namespace {

// A field value names objects of the running scene by id and templates by path, as the
// scene file does.
class RunningSceneRefs : public RefResolver {
public:
    RunningSceneRefs(SceneManager& scenes, const Registry& registry) : scenes_(scenes), registry_(registry) {}
    // With a child path the result is the object the path leads to from the one with the id. A
    // missing child fails like a missing id: for id 12 and child "Wheel" the message names both.
    Resolved object(int id, std::string_view child, DecodeContext& ctx) override {
        GameObject* o = scenes_.findById(id);
        if (o && !child.empty()) {
            Transform* t = o->transform().find(child);
            o = t ? &t->gameObject() : nullptr;
        }
        if (!o) {
            const std::string path = child.empty() ? "" : " and path \"" + std::string(child) + "\"";
            ctx.error("no object with id " + std::to_string(id) + path + " in the running scene");
        }
        return {o != nullptr, o, nullptr};
    }
    Resolved component(int id, std::string_view child, std::string_view type, DecodeContext& ctx) override {
        Resolved r = object(id, child, ctx);
        if (!r.ok) return r;
        r.component = registry_.componentOf(*r.object, type);
        if (!r.component) ctx.error("the object with id " + std::to_string(id) + " has no " + std::string(type));
        // `ok` came back true for the object alone and has to be set again for the component.
        r.ok = r.component != nullptr;
        return r;
    }
    Resolved templateRoot(std::string_view path, DecodeContext& ctx) override {
        GameObject* root = scenes_.loadTemplate(path);
        if (!root) ctx.error("no template \"" + std::string(path) + "\"");
        return {root != nullptr, root, nullptr};
    }

private:
    SceneManager& scenes_;
    const Registry& registry_;
};

} // namespace

bool GameDriver::setField(GameObject& target, const std::string& type, const std::string& name, const nlohmann::json& value,
                          std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return false;
    // The result of find() needs no null check: component() has already failed for a type the
    // registry doesn't know.
    const FieldEntry* f = registry_.find(type)->field(name);
    if (!f) {
        error = type + " has no field \"" + name + "\" that can be set";
        return false;
    }
    std::vector<SceneError> errors;
    RunningSceneRefs refs(scenes_, registry_);
    DecodeContext ctx(registry_, "the value", errors, refs, &world_, scenes_.contentRoot());
    f->decode(*c, value, ctx);
    // The collected errors decide success, and only the first is passed on, behind the type and
    // field name.
    if (errors.empty()) return true;
    error = type + "." + name + ": " + errors.front().message;
    return false;
}

} // namespace rr
