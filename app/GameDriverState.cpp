/*
 * Answers questions about one object's components without changing them: the enabled flag of a
 * named component, whether its AudioSource plays, and the velocity of its Rigidbody. An empty
 * result means the component was not there, which is different from a false or a zero velocity.
 */
#include "app/GameDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace rr {

std::optional<bool> GameDriver::enabled(GameObject& target, const std::string& type, std::string& error) {
    Component* c = component(target, type, error);
    if (!c) return std::nullopt;
    return c->enabled();
}

std::optional<bool> GameDriver::playing(GameObject& target, std::string& error) {
    auto* source = target.getComponent<AudioSource>();
    if (!source) {
        error = "\"" + target.name() + "\" has no AudioSource";
        return std::nullopt;
    }
    return source->isPlaying();
}

std::optional<Vec3> GameDriver::velocity(GameObject& target, std::string& error) {
    auto* body = target.getComponent<Rigidbody>();
    if (!body) {
        error = "\"" + target.name() + "\" has no Rigidbody";
        return std::nullopt;
    }
    return body->velocity();
}

} // namespace rr
