#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

// A headless world with input and a UI module laid out for a virtual screen, and builders
// for canvases and UI objects.
struct UiFixture {
    TestWorld w;
    Input& input = w->addModule<Input>();
    UiModule& ui = w->addModule<UiModule>(*w);

    // A screen taller than wide is a portrait one.
    explicit UiFixture(Vec2 screen = {1280, 720}) {
        if (screen.y > screen.x) w.platform.setOrientation(Orientation::Portrait);
        ui.setVirtualScreenSize(screen);
    }

    GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = w->createObject(name);
        o.addComponent<ui::RectTransform>();
        o.addComponent<ui::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // Pinned to the parent's centre, its centre moved by `offset` (canvas units, y up).
    GameObject& element(const std::string& name, GameObject& parent, Vec2 offset, Vec2 size) {
        GameObject& o = w->createObject(name, &parent.transform());
        auto* rt = o.addComponent<ui::RectTransform>();
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        return o;
    }
    // An element with a plain image that catches the pointer.
    GameObject& panel(const std::string& name, GameObject& parent, Vec2 offset, Vec2 size) {
        GameObject& o = element(name, parent, offset, size);
        o.addComponent<ui::Image>();
        return o;
    }
    static ui::RectTransform& rt(GameObject& o) { return *o.getComponent<ui::RectTransform>(); }
    // The screen point of a point given in canvas units from the screen's centre, y up.
    Vec2 screenPoint(Vec2 fromCentre) const {
        const Vec2 s = ui.screenSize();
        return {s.x / 2 + fromCentre.x, s.y / 2 - fromCentre.y};
    }
};

} // namespace rr::test
