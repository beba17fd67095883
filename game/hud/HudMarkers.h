#pragma once
// Marks for the parts of a gauge cluster (the speed unit, the needle, the gear, the bar), so
// that scenes can name what each object is; they hold nothing and do nothing.
#include "engine/core/Component.h"

namespace rr {

class KM_H : public Behaviour {};
class Needle : public Behaviour {};
class Gear : public Behaviour {};
class Bar : public Behaviour {};

} // namespace rr
