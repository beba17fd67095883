#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/Scenario.h"
#include "engine/core/Math.h"

namespace rr {

class GameObject;

// What a scenario does to the running game beyond the world itself: the parts that live in
// the scene, physics, audio, input and UI modules. Each returns false (or nothing) with
// `error` set when it cannot do what was asked.
class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;
    // An active object (an id finds inactive ones too); null when none.
    virtual GameObject* find(const ObjectSelector& selector) = 0;
    // Active objects first, then inactive ones; null when none answers (or it was destroyed).
    virtual GameObject* findAny(const ObjectSelector& selector) = 0;
    // One call of the operation with `args` as its arguments, in order (none for none).
    virtual bool call(GameObject& target, const std::string& component, const std::string& method,
                      const std::vector<nlohmann::json>& args, std::string& error) = 0;
    virtual std::optional<nlohmann::json> field(GameObject& target, const std::string& component,
                                                const std::string& field, std::string& error) = 0;
    // Writes a registered field as a scene file would set it.
    virtual bool setField(GameObject& target, const std::string& component, const std::string& field,
                          const nlohmann::json& value, std::string& error) = 0;
    virtual std::optional<bool> enabled(GameObject& target, const std::string& component, std::string& error) = 0;
    // Whether the object's audio source plays.
    virtual std::optional<bool> playing(GameObject& target, std::string& error) = 0;
    // The world-space velocity of the object's rigid body, in m/s.
    virtual std::optional<Vec3> velocity(GameObject& target, std::string& error) = 0;
    // held: true holds, false releases; press holds for exactly one frame.
    virtual bool setKey(const std::string& key, bool held, std::string& error) = 0;
    virtual bool pressKey(const std::string& key, std::string& error) = 0;
    virtual bool click(GameObject& target, std::string& error) = 0;
    virtual std::optional<std::string> shownText(GameObject& target, std::string& error) = 0;
};

} // namespace rr
