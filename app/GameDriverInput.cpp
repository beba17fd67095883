#include "app/GameDriver.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace rr {
namespace {

Input* keyboard(World& world, const std::string& keyName, std::optional<Key>& key, std::string& error) {
    Input* input = world.module<Input>();
    key = keyFromName(keyName);
    if (!key) {
        error = "no key \"" + keyName + "\"";
        return nullptr;
    }
    if (!input) error = "keys need the input module";
    return input;
}

} // namespace

bool GameDriver::setKey(const std::string& name, bool held, std::string& error) {
    std::optional<Key> key;
    Input* input = keyboard(world_, name, key, error);
    if (!input) return false;
    input->setKey(*key, held);
    return true;
}

bool GameDriver::pressKey(const std::string& name, std::string& error) {
    std::optional<Key> key;
    Input* input = keyboard(world_, name, key, error);
    if (!input) return false;
    input->pressKey(*key);
    return true;
}

bool GameDriver::click(GameObject&, std::string& error) {
    error = "clicks need the UI module, which this build does not have";
    return false;
}

std::optional<std::string> GameDriver::shownText(GameObject&, std::string& error) {
    error = "texts need the UI module, which this build does not have";
    return std::nullopt;
}

} // namespace rr
