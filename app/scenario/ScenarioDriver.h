#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/scenario/Scenario.h"

namespace rr {

class GameObject;

// What a scenario does to the running game beyond the world itself: the parts that live in
// the scene, input and UI modules. Each returns false (or nothing) with `error` set when it
// cannot do what was asked.
class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;
    virtual GameObject* find(const ObjectSelector& selector) = 0;
    virtual bool call(GameObject& target, const std::string& component, const std::string& method,
                      const nlohmann::json& arg, std::string& error) = 0;
    virtual std::optional<nlohmann::json> field(GameObject& target, const std::string& component,
                                                const std::string& field, std::string& error) = 0;
    // held: true holds, false releases; press holds for exactly one frame.
    virtual bool setKey(const std::string& key, bool held, std::string& error) = 0;
    virtual bool pressKey(const std::string& key, std::string& error) = 0;
    virtual bool click(GameObject& target, std::string& error) = 0;
    virtual std::optional<std::string> shownText(GameObject& target, std::string& error) = 0;
};

} // namespace rr
