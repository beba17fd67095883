#pragma once
// Schedules the game's one repeating local notification (id 1) when its scene starts; every
// start schedules it again, replacing the last.
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

class CustomNotifications : public Behaviour {
public:
    static void describe(TypeInfo<CustomNotifications>& t);

    float sleepUntil = 0;  // not used
    int delay = 0;
    int timeOut = 0;
    std::string title;
    std::string longMessage;

    void start() override;
};

} // namespace rr
