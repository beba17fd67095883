/*
 * Keeps the table from type name to decoder for state behaviours, refusing a second decoder under
 * the same name.
 */
#include "engine/animation/StateBehaviourTypes.h"

#include <stdexcept>

#include "engine/scene/DecodeContext.h"

namespace rr {

void StateBehaviourTypes::add(std::string name, Decoder decoder) {
    if (decoders_.contains(name)) throw std::logic_error("state behaviour type \"" + name + "\" registered twice");
    decoders_.emplace(std::move(name), std::move(decoder));
}

// The pointer stays valid while more types are added, since std::map does not move its nodes.
const StateBehaviourTypes::Decoder* StateBehaviourTypes::find(std::string_view name) const {
    auto it = decoders_.find(name);
    return it == decoders_.end() ? nullptr : &it->second;
}

bool StateBehaviourTypes::onlyType(const nlohmann::json& entry, DecodeContext& ctx) {
    return ctx.onlyKeys(entry, {"type"});
}

} // namespace rr
