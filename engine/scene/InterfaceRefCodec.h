#pragma once
// A field that holds a component through an interface it implements. In a scene file it is
// written as a component reference ({"ref": id, "component": "TypeName"} or null); a component
// that does not implement the interface is an error.
#include "engine/core/InterfaceRef.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

template <class I>
struct FieldCodec<InterfaceRef<I>> {
    static void decode(const nlohmann::json& j, InterfaceRef<I>& out, DecodeContext& ctx) {
        Resolved r = decodeComponentRef(j, ctx);
        if (!r.ok) return;
        InterfaceRef<I> fit(r.component);
        if (r.component && !fit) return reportUnfitComponent(*r.component, ctx);
        out = fit;
    }
    static nlohmann::json encode(const InterfaceRef<I>& r) {
        const Component* c = r.component();
        return refName(c ? &c->gameObject() : nullptr);
    }
    static void remap(InterfaceRef<I>& r, const RefRemap& map) {
        r = InterfaceRef<I>(map.remap(Ref<Component>(r.component())).get());
    }
};

} // namespace rr
