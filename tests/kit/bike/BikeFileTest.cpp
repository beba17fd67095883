// The bike package as scene files see it: the registered types and fields, the reference bike
// template, and the gearbox's file form with its errors.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneLoader.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

using nlohmann::json;

// The names are looked up as scene files spell them, apart from the C++ members behind them. Only
// presence is checked, so a type that gains an extra field still passes, while a renamed or
// dropped one fails with its type and field in the message.
TEST(BikeFiles, EveryTypeRegistersUnderItsNameWithItsFields) {
    Registry r;
    test::BikeRig::registerAll(r);
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"BikeController", {"frontWheel", "rearWheel", "gearbox", "gripStiffness", "steeringMode", "active",
                            "shiftEffectLeft", "shiftEffectRight", "engineSound", "maxLeanAngle", "leanStiffness"}},
        {"RiderAnimation", {"bike", "level", "resetter", "pendingGameOver", "restTime", "ikEnabled", "flyingPose",
                            "leftHandTarget", "rightFootTarget", "suitColor", "gloveColor", "capeColor",
                            "emblemColor", "build"}},
        {"BikeLights", {"leftIndicatorLamp", "rightIndicatorLamp", "brakeLamp", "reverseLamp", "wiper", "sounds"}},
        {"Animator", {"controller", "speed"}},
        {"LegacyAnimation", {"clips", "clip", "playAutomatically", "speed"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeEntry* e = r.find(type);
        // The type is asserted because the next line reads through the pointer. Its fields are
        // only expected, so one run lists every missing field instead of stopping at the first.
        ASSERT_NE(e, nullptr) << type;
        for (const char* f : fields) EXPECT_NE(e->field(f), nullptr) << type << "." << f;
    }
    for (const char* op : {"leftIndicator", "rightIndicator", "bothIndicators", "reverseSound", "brakeSound",
                           "wiperSound", "horn", "radioChatter"})
        EXPECT_NE(r.find("BikeLights")->method(op), nullptr) << op;
    // The whole argument list is compared, so setGrip must take exactly one float; a second
    // argument would fail as surely as another kind.
    EXPECT_EQ(r.find("BikeController")->method("setGrip")->args, std::vector{ArgKind::Float});
}

TEST(BikeFiles, TheReferenceBikeIsTaggedAndTunedInItsFields) {
    test::BikeRig rig;
    GameObject* t = rig.referenceBike();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    // Loading must log nothing: each captured line becomes a failure of its own with its text. The
    // check stands before the bike is spawned, so it covers the load alone.
    for (const std::string& line : rig.w.log.captured()) ADD_FAILURE() << line;
    EXPECT_EQ(t->tag(), "Player");
    // The rig keeps the loaded template, so this copies the object examined above and does not
    // read the file again.
    GameObject& bike = rig.spawnBike({0, 1, 0});
    // Every solid collider is the player's; a sensing trigger on the bike (the shadow's road
    // sensor) is not, so that the level's triggers never take it for the bike a second time.
    for (Collider* c : bike.getComponentsInChildren<Collider>(true))
        EXPECT_EQ(c->gameObject().tag() == "Player", !c->isTrigger()) << c->gameObject().name();
    const auto* controller = bike.getComponent<BikeController>();
    ASSERT_NE(controller, nullptr);
    // The JSON library compares whole and fractional numbers by value, so 35 here matches a stored
    // 35.0.
    EXPECT_EQ(rig.registry.readField(*controller, "maxLeanAngle"), json(35));
    EXPECT_EQ(rig.registry.readField(*controller, "gearbox")->at("ratios").size(), 6u);
    // The copy's references point inside the copy.
    EXPECT_TRUE(controller->frontWheel && controller->frontWheel->transform().isChildOf(bike.transform()));
    // Comparing addresses matters: a reference still aimed at the template would be non-null too,
    // but its object would not be this copy.
    EXPECT_TRUE(controller->engineSound && &controller->engineSound->gameObject() == &bike);
    const auto* rider = bike.getComponentInChildren<RiderAnimation>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->bike.get(), controller);
    EXPECT_TRUE(rider->leftHandTarget && rider->leftHandTarget->isChildOf(bike.transform()));
    EXPECT_NE(rider->transform().find("Hips/Torso/Head"), nullptr);  // the figure, built on waking
}

// Answers Missing for every path. The documents below name no templates, so it only fills the
// source the loader must be given.
struct NoTemplates : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

// `gearbox` is JSON text, parsed and set as the controller's gearbox field; `error` is the
// complete line expected, from file and place to message.
struct GearboxFault {
    const char* name;
    const char* gearbox;
    const char* error;
};

class GearboxFaults : public ::testing::TestWithParam<GearboxFault> {};

TEST_P(GearboxFaults, AreNamedWithTheirPlace) {
    Registry r;
    test::BikeRig::registerAll(r);
    test::TestWorld w;
    NoTemplates none;
    // The explicit json::array calls keep single-element lists as arrays. With one object holding
    // one component, every fault lies under /objects/0/components/0.
    json doc = {{"objects", json::array({{{"id", 1},
                                         {"components", json::array({{{"type", "BikeController"},
                                                                      {"gearbox", json::parse(GetParam().gearbox)}}})}}})}};
    std::vector<std::string> errors;
    for (const SceneError& e : SceneLoader(r, none).check("scenes/b.json", doc, FileKind::Scene)) errors.push_back(e.toString());
    // The whole list is compared, so a fault must give exactly one error, with no follow-up
    // complaints about the same gearbox.
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().error});
}

// Places count from zero, so the -1 in [3, -1] is reported at ratios/1. The shift order involves
// several members, so its error stops at the gearbox itself. That case gives only upshiftRpm,
// which shows that omitted members are no error and that the order is still checked against the
// values they have without the file.
INSTANTIATE_TEST_SUITE_P(
    BikeFiles, GearboxFaults,
    ::testing::Values(
        GearboxFault{"noGears", R"({"ratios": []})",
                     "scenes/b.json:/objects/0/components/0/gearbox/ratios: a gearbox needs at least one gear ratio"},
        GearboxFault{"negativeRatio", R"({"ratios": [3, -1]})",
                     "scenes/b.json:/objects/0/components/0/gearbox/ratios/1: expected a number above 0, found -1"},
        GearboxFault{"shiftsOutOfOrder", R"({"upshiftRpm": 2000})",
                     "scenes/b.json:/objects/0/components/0/gearbox: engine speeds must rise: idleRpm < downshiftRpm < "
                     "upshiftRpm <= redlineRpm"},
        GearboxFault{"zeroDrive", R"({"finalDrive": 0})",
                     "scenes/b.json:/objects/0/components/0/gearbox/finalDrive: expected a number above 0, found 0"},
        GearboxFault{"unknownMember", R"({"gears": 5})",
                     "scenes/b.json:/objects/0/components/0/gearbox/gears: unknown field \"gears\""},
        GearboxFault{"notAnObject", R"(5)",
                     "scenes/b.json:/objects/0/components/0/gearbox: expected a gearbox object, found 5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rr
