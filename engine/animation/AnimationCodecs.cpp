#include "engine/animation/AnimationCodecs.h"

#include <array>

namespace rr {

namespace {

using nlohmann::json;

// Reads an enum written as one of its names; `nameOf` gives each value's name.
template <class E, size_t N>
void decodeName(const json& j, E& out, const std::array<E, N>& values, const char* (*nameOf)(E), const char* expected,
                DecodeContext& ctx) {
    if (j.is_string())
        for (E v : values)
            if (j.get_ref<const std::string&>() == nameOf(v)) {
                out = v;
                return;
            }
    ctx.expected(expected, j);
}

constexpr std::array kParameterTypes{AnimatorParameterType::Bool, AnimatorParameterType::Int,
                                     AnimatorParameterType::Float, AnimatorParameterType::Trigger};
constexpr std::array kConditionModes{ConditionMode::If,   ConditionMode::IfNot,  ConditionMode::Greater,
                                     ConditionMode::Less, ConditionMode::Equals, ConditionMode::NotEqual};

const char* poseProperty(PoseProperty p) { return p == PoseProperty::Position ? "position" : "rotation"; }
constexpr std::array kPoseProperties{PoseProperty::Position, PoseProperty::Rotation};

// An optional member, decoded in place.
template <class T>
void member(const json& j, const char* key, T& value, DecodeContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto place = ctx.at(key);
    FieldCodec<T>::decode(*it, value, ctx);
}

// A member that must be there.
template <class T>
void required(const json& j, const char* key, T& value, const char* what, DecodeContext& ctx) {
    if (!j.contains(key)) return ctx.error(std::string(what) + " needs \"" + key + "\"");
    member(j, key, value, ctx);
}

// Decodes an object into a fresh T and keeps it only when it had no error.
template <class T, class Members>
void decodeStruct(const json& j, T& out, const char* what, std::initializer_list<std::string_view> keys,
                  DecodeContext& ctx, Members members) {
    if (!j.is_object()) return ctx.expected(what, j);
    const size_t before = ctx.errorCount();
    ctx.onlyKeys(j, keys);
    T v{};
    members(v);
    if (ctx.errorCount() == before) out = std::move(v);
}

void notNegative(const json& j, const char* key, float value, DecodeContext& ctx) {
    if (value >= 0 || !j.contains(key)) return;
    auto place = ctx.at(key);
    ctx.expected("a number of 0 or more", j[key]);
}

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
    decodeStruct(j, out, "a parameter object", {"name", "type", "default"}, ctx, [&](AnimatorParameter& p) {
        required(j, "name", p.name, "a parameter", ctx);
        member(j, "type", p.type, ctx);
        if (auto it = j.find("default"); it != j.end()) {
            auto place = ctx.at("default");
            if (it->is_boolean()) p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
            else FieldCodec<float>::decode(*it, p.defaultValue, ctx);
        }
    });
}
json FieldCodec<AnimatorParameter>::encode(const AnimatorParameter& v) {
    return {{"name", v.name}, {"type", FieldCodec<AnimatorParameterType>::encode(v.type)}, {"default", v.defaultValue}};
}

void FieldCodec<AnimatorCondition>::decode(const json& j, AnimatorCondition& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a condition object", {"parameter", "mode", "threshold"}, ctx, [&](AnimatorCondition& c) {
        required(j, "parameter", c.parameter, "a condition", ctx);
        member(j, "mode", c.mode, ctx);
        member(j, "threshold", c.threshold, ctx);
    });
}
json FieldCodec<AnimatorCondition>::encode(const AnimatorCondition& v) {
    return {{"parameter", v.parameter},
            {"mode", FieldCodec<ConditionMode>::encode(v.mode)},
            {"threshold", v.threshold}};
}

void FieldCodec<AnimatorState>::decode(const json& j, AnimatorState& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a state object", {"name", "length", "speed", "loop"}, ctx, [&](AnimatorState& s) {
        required(j, "name", s.name, "a state", ctx);
        member(j, "length", s.length, ctx);
        notNegative(j, "length", s.length, ctx);
        member(j, "speed", s.speed, ctx);
        notNegative(j, "speed", s.speed, ctx);
        member(j, "loop", s.loop, ctx);
    });
}
json FieldCodec<AnimatorState>::encode(const AnimatorState& v) {
    return {{"name", v.name}, {"length", v.length}, {"speed", v.speed}, {"loop", v.loop}};
}

