#pragma once

namespace rr {

class Registry;

void registerReplayTypes(Registry& registry);

} // namespace rr
