/*
 * Lets a scenario hold, release and press keys, click objects and read their texts by handing each
 * request to the world's input or UI module. The module is looked up anew on each call, and a
 * missing one gives false or nothing with the reason in error.
 */
#include "app/GameDriver.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiModule.h"

namespace rr {
namespace {

// Returns the input module only when the key name is known too, so after a non-null result the
// callers may dereference key. The name is resolved first: an unknown key is the error reported
// even when the module is missing.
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

bool GameDriver::click(GameObject& target, std::string& error) {
    UiModule* ui = world_.module<UiModule>();
    if (!ui) {
        error = "clicks need the UI module";
        return false;
    }
    return ui->click(target, error);
}

std::optional<std::string> GameDriver::shownText(GameObject& target, std::string& error) {
    UiModule* ui = world_.module<UiModule>();
    if (!ui) {
        error = "texts need the UI module";
        return std::nullopt;
    }
    return ui->shownText(target, error);
}

} // namespace rr
