#pragma once
// How scene files spell state machines and clips (every member optional unless marked):
//
//   Animator "controller":
//     {"parameters": [{"name": "speed", "type": "float", "default": 0}, ...],   name required;
//                                        type bool (default), int, float or trigger
//      "states": [{"name": "Idle", "length": 1, "speed": 1, "loop": true,
//                  "rootMotion": [0, 0, 0], "behaviours": [{"type": "RootMotionOff"}]}, ...],
//                                        name required; root motion in metres a second; the
//                                        behaviours' types as StateBehaviourTypes.h lists them
//      "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": false, "exitTime": 1,
//                       "canTransitionToSelf": false,
//                       "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]}],
//      "defaultState": "Idle"}
//     "to" and a condition's "parameter" are required; "from" left out means any state; a mode
//     is if (default), ifNot, greater, less, equals or notEqual.
//
//   LegacyAnimation "clips":
//     [{"name": "wave", "length": 1, "loop": false,
//       "curves": [{"path": "arm", "property": "rotation",
//                   "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]}]
//     name required; property position or rotation (default; Euler degrees); key times rising.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

template <>
struct FieldCodec<AnimatorParameterType> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorParameterType& out, DecodeContext& ctx);
    static nlohmann::json encode(AnimatorParameterType v);
};
template <>
struct FieldCodec<ConditionMode> : PlainValueCodec {
    static void decode(const nlohmann::json& j, ConditionMode& out, DecodeContext& ctx);
    static nlohmann::json encode(ConditionMode v);
};
template <>
struct FieldCodec<PoseProperty> : PlainValueCodec {
    static void decode(const nlohmann::json& j, PoseProperty& out, DecodeContext& ctx);
    static nlohmann::json encode(PoseProperty v);
};

template <>
struct FieldCodec<AnimatorParameter> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorParameter& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimatorParameter& v);
};
template <>
struct FieldCodec<AnimatorCondition> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorCondition& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimatorCondition& v);
};
template <>
struct FieldCodec<StateBehaviourEntry> : PlainValueCodec {
    static void decode(const nlohmann::json& j, StateBehaviourEntry& out, DecodeContext& ctx);
    static nlohmann::json encode(const StateBehaviourEntry& v);
};
template <>
struct FieldCodec<AnimatorState> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorState& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimatorState& v);
};
template <>
struct FieldCodec<AnimatorTransition> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorTransition& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimatorTransition& v);
};
template <>
struct FieldCodec<AnimatorController> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimatorController& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimatorController& v);
};

template <>
struct FieldCodec<PoseKey> : PlainValueCodec {
    static void decode(const nlohmann::json& j, PoseKey& out, DecodeContext& ctx);
    static nlohmann::json encode(const PoseKey& v);
};
template <>
struct FieldCodec<PoseCurve> : PlainValueCodec {
    static void decode(const nlohmann::json& j, PoseCurve& out, DecodeContext& ctx);
    static nlohmann::json encode(const PoseCurve& v);
};
template <>
struct FieldCodec<AnimationClip> : PlainValueCodec {
    static void decode(const nlohmann::json& j, AnimationClip& out, DecodeContext& ctx);
    static nlohmann::json encode(const AnimationClip& v);
};

} // namespace rr
