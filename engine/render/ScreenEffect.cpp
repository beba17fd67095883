/*
 * Keeps an effect in its world's renderables for just as long as it is enabled.
 */
#include "engine/render/ScreenEffect.h"

#include "engine/render/Renderables.h"

namespace rr {

void ScreenEffect::onEnable() { enlist(renderables(world()).effects, this); }
void ScreenEffect::onDisable() { delist(renderables(world()).effects, this); }

} // namespace rr
