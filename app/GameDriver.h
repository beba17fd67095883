#pragma once
#include <optional>

#include "app/scenario/ScenarioDriver.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

class Component;
class Registry;
class SceneManager;
class World;

// The scenario's hands on the running game: objects through the world and the scene manager,
// operations and fields through the registry, keys through the input module, clicks and
// texts through the UI module, and velocities and sounds through their components.
class GameDriver : public ScenarioDriver {
public:
    GameDriver(World& world, SceneManager& scenes, const Registry& registry)
        : world_(world), scenes_(scenes), registry_(registry) {}

    GameObject* find(const ObjectSelector& selector) override;
    GameObject* findAny(const ObjectSelector& selector) override;
    bool call(GameObject& target, const std::string& component, const std::string& method,
              const std::vector<nlohmann::json>& args, std::string& error) override;
    std::optional<nlohmann::json> field(GameObject& target, const std::string& component, const std::string& field,
                                        std::string& error) override;
    bool setField(GameObject& target, const std::string& component, const std::string& field, const nlohmann::json& value,
                  std::string& error) override;
    std::optional<bool> enabled(GameObject& target, const std::string& component, std::string& error) override;
    std::optional<bool> playing(GameObject& target, std::string& error) override;
    std::optional<Vec3> velocity(GameObject& target, std::string& error) override;
    bool setKey(const std::string& key, bool held, std::string& error) override;
    bool pressKey(const std::string& key, std::string& error) override;
    bool click(GameObject& target, std::string& error) override;
    std::optional<std::string> shownText(GameObject& target, std::string& error) override;

private:
    Component* component(GameObject& target, const std::string& type, std::string& error);
    std::optional<SceneArg> argument(const nlohmann::json& arg, std::string& error);

    World& world_;
    SceneManager& scenes_;
    const Registry& registry_;
};

} // namespace rr
