#pragma once
#include <functional>
#include <vector>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace rr::ui {

// On or off; a click flips it. Its graphic (the check mark) shows only while on. Each change
// runs onValueChanged (its calls keep their own arguments), then the listeners with the state.
class Toggle : public Selectable {
public:
    static void describe(TypeInfo<Toggle>& t);

    Ref<Graphic> graphic;
    SceneEvent onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    void onEnable() override;
    void onPointerClick(const PointerEvent&) override;

private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

} // namespace rr::ui
