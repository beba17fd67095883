// The bike's lights and sounds: blinking indicators, lamps that follow the brake and the
// reverse gear, the wiper's sweep and the one-shot sounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "kit/bike/BikeLights.h"
#include "kit/bike/BikeSounds.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

// Each test gets its own world with one bike, dropped from just above flat ground and given half a
// second to settle. The two pointers belong to objects in the rig's world and live no longer than
// it does.
struct Lights : ::testing::Test {
    test::BikeRig rig;
    BikeLights* lights = nullptr;
    BikeController* bike = nullptr;

    void SetUp() override {
        rig.flatGround();
        GameObject& b = rig.spawnBike({0, 0.2f, 0});
        lights = b.getComponent<BikeLights>();
        bike = b.getComponent<BikeController>();
        ASSERT_NE(lights, nullptr);
        rig.run(0.5f);
    }
    static Color shown(const Ref<MeshRenderer>& lamp) { return lamp->sharedMaterial()->color(); }

    // Over `seconds`, how many times each indicator came on.
    std::pair<int, int> blinks(float seconds) {
        int left = 0, right = 0;
        // Starting from the present state keeps a lamp that is already lit from counting as a
        // fresh blink.
        bool wasLeft = lights->leftIndicatorLit(), wasRight = lights->rightIndicatorLit();
        rig.run(seconds, [&] {
            // Only the change from dark to lit adds one, however many frames the lamp stays on.
            // The rig calls this before each frame, so the state left by the last frame is not
            // counted.
            left += lights->leftIndicatorLit() && !wasLeft;
            right += lights->rightIndicatorLit() && !wasRight;
            wasLeft = lights->leftIndicatorLit();
            wasRight = lights->rightIndicatorLit();
        });
        return {left, right};
    }
};

TEST_F(Lights, IndicatorsBlinkAtTheirRateOnTheChosenSide) {
    lights->leftIndicator();
    // Six blinks in 4 s at 1.5 a second; the zero shows that the other side stays dark throughout.
    EXPECT_EQ(blinks(4), std::make_pair(6, 0));  // 1.5 a second
    lights->rightIndicator();
    EXPECT_EQ(blinks(2).second, 3);
    EXPECT_FALSE(lights->leftIndicatorLit());
    lights->bothIndicators();
    // At 1.5 a second a full blink lasts about 0.67 s, so 0.1 s falls in its lit half and the 0.5
    // s reached below in its dark half.
    rig.run(0.1f);
    EXPECT_TRUE(lights->leftIndicatorLit());
    EXPECT_TRUE(lights->rightIndicatorLit());
    EXPECT_EQ(shown(lights->leftIndicatorLamp), lights->indicatorColor);
    rig.run(0.4f);  // the dark half of the blink
    EXPECT_FALSE(lights->rightIndicatorLit());
    EXPECT_EQ(shown(lights->rightIndicatorLamp), lights->offColor);
    lights->indicatorsOff();
    EXPECT_EQ(blinks(2), std::make_pair(0, 0));
}

TEST_F(Lights, BrakeAndReverseLampsFollowTheBike) {
    EXPECT_FALSE(lights->brakeLit());
    bike->input.brake = 1;
    rig.run(0.1f);
    EXPECT_TRUE(lights->brakeLit());
    EXPECT_EQ(shown(lights->brakeLamp), lights->brakeColor);
    bike->input.brake = 0;
    // The brake is let go in the same step, so the checks below show one lamp lighting while the
    // other returns to its off colour.
    bike->input.reverse = true;
    bike->input.throttle = 0.5f;
    rig.run(0.5f);
    EXPECT_TRUE(lights->reverseLit());
    EXPECT_EQ(shown(lights->reverseLamp), lights->reverseColor);
    EXPECT_EQ(shown(lights->brakeLamp), lights->offColor);
}

TEST_F(Lights, TheWiperSweepsOnceAndComesBack) {
    // Taken before the sweep starts, as both the widest angle and the return are measured from it.
    const Quat rest = lights->wiper->localRotation();
    lights->wiperSound();
    float widest = 0;
    rig.run(1, [&] { widest = std::max(widest, angleBetween(lights->wiper->localRotation(), rest)); });
    // The angle is sampled once a frame and can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(widest, lights->wiperAngle, 2);
    EXPECT_LT(angleBetween(lights->wiper->localRotation(), rest), 0.5f);
    EXPECT_FALSE(lights->wiping());
}

TEST_F(Lights, SoundsPlayTheirSynthesizedClips) {
    for (const char* clip : {"indicatorTick", "reverseBeep", "brakeSqueal", "wiperSwish", "radioChatter", "horn"}) {
        auto c = AudioLibrary::of(*rig.w).clip(clip);
        ASSERT_NE(c, nullptr) << clip;
        EXPECT_GT(c->length(), 0.02) << clip;
        bool audible = false;
        // A single sample louder than 0.05 either way is enough; a clip of pure silence would pass
        // the length check but not this one.
        for (float s : c->samples) audible = audible || std::abs(s) > 0.05f;
        EXPECT_TRUE(audible) << clip;
    }
    AudioSource& s = *lights->sounds;
    EXPECT_FALSE(s.isPlaying());
    lights->radioChatter();
    EXPECT_TRUE(s.isPlaying());
    // Long enough for the chatter to run out by itself. The horn afterwards shows that the same
    // source can be started again.
    rig.run(2.5f);
    EXPECT_FALSE(s.isPlaying());
    lights->horn();
    EXPECT_TRUE(s.isPlaying());
    // The same samples every time they are made.
    EXPECT_EQ(bikesound::radioChatter().samples, bikesound::radioChatter().samples);
}

TEST_F(Lights, TheEngineSoundLoopsAndRevsWithTheEngine) {
    AudioSource& engine = *bike->engineSound;
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_TRUE(engine.loop());
    // Read before any throttle is given, so the rise is measured against this engine's own idle
    // and not a fixed pitch.
    const float idle = engine.pitch();
    rig.run(3, [&] { bike->input.throttle = 1; });
    EXPECT_GT(engine.pitch(), idle + 0.2f);
    EXPECT_TRUE(engine.isPlaying());
}

} // namespace
} // namespace rr
