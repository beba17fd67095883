#pragma once
// The values an advertising service hands to the game: errors, paid events, rewards, the
// initialisation status, and the sizes and places of banners.
#include <cstdint>
#include <map>
#include <string>

namespace rr::ads {

// A failed load or show. Handlers read the message; the code tells the kinds apart.
struct AdError {
    enum Code { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyShown = 4 };
    Code code = Internal;
    std::string message;
};

// What an ad earned: a currency code and a value in micros of that currency.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Per adapter (network) of the service: whether it is ready, and why not.
struct InitializationStatus {
    struct Adapter {
        bool ready = false;
        std::string description;
    };
    std::map<std::string, Adapter> adapters;
};

// In the service's device-independent units (one per screen pixel on the desktop).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// The app coming back in front of the player, or leaving.
enum class AppState { Foreground, Background };

} // namespace rr::ads
