/*
 * Keeps a world's review and notification services in one record held through that world, and
 * turns review error codes into names. Installing one service replaces its earlier pointer and
 * leaves the other alone. The getters return shared pointers, so a caller's copy keeps a service
 * alive past its replacement.
 */
#include "engine/core/World.h"
#include "kit/store/NotificationService.h"
#include "kit/store/ReviewService.h"

namespace rr::store {

const char* reviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::NetworkUnavailable: return "NetworkUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::Internal: return "Internal";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Internal";
}

namespace {
struct InstalledStoreServices {
    std::shared_ptr<ReviewService> review;
    std::shared_ptr<NotificationService> notifications;
};
} // namespace

std::shared_ptr<ReviewService> reviewService(World& world) { return world.classWide<InstalledStoreServices>().review; }
void installReviewService(World& world, std::shared_ptr<ReviewService> service) {
    world.classWide<InstalledStoreServices>().review = std::move(service);
}
std::shared_ptr<NotificationService> notificationService(World& world) {
    return world.classWide<InstalledStoreServices>().notifications;
}
void installNotificationService(World& world, std::shared_ptr<NotificationService> service) {
    world.classWide<InstalledStoreServices>().notifications = std::move(service);
}

} // namespace rr::store
