/*
 * Stamps each enabling with the next number of a per-world counter, so 0 means never opened.
 */
#include "engine/ui/DefaultFocus.h"

#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Button.h"

namespace rr::ui {

void DefaultFocus::describe(TypeInfo<DefaultFocus>& t) { t.field("buttons", &DefaultFocus::buttons); }

void DefaultFocus::onEnable() { openedAt_ = ++world().classWide<Openings>().count; }

} // namespace rr::ui
