#pragma once
// Draws the menu's loading percentage (MainMenuScript::counter): a bar filled to it and the
// figure as text, "Loading 42%".
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class MainMenuScript;
namespace ui {
class Image;
class Text;
} // namespace ui

class LoadingProgressBar : public Behaviour {
public:
    static void describe(TypeInfo<LoadingProgressBar>& t);

    Ref<MainMenuScript> menu;
    Ref<ui::Image> fill;  // a filled image
    Ref<ui::Text> label;

    void update() override;
};

} // namespace rr
