/*
 * Builds a repeating notification from the component's scene fields and hands it to the store's
 * notification service. Without a service it logs the title and schedules nothing.
 */
#include "game/services/CustomNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "kit/store/NotificationService.h"

namespace rr {

void CustomNotifications::describe(TypeInfo<CustomNotifications>& t) {
    t.field("sleepUntil", &CustomNotifications::sleepUntil)
        .field("delay", &CustomNotifications::delay)
        .field("timeOut", &CustomNotifications::timeOut)
        .field("title", &CustomNotifications::title)
        .field("longMessage", &CustomNotifications::longMessage);
}

void CustomNotifications::start() {
    auto service = store::notificationService(world());
    if (!service) {
        world().log().write("No notification service: notification 1 (\"" + title + "\") is not scheduled");
        return;
    }
    store::RepeatingNotification n;
    n.id = 1;
    // Both scene values are taken as whole seconds without conversion. Despite its name, timeOut
    // is the interval between repeats: 3600 asks for one every hour.
    n.delaySeconds = delay;
    n.repeatSeconds = timeOut;
    n.title = title;
    n.message = longMessage;
    n.colour[0] = 255, n.colour[1] = 68, n.colour[2] = 68, n.colour[3] = 255;
    n.sound = true;
    n.vibration = false;
    n.lights = true;
    n.largeIcon = "notify_icon_big";
    service->scheduleRepeating(n);
}

} // namespace rr