void FieldCodec<AnimatorTransition>::decode(const json& j, AnimatorTransition& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a transition object",
                 {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"}, ctx,
                 [&](AnimatorTransition& t) {
                     member(j, "from", t.from, ctx);
                     required(j, "to", t.to, "a transition", ctx);
                     member(j, "conditions", t.conditions, ctx);
                     member(j, "hasExitTime", t.hasExitTime, ctx);
                     member(j, "exitTime", t.exitTime, ctx);
                     member(j, "canTransitionToSelf", t.canTransitionToSelf, ctx);
                 });
}
json FieldCodec<AnimatorTransition>::encode(const AnimatorTransition& v) {
    return {{"from", v.from},
            {"to", v.to},
            {"conditions", FieldCodec<std::vector<AnimatorCondition>>::encode(v.conditions)},
            {"hasExitTime", v.hasExitTime},
            {"exitTime", v.exitTime},
            {"canTransitionToSelf", v.canTransitionToSelf}};
}

void FieldCodec<AnimatorController>::decode(const json& j, AnimatorController& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a state machine object", {"parameters", "states", "transitions", "defaultState"}, ctx,
                 [&](AnimatorController& c) {
                     member(j, "parameters", c.parameters, ctx);
                     member(j, "states", c.states, ctx);
                     member(j, "transitions", c.transitions, ctx);
                     member(j, "defaultState", c.defaultState, ctx);
                 });
}
json FieldCodec<AnimatorController>::encode(const AnimatorController& v) {
    return {{"parameters", FieldCodec<std::vector<AnimatorParameter>>::encode(v.parameters)},
            {"states", FieldCodec<std::vector<AnimatorState>>::encode(v.states)},
            {"transitions", FieldCodec<std::vector<AnimatorTransition>>::encode(v.transitions)},
            {"defaultState", v.defaultState}};
}

// ---- clips ---------------------------------------------------------------------------------

void FieldCodec<PoseKey>::decode(const json& j, PoseKey& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a key object", {"time", "value"}, ctx, [&](PoseKey& k) {
        required(j, "time", k.time, "a key", ctx);
        required(j, "value", k.value, "a key", ctx);
    });
}
json FieldCodec<PoseKey>::encode(const PoseKey& v) {
    return {{"time", v.time}, {"value", FieldCodec<Vec3>::encode(v.value)}};
}

void FieldCodec<PoseCurve>::decode(const json& j, PoseCurve& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a curve object", {"path", "property", "keys"}, ctx, [&](PoseCurve& c) {
        member(j, "path", c.path, ctx);
        member(j, "property", c.property, ctx);
        member(j, "keys", c.keys, ctx);
        for (size_t i = 1; i < c.keys.size(); ++i)
            if (c.keys[i].time < c.keys[i - 1].time) {
                auto keys = ctx.at("keys");
                auto place = ctx.at(i);
                ctx.error("keys must be in time order");
            }
    });
}
json FieldCodec<PoseCurve>::encode(const PoseCurve& v) {
    return {{"path", v.path},
            {"property", FieldCodec<PoseProperty>::encode(v.property)},
            {"keys", FieldCodec<std::vector<PoseKey>>::encode(v.keys)}};
}

void FieldCodec<AnimationClip>::decode(const json& j, AnimationClip& out, DecodeContext& ctx) {
    decodeStruct(j, out, "a clip object", {"name", "length", "loop", "curves"}, ctx, [&](AnimationClip& c) {
        required(j, "name", c.name, "a clip", ctx);
        member(j, "length", c.length, ctx);
        notNegative(j, "length", c.length, ctx);
        member(j, "loop", c.loop, ctx);
        member(j, "curves", c.curves, ctx);
    });
}
json FieldCodec<AnimationClip>::encode(const AnimationClip& v) {
    return {{"name", v.name},
            {"length", v.length},
            {"loop", v.loop},
            {"curves", FieldCodec<std::vector<PoseCurve>>::encode(v.curves)}};
}

} // namespace rr
