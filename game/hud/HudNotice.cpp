#include "game/hud/HudNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "game/hud/HudWidgets.h"

namespace rr {

void HudNotice::show(World& world, const std::string& text, float seconds) {
    HudNotice* notice = world.findObjectOfType<HudNotice>();
    if (!notice) notice = hud::makeCanvas(world, "Notice", 200).addComponent<HudNotice>();
    notice->build();
    notice->text_->text = text;
    notice->box_->setActive(true);
    notice->left_ = seconds;
}

std::string HudNotice::shown(World& world) {
    const HudNotice* notice = world.findObjectOfType<HudNotice>();
    return notice && notice->box_ && notice->box_->activeInHierarchy() ? notice->text_->text : std::string();
}

void HudNotice::build() {
    if (box_) return;
    GameObject& box = ui::addRect(gameObject(), "NoticeBox", {0.5f, 1}, {0, -76}, {900, 60});
    box.addComponent<ui::Image>()->color = Color{0, 0, 0, 0.65f};
    box.getComponent<ui::Image>()->raycastTarget = false;
    text_ = Ref<ui::Text>(&ui::addText(box, "NoticeText", {0.5f, 0.5f}, {0, 0}, {880, 60}, "", 34,
                                         TextAnchor::MiddleCenter));
    box_ = Ref<GameObject>(&box);
}

void HudNotice::update() {
    if (!box_ || !box_->activeSelf()) return;
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0) box_->setActive(false);
}

} // namespace rr
