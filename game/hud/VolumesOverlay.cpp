/*
 * Builds a volume panel in code and keeps its figures in step with the stored settings. Opening it
 * makes the canvas, keeps the callback and lays out the rows. Clicks go straight to the volume
 * store, and the figures are read back from there every frame, so the overlay holds no volume of
 * its own.
 */
#include "game/hud/VolumesOverlay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/VolumeSettings.h"

namespace rr {

namespace {
constexpr int kStep = 10;
// The index of a row here is also its index in values_, which has three places; a further row
// needs that array to grow as well.
constexpr std::array<std::pair<volume::Channel, const char*>, 3> kRows = {{
    {volume::Channel::Master, "Master"}, {volume::Channel::Music, "Music"}, {volume::Channel::Effects, "Effects"}}};
} // namespace

VolumesOverlay& VolumesOverlay::open(World& world, std::function<void()> onBack) {
    auto* overlay = hud::makeCanvas(world, "VolumesOverlay", 150).addComponent<VolumesOverlay>();
    overlay->onBack_ = std::move(onBack);
    overlay->build();
    return *overlay;
}

void VolumesOverlay::build() {
    GameObject& root = gameObject();
    hud::makePanel(root, "VolumesBack", Color{0.02f, 0.04f, 0.1f, 0.92f});
    ui::addText(root, "VolumesTitle", {0.5f, 0.5f}, {0, 200}, {600, 60}, "Volume", 44, TextAnchor::MiddleCenter);
    World& w = world();
    for (size_t i = 0; i < kRows.size(); ++i) {
        const auto [channel, label] = kRows[i];
        // The rows stand 90 units apart, at y 100, 10 and -80.
        const float y = 100.0f - 90.0f * static_cast<float>(i);
        ui::addText(root, std::string(label) + "Label", {0.5f, 0.5f}, {-330, y}, {220, 60}, label, 32,
                      TextAnchor::MiddleLeft);
        values_[i] = Ref<ui::Text>(&ui::addText(root, std::string(label) + "Value", {0.5f, 0.5f}, {30, y}, {160, 60},
                                                  "", 32, TextAnchor::MiddleCenter));
        auto change = [&w, channel = channel](int by) {  // clang 14 cannot capture a structured binding
            // The stored value is read at the click, not when the button is made, so repeated
            // clicks add up. The store clamps the result: + at 95 gives 100, and - at 0 stays 0.
            return [&w, channel, by] { volume::store(w, channel, volume::stored(w, channel) + by); };
        };
        hud::makeButton(root, std::string(label) + "Lower", {0.5f, 0.5f}, {-100, y}, {90, 70}, "-").addListener(change(-kStep));
        hud::makeButton(root, std::string(label) + "Higher", {0.5f, 0.5f}, {160, y}, {90, 70}, "+").addListener(change(kStep));
    }
    hud::makeButton(root, "VolumesDone", {0.5f, 0.5f}, {0, -200}, {300, 80}, "Back").addListener([this] {
        // The overlay does not close itself; that is left to the callback, and with an empty one
        // the click does nothing.
        if (onBack_) onBack_();
    });
    // Fills in the figures at once, as the value texts are created empty.
    update();
}

void VolumesOverlay::update() {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (values_[i]) values_[i]->text = fmt::format("{} %", volume::stored(world(), kRows[i].first));
}

} // namespace rr
