#include "app/GameDriver.h"

#include "engine/core/World.h"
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

Component* GameDriver::component(GameObject& target, const std::string& type, std::string& error) {
    if (!registry_.find(type)) {
        error = "no component type \"" + type + "\"";
        return nullptr;
    }
    Component* c = registry_.componentOf(target, type);
    if (!c) error = "\"" + target.name() + "\" has no " + type;
    return c;
}

bool GameDriver::call(GameObject& target, const std::string& type, const std::string& method, const nlohmann::json& arg,
                      std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return false;
    SceneArg a;
    if (arg.is_null()) a = std::monostate{};
    else if (arg.is_boolean()) a = arg.get<bool>();
    else if (arg.is_number_integer()) {
        const int64_t v = arg.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            error = "the argument " + arg.dump() + " is out of range for a whole number";
            return false;
        }
        a = static_cast<int>(v);
    }
    else if (arg.is_number()) a = arg.get<float>();
    else if (arg.is_string()) a = arg.get<std::string>();
    else if (arg.is_object() && arg.size() == 1 && arg.contains("ref") && arg["ref"].is_string()) {
        GameObject* o = world_.find(arg["ref"].get<std::string>());
        if (!o) {
            error = "no object \"" + arg["ref"].get<std::string>() + "\" for the argument";
            return false;
        }
        a = Ref<GameObject>(o);
    } else {
        error = "an argument must be a number, true or false, a text or {\"ref\": name}";
        return false;
    }
    return registry_.call(*c, method, a, &error);
}

std::optional<nlohmann::json> GameDriver::field(GameObject& target, const std::string& type, const std::string& name,
                                                std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return std::nullopt;
    auto v = registry_.readField(*c, name);
    if (!v) error = type + " has no field \"" + name + "\"";
    return v;
}

} // namespace rr
