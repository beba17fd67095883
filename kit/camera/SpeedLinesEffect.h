#pragma once
#include "engine/render/ScreenEffect.h"

namespace rr {

template <class T>
class TypeInfo;

// Streaks rushing out from the middle of the screen, for a burst of speed. engage() fades
// them in to `intensity`, disengage() fades them out, at fadeSpeed a second of scaled time.
class SpeedLinesEffect : public ScreenEffect {
public:
    float intensity = 1;   // 0 ... 1 while engaged
    float fadeSpeed = 3;   // intensity a second
    int lineCount = 48;
    float speed = 1.5f;    // trips from the middle to the edge a second
    Color color{1, 1, 1, 0.55f};

    static void describe(TypeInfo<SpeedLinesEffect>& t);

    void engage() { engaged_ = true; }
    void disengage() { engaged_ = false; }
    bool engaged() const { return engaged_; }
    // The intensity shown now, on its way to `intensity` or 0.
    float currentIntensity() const { return current_; }

    void update() override;
    void paint(ScreenPainter& painter, const Vec2& screenSize) const override;

private:
    bool engaged_ = false;
    float current_ = 0;
    float phase_ = 0;
};

} // namespace rr
