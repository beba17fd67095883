#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

class World;

// An argument of a call: none, or one int, float, bool, text, object or 3D vector.
using SceneArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, Vec3>;

// One call of a scene-wired event: an operation of the `type` component on `target`.
struct SceneCall {
    Ref<GameObject> target;
    std::string type;
    std::string method;
    SceneArg arg;
};

// A scene-wired event: a button's clicks, a trigger's eventToCall.
struct SceneEvent {
    std::vector<SceneCall> calls;
    // Calls each target's component through the world's scene manager, in order. A target that
    // is gone, a missing component or a missing operation is logged and skipped.
    void invoke(World& world) const;
    bool empty() const { return calls.empty(); }
};

// Written as a list of {"target": {"ref": id}, "type": "TypeName", "method": "name", "arg": v};
// "arg" is left out for an operation without one. The file is checked against the registry:
// the type, the operation, the kind of its argument, and that the target carries the type.
template <>
struct FieldCodec<SceneEvent> {
    static void decode(const nlohmann::json& j, SceneEvent& out, DecodeContext& ctx);
    static nlohmann::json encode(const SceneEvent& e);
    static void remap(SceneEvent& e, const RefRemap& map);
};

} // namespace rr
