#pragma once
#include <functional>
#include <vector>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace rr::ui {

// Runs its scene-wired onClick, then its C++ listeners, when clicked while interactable.
class Button : public Selectable {
public:
    static void describe(TypeInfo<Button>& t);

    SceneEvent onClick;
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    void onPointerClick(const PointerEvent&) override;
    // Clicks it as the pointer would (nothing when not interactable).
    void click();

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace rr::ui
