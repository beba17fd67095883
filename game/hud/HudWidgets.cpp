/*
 * Assembles canvases, panels and buttons from plain objects and UI components. A canvas is a new
 * object in the world, while panels and buttons hang under the parent the caller passes. The
 * builders return references, so the caller can go on to set more, such as a button's listener.
 */
#include "game/hud/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace rr::hud {

GameObject& makeCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& o = world.createObject(name);
    o.addComponent<ui::RectTransform>();
    o.addComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = o.addComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    return o;
}

ui::Image& makePanel(GameObject& parent, const std::string& name, Color color) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    auto* rt = o.addComponent<ui::RectTransform>();
    // Anchors on the parent's two opposite corners with no extra size make the panel as large as
    // its parent, whatever size that is.
    rt->setAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    auto* image = o.addComponent<ui::Image>();
    image->color = color;
    return *image;
}

ui::Button& makeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& label) {
    GameObject& o = ui::addRect(parent, name, anchor, pos, size);
    auto* image = o.addComponent<ui::Image>();
    image->color = Color{0.12f, 0.45f, 0.85f, 0.95f};
    image->sprite = ui::ImageShape::Rounded;
    image->cornerRadius = 14;
    auto* button = o.addComponent<ui::Button>();
    ui::addText(o, "Label", {0.5f, 0.5f}, {0, 0}, size, label, 26, TextAnchor::MiddleCenter);
    return *button;
}

GameObject* childNamed(GameObject& parent, const std::string& name) {
    // Looks at direct children only, not at their children; when names repeat, the first in child
    // order is returned.
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

} // namespace rr::hud
