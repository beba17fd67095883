/*
 * Gives scenarios read access, by name, to values shared by a whole component type in one world. A
 * single table pairs each name with a function that fetches the value and turns it into JSON, and
 * the listing, the name test and the reading all go through it. A new value therefore needs just
 * one new row.
 */
#include "app/scenario/ClassWideValues.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "game/camera/BikeCamera.h"
#include "game/play/FinalDestination.h"
#include "game/play/GameControllerScript.h"
#include "game/track/CarReset1.h"
#include "game/track/Checkpoints.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/RiderAnimation.h"

namespace rr {
namespace {

using json = nlohmann::json;

// The name must outlive the table, as a literal does, because only its pointer is kept.
struct ClassWideValue {
    const char* name;
    std::function<json(World&)> read;
};

// One line per value; a type's slot is created empty when read first, as the type would.
const std::vector<ClassWideValue>& table() {
    // Built on first use and kept until the program ends, so the pointers entry() hands out stay
    // valid.
    static const std::vector<ClassWideValue> values = {
        {"BikeCamera.HudFlag", [](World& w) { return json(BikeCamera::shared(w).HudFlag); }},
        {"BikeController.speed", [](World& w) { return floatJson(w.classWide<BikeController::Shared>().speed); }},
        {"BikeController.engineRpm",
         [](World& w) { return floatJson(w.classWide<BikeController::Shared>().engineRpm); }},
        {"Checkpoints.checkpointCount",
         [](World& w) { return json(w.classWide<Checkpoints::Shared>().checkpointCount); }},
        {"Checkpoints1.checkpointCount",
         [](World& w) { return json(w.classWide<Checkpoints1::Shared>().checkpointCount); }},
        {"FinalDestination.reached", [](World& w) { return json(FinalDestination::shared(w).reached); }},
        {"GameControllerScript.presentLevelTimer",
         [](World& w) { return floatJson(GameControllerScript::shared(w).presentLevelTimer); }},
        {"RiderAnimation.crashCount", [](World& w) { return json(w.classWide<RiderAnimation::Shared>().crashCount); }},
        {"checkPointReset.lastCheckPoint",
         [](World& w) { return FieldCodec<Vec3>::encode(w.classWide<checkPointReset::Shared>().lastCheckPoint); }},
    };
    return values;
}

// The match is exact, case included: "checkPointReset.lastCheckPoint" is found,
// "CheckPointReset.lastCheckPoint" is not.
const ClassWideValue* entry(std::string_view name) {
    for (const ClassWideValue& v : table())
        if (name == v.name) return &v;
    return nullptr;
}

} // namespace

std::vector<std::string> classWideValueNames() {
    std::vector<std::string> out;
    for (const ClassWideValue& v : table()) out.emplace_back(v.name);
    return out;
}

bool isClassWideValue(std::string_view name) { return entry(name) != nullptr; }

std::optional<json> readClassWide(World& world, std::string_view name) {
    // The name is settled before the world is touched, so an unknown one creates no slot.
    const ClassWideValue* v = entry(name);
    if (!v) return std::nullopt;
    return v->read(world);
}

} // namespace rr
