/*
 * Keeps consent flags behind a mutex and holds the installed advertising service in the world's
 * class-wide storage, where adService finds it.
 */
#include "kit/ads/AdService.h"

#include "engine/core/World.h"

namespace rr::ads {

void ConsentMetadata::set(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

std::optional<bool> ConsentMetadata::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A flag never set stays distinct from one set to false.
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

namespace {
struct InstalledAdService {
    std::shared_ptr<AdService> service;
};
} // namespace

// The caller shares ownership, so its service survives a later install.
std::shared_ptr<AdService> adService(World& world) { return world.classWide<InstalledAdService>().service; }

void installAdService(World& world, std::shared_ptr<AdService> service) {
    world.classWide<InstalledAdService>().service = std::move(service);
}

} // namespace rr::ads
