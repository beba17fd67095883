/*
 * Translates state machines and animation clips between JSON and their structs. The struct
 * decoders mostly follow one path: name the accepted keys, fill a local value and commit it to the
 * output at the end, with nested lists handled by the codecs of their elements. State behaviours
 * differ, as their decoder is looked up by type name in the registry and their source JSON is kept
 * for writing back. Names that link one part of a machine to another are not compared here;
 * Animator checks them when it compiles the controller.
 */
#include "engine/animation/AnimationCodecs.h"

#include <array>

#include "engine/scene/Registry.h"
#include "engine/scene/StructDecoder.h"

namespace rr {

namespace {

using nlohmann::json;

// Reads an enum written as one of its names; `nameOf` gives each value's name.
template <class E, size_t N>
void decodeName(const json& j, E& out, const std::array<E, N>& values, const char* (*nameOf)(E), const char* expected,
                DecodeContext& ctx) {
    // A value that is not a string and a name that matches nothing both end in the one error
    // below, with out unchanged. The comparison is exact, including upper and lower case.
    if (j.is_string())
        for (E v : values)
            if (j.get_ref<const std::string&>() == nameOf(v)) {
                out = v;
                return;
            }
    ctx.expected(expected, j);
}

// Decoding searches just these lists, so a value added to the enum must be added here too, or it
// could be written but not read back.
constexpr std::array kParameterTypes{AnimatorParameterType::Bool, AnimatorParameterType::Int,
                                     AnimatorParameterType::Float, AnimatorParameterType::Trigger};
constexpr std::array kConditionModes{ConditionMode::If,   ConditionMode::IfNot,  ConditionMode::Greater,
                                     ConditionMode::Less, ConditionMode::Equals, ConditionMode::NotEqual};

// Serves both directions, so the spelling is kept in one place. Whatever is not Position is
// written as "rotation", so a third property would need its own case here.
const char* poseProperty(PoseProperty p) { return p == PoseProperty::Position ? "position" : "rotation"; }
constexpr std::array kPoseProperties{PoseProperty::Position, PoseProperty::Rotation};

} // namespace

void FieldCodec<AnimatorParameterType>::decode(const json& j, AnimatorParameterType& out, DecodeContext& ctx) {
    decodeName(j, out, kParameterTypes, &parameterTypeName, "a parameter type (bool, int, float or trigger)", ctx);
}
json FieldCodec<AnimatorParameterType>::encode(AnimatorParameterType v) { return parameterTypeName(v); }

void FieldCodec<ConditionMode>::decode(const json& j, ConditionMode& out, DecodeContext& ctx) {
    decodeName(j, out, kConditionModes, &conditionModeName,
               "a condition mode (if, ifNot, greater, less, equals or notEqual)", ctx);
}
json FieldCodec<ConditionMode>::encode(ConditionMode v) { return conditionModeName(v); }

void FieldCodec<PoseProperty>::decode(const json& j, PoseProperty& out, DecodeContext& ctx) {
    decodeName(j, out, kPoseProperties, &poseProperty, "a pose property (position or rotation)", ctx);
}
json FieldCodec<PoseProperty>::encode(PoseProperty v) { return poseProperty(v); }

// ---- state machines ------------------------------------------------------------------------

void FieldCodec<AnimatorParameter>::decode(const json& j, AnimatorParameter& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a parameter", {"name", "type", "default"});
    if (!d) return;
    AnimatorParameter p;
    d.required("name", p.name);
    d.optional("type", p.type);
    // A bool parameter's default may be written as true or false.
    if (const json* def = d.find("default"); def && def->is_boolean()) p.defaultValue = def->get<bool>() ? 1.0f : 0.0f;
    else d.optional("default", p.defaultValue);
    d.commit(out, std::move(p));
}
// The default is written as a number even for a bool parameter, so a file's true comes back out as
// 1.
json FieldCodec<AnimatorParameter>::encode(const AnimatorParameter& v) {
    return {{"name", v.name}, {"type", FieldCodec<AnimatorParameterType>::encode(v.type)}, {"default", v.defaultValue}};
}

void FieldCodec<AnimatorCondition>::decode(const json& j, AnimatorCondition& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a condition", {"parameter", "mode", "threshold"});
    if (!d) return;
    AnimatorCondition c;
    // Just the name is stored. Whether the parameter exists and suits the mode is settled in
    // Animator::compile, which drops the transition if not.
    d.required("parameter", c.parameter);
    d.optional("mode", c.mode, "threshold", c.threshold);
    d.commit(out, std::move(c));
}
json FieldCodec<AnimatorCondition>::encode(const AnimatorCondition& v) {
    return {{"parameter", v.parameter},
            {"mode", FieldCodec<ConditionMode>::encode(v.mode)},
            {"threshold", v.threshold}};
}

void FieldCodec<StateBehaviourEntry>::decode(const json& j, StateBehaviourEntry& out, DecodeContext& ctx) {
    // Read by hand, not through StructDecoder, because the accepted keys depend on the type: the
    // decoder found for it receives the whole object.
    if (!j.is_object()) return ctx.expected("a state behaviour object", j);
    const auto type = j.find("type");
    if (type == j.end()) return ctx.error("a state behaviour needs \"type\"");
    if (!type->is_string()) {
        // The place must be a named local so that it lasts until the error has been reported.
        auto place = ctx.at("type");
        return ctx.expected("a state behaviour type name", *type);
    }
    const std::string& name = type->get_ref<const std::string&>();
    // A registry without this part gives null, and then every type name is reported as unknown.
    const auto* types = ctx.registry().findPart<StateBehaviourTypes>();
    const StateBehaviourTypes::Decoder* decoder = types ? types->find(name) : nullptr;
    if (!decoder) {
        auto place = ctx.at("type");
        return ctx.error("unknown state behaviour type \"" + name + "\"");
    }
    // A type's decoder may report errors and still return a maker, so the count is compared as
    // well. If it goes from 3 to 4, out keeps its former value.
    const size_t errors = ctx.errorCount();
    StateBehaviourMaker make = (*decoder)(j, ctx);
    // The JSON is kept beside the maker, since the maker alone could not be written back to a
    // file.
    if (make && ctx.errorCount() == errors) out = {j, std::move(make)};
}
// Returns the entry as it was read, so the behaviour's own fields survive without this codec
// knowing them.
json FieldCodec<StateBehaviourEntry>::encode(const StateBehaviourEntry& v) { return v.entry; }

void FieldCodec<AnimatorState>::decode(const json& j, AnimatorState& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a state", {"name", "length", "speed", "loop", "rootMotion", "behaviours"});
    if (!d) return;
    AnimatorState s;
    d.required("name", s.name);
    d.notNegative("length", s.length);
    d.notNegative("speed", s.speed);
    d.optional("loop", s.loop, "rootMotion", s.rootMotion, "behaviours", s.behaviours);
    d.commit(out, std::move(s));
}
// Root motion and behaviours are written just when they are not zero or empty; a plain state has
// four keys.
json FieldCodec<AnimatorState>::encode(const AnimatorState& v) {
    json j = {{"name", v.name}, {"length", v.length}, {"speed", v.speed}, {"loop", v.loop}};
    if (v.rootMotion != Vec3(0)) j["rootMotion"] = FieldCodec<Vec3>::encode(v.rootMotion);
    if (!v.behaviours.empty()) j["behaviours"] = FieldCodec<std::vector<StateBehaviourEntry>>::encode(v.behaviours);
    return j;
}

void FieldCodec<AnimatorTransition>::decode(const json& j, AnimatorTransition& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a transition",
                    {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
    if (!d) return;
    AnimatorTransition t;
    d.required("to", t.to);
    d.optional("from", t.from, "conditions", t.conditions, "hasExitTime", t.hasExitTime, "exitTime", t.exitTime,
               "canTransitionToSelf", t.canTransitionToSelf);
    d.commit(out, std::move(t));
}
// An any-state transition is written with "from" as an empty string, which reads back as the same
// empty name that Animator takes to mean any state.
json FieldCodec<AnimatorTransition>::encode(const AnimatorTransition& v) {
    return {{"from", v.from},
            {"to", v.to},
            {"conditions", FieldCodec<std::vector<AnimatorCondition>>::encode(v.conditions)},
            {"hasExitTime", v.hasExitTime},
            {"exitTime", v.exitTime},
            {"canTransitionToSelf", v.canTransitionToSelf}};
}

// All four parts may be missing, which leaves a machine with no states; Animator then has no
// current state and does not advance.
void FieldCodec<AnimatorController>::decode(const json& j, AnimatorController& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a state machine", {"parameters", "states", "transitions", "defaultState"});
    if (!d) return;
    AnimatorController c;
    d.optional("parameters", c.parameters, "states", c.states, "transitions", c.transitions, "defaultState",
               c.defaultState);
    d.commit(out, std::move(c));
}
json FieldCodec<AnimatorController>::encode(const AnimatorController& v) {
    return {{"parameters", FieldCodec<std::vector<AnimatorParameter>>::encode(v.parameters)},
            {"states", FieldCodec<std::vector<AnimatorState>>::encode(v.states)},
            {"transitions", FieldCodec<std::vector<AnimatorTransition>>::encode(v.transitions)},
            {"defaultState", v.defaultState}};
}

// ---- clips ---------------------------------------------------------------------------------

void FieldCodec<PoseKey>::decode(const json& j, PoseKey& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a key", {"time", "value"});
    if (!d) return;
    PoseKey k;
    d.required("time", k.time);
    d.required("value", k.value);
    d.commit(out, std::move(k));
}
json FieldCodec<PoseKey>::encode(const PoseKey& v) {
    return {{"time", v.time}, {"value", FieldCodec<Vec3>::encode(v.value)}};
}

void FieldCodec<PoseCurve>::decode(const json& j, PoseCurve& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a curve", {"path", "property", "keys"});
    if (!d) return;
    PoseCurve c;
    d.optional("path", c.path, "property", c.property, "keys", c.keys);
    // Starts at 1 so that each key has one before it; curves with no key or one key skip the loop.
    // Equal times pass, as they describe a jump, while times 0, 2, 1 give an error at index 2. The
    // binary search in AnimationClip.cpp depends on this order.
    for (size_t i = 1; i < c.keys.size(); ++i)
        if (c.keys[i].time < c.keys[i - 1].time) {
            // The two places nest, so the error points at the offending key inside "keys". The
            // loop goes on, so each key that is earlier than the one before it gets its own error.
            auto keys = ctx.at("keys");
            auto place = ctx.at(i);
            ctx.error("keys must be in time order");
        }
    d.commit(out, std::move(c));
}
json FieldCodec<PoseCurve>::encode(const PoseCurve& v) {
    return {{"path", v.path},
            {"property", FieldCodec<PoseProperty>::encode(v.property)},
            {"keys", FieldCodec<std::vector<PoseKey>>::encode(v.keys)}};
}

void FieldCodec<AnimationClip>::decode(const json& j, AnimationClip& out, DecodeContext& ctx) {
    StructDecoder d(j, ctx, "a clip", {"name", "length", "loop", "curves"});
    if (!d) return;
    AnimationClip c;
    d.required("name", c.name);
    // A length of 0 is accepted and has a meaning: AnimationClip::duration then takes the time of
    // the latest key in the curves.
    d.notNegative("length", c.length);
    d.optional("loop", c.loop, "curves", c.curves);
    d.commit(out, std::move(c));
}
json FieldCodec<AnimationClip>::encode(const AnimationClip& v) {
    return {{"name", v.name},
            {"length", v.length},
            {"loop", v.loop},
            {"curves", FieldCodec<std::vector<PoseCurve>>::encode(v.curves)}};
}

} // namespace rr
