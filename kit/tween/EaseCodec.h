#pragma once
// How scene files spell an easing curve: by its name, "outQuad", "inOutBack", ...
#include <string>

#include "engine/scene/FieldCodec.h"
#include "kit/tween/Ease.h"

namespace rr {

template <>
struct FieldCodec<tween::Ease> : PlainValueCodec {
    static void decode(const nlohmann::json& j, tween::Ease& out, DecodeContext& ctx) {
        bool known = false;
        const tween::Ease e = j.is_string() ? tween::easeFromName(j.get<std::string>(), &known) : tween::Ease::Linear;
        if (!known) return ctx.expected("an easing curve by name (linear, outQuad, inOutBack, ...)", j);
        out = e;
    }
    static nlohmann::json encode(tween::Ease e) { return std::string(tween::easeName(e)); }
};

} // namespace rr
