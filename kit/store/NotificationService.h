#pragma once
// Local notifications: one repeating notice that reaches the player while the game runs.
#include <cstdint>
#include <memory>
#include <string>

namespace rr {
class World;
}

namespace rr::store {

struct RepeatingNotification {
    int id = 1;
    int delaySeconds = 0;   // until the first
    int repeatSeconds = 0;  // between repeats; 0 shows it once
    std::string title;
    std::string message;
    uint8_t colour[4] = {255, 255, 255, 255};  // background, red green blue alpha
    bool sound = true;
    bool vibration = false;
    bool lights = true;
    std::string largeIcon;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Replaces any schedule of the same id. Any thread.
    virtual void scheduleRepeating(const RepeatingNotification& notification) = 0;
};

std::shared_ptr<NotificationService> notificationService(World& world);
void installNotificationService(World& world, std::shared_ptr<NotificationService> service);

} // namespace rr::store
