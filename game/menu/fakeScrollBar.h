#pragma once
// Marks the decorative scroll bar beside a level list; it does nothing itself (the list scrolls
// without it).
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

class fakeScrollBar : public Behaviour {
public:
    static void describe(TypeInfo<fakeScrollBar>&) {}
};

} // namespace rr
