#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace rr {

template <class T>
class TypeInfo;

// A drag area known by name: dragging from where it was pressed gives an axis, -1 ... 1 in x
// (right) and y (up), full at `range` canvas units from the press. Its keys move the axis too
// (empty names none). Put it on a UI object with an image that catches the pointer (it may be
// fully transparent).
class TouchPad : public Behaviour, public ui::PointerHandler {
public:
    static void describe(TypeInfo<TouchPad>& t);

    std::string padName;
    float range = 100;
    std::string leftKey = "LeftArrow";
    std::string rightKey = "RightArrow";
    std::string upKey = "UpArrow";
    std::string downKey = "DownArrow";

    void onDisable() override { dragging_ = false; }
    void onPointerDown(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override { current_ = e.position; }
    void onPointerUp(const ui::PointerEvent&) override { dragging_ = false; }

    // The drag and the keys together, each axis kept within -1 ... 1.
    Vec2 axis() const;
    bool dragging() const { return dragging_; }

private:
    float keyAxis(const std::string& negative, const std::string& positive) const;

    bool dragging_ = false;
    Vec2 start_{0, 0};
    Vec2 current_{0, 0};
};

} // namespace rr
