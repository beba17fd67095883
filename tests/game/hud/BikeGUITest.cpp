// The bike's head-up gauges: first-frame look-ups and the values shown.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/BikeGUI.h"
#include "kit/bike/BikeController.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Makes an object carrying both the tag and the component, since the gauges are looked up by tag
// and then used as that component. The world keeps the object; callers only borrow the pointer.
template <class T>
T* tagged(test::TestWorld& w, const char* name, const char* tag) {
    GameObject& o = w->createObject(name);
    o.setTag(tag);
    return o.addComponent<T>();
}

TEST(BikeGUI, FindsItsGaugesByTagAndShowsABikeAtRest) {
    test::TestWorld w;
    auto* needle = tagged<ui::Image>(w, "Needle", "Needle");
    auto* speed = tagged<ui::Text>(w, "Speed", "SpeedText");
    auto* gear = tagged<ui::Text>(w, "Gear", "GearText");
    GameObject& bike = w->createObject("bike");
    auto* controller = bike.addComponent<BikeController>();
    auto* gui = bike.addComponent<BikeGUI>();
    w.frames(2);
    EXPECT_EQ(gui->tachometerNeedle.get(), needle);
    EXPECT_EQ(gui->speedText.get(), speed);
    EXPECT_EQ(gui->GearText.get(), gear);
    EXPECT_EQ(gui->bikeScript.get(), controller);
    // The spelling matches the logged text, so correcting it here alone would break the check.
    EXPECT_TRUE(w.log.contains("Sucess"));
    EXPECT_EQ(speed->text, "0");
    EXPECT_EQ(gear->text, "N");
    EXPECT_EQ(gear->color, (Color{1, 1, 1, 1}));
    // The dial angle is rpm / 20 - 175, held within -180 and 90: 800 rpm gives 40 - 175 = -135,
    // and from 5300 rpm up the needle rests at 90. The needle itself turns by the negative of this
    // about z.
    const float expected = std::clamp(controller->engineRpm() / 20.0f - 175.0f, -180.0f, 90.0f);
    EXPECT_FLOAT_EQ(gui->thisAngle, expected);
    EXPECT_NEAR(angleBetween(needle->transform().rotation(), fromEuler({0, 0, -expected})), 0.0f, 0.05f);
}

// The tagged "Other" text is a decoy that a look-up ignoring the preset reference would pick.
// There is no needle or gear text in this world, so the frame also has to run with those gauges
// absent.
TEST(BikeGUI, GaugesTheLevelHandsItAreKept) {
    test::TestWorld w;
    tagged<ui::Text>(w, "Other", "SpeedText");
    GameObject& hud = w->createObject("hud");
    auto* mine = hud.addComponent<ui::Text>();
    GameObject& bike = w->createObject("bike");
    bike.addComponent<BikeController>();
    auto* gui = bike.addComponent<BikeGUI>();
    gui->speedText = Ref<ui::Text>(mine);
    w.frames(1);
    EXPECT_EQ(gui->speedText.get(), mine);
    EXPECT_EQ(mine->text, "0");
}

// Moves the bike's object forward at 54.5 km/h in 1/60 s frames, as the flight does.
class Mover : public Behaviour {
public:
    void update() override { transform().translate({0, 0, 0.2523f}); }
};

// The object moves the same way in both runs and only the controller's enabled state differs, so
// the two figures show which source the gauge reads.
TEST(BikeGUI, ASwitchedOffControllerShowsTheSpeedTheBikeMoves) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "in flight" : "riding");
        test::TestWorld w;
        auto* speed = tagged<ui::Text>(w, "Speed", "SpeedText");
        GameObject& bike = w->createObject("bike");
        auto* controller = bike.addComponent<BikeController>();
        bike.addComponent<Mover>();
        bike.addComponent<BikeGUI>();
        controller->setEnabled(!flying);
        // A speed taken from movement needs at least two positions, so a single frame would not
        // do.
        w.frames(5);
        // Riding, the figure is the controller's: a bike without a body stands still for it.
        EXPECT_EQ(speed->text, flying ? "54" : "0");
    }
}

} // namespace
} // namespace rr
