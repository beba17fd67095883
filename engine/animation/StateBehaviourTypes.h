#pragma once
// The state behaviours a scene file may attach to a state of an Animator's machine by name:
//
//     "states": [{"name": "Slide", "behaviours": [{"type": "RootMotionOff"}]},
//                {"name": "Attack", "behaviours": [{"type": "BasicHitCheck", "colliderTestTime": 0.4}]}]
//
// Each area lists its types in its register.cpp, in the Registry's table of them:
// registry.part<StateBehaviourTypes>().add<RootMotionOff>("RootMotionOff").
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rr {

class DecodeContext;
class StateBehaviour;

// Makes one behaviour; every Animator that runs the machine makes its own.
using StateBehaviourMaker = std::function<std::unique_ptr<StateBehaviour>()>;

// One entry of a state's "behaviours" as the file gives it, and its maker.
struct StateBehaviourEntry {
    nlohmann::json entry;  // {"type": ..., and the type's values}
    StateBehaviourMaker make;
    bool operator==(const StateBehaviourEntry& other) const { return entry == other.entry; }
};

class StateBehaviourTypes {
public:
    // Reads an entry (its "type" already known), reports what is wrong with it through `ctx`,
    // and returns the maker; an empty one when the entry is faulty.
    using Decoder = std::function<StateBehaviourMaker(const nlohmann::json& entry, DecodeContext& ctx)>;

    // Registering a name twice is a programming error and throws std::logic_error.
    void add(std::string name, Decoder decoder);
    // A type that takes no values.
    template <class T>
    void add(std::string name) {
        add(std::move(name), [](const nlohmann::json& entry, DecodeContext& ctx) -> StateBehaviourMaker {
            if (!onlyType(entry, ctx)) return {};
            return [] { return std::make_unique<T>(); };
        });
    }
    const Decoder* find(std::string_view name) const;

private:
    static bool onlyType(const nlohmann::json& entry, DecodeContext& ctx);
    std::map<std::string, Decoder, std::less<>> decoders_;
};

} // namespace rr
