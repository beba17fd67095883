#pragma once
// The ad-request mailbox: scenes ask the ad manager for an ad by raising a flag in the store,
// and only while the device is online; offline requests are dropped without a message.

namespace rr {

class World;

// Sets `flagKey` to 1 when online. Returns whether the request was made.
bool requestAd(World& world, const char* flagKey);

// What a level start does to the mailbox: the interstitial flags and the retired flag go to 0.
void clearInterstitialRequests(World& world);

} // namespace rr
