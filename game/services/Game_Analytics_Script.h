#pragma once
// The analytics front: the game's event names and operations, none of which reports anything.
// Its one effect is the first-launch marker in the preferences store.
#include <string>

#include "game/services/Singleton.h"

namespace rr {

template <class T>
class TypeInfo;

class Game_Analytics_Script : public Singleton<Game_Analytics_Script> {
public:
    static constexpr const char* kSingletonTypeName = "Game_Analytics_Script";
    static void describe(TypeInfo<Game_Analytics_Script>& t);

    static constexpr const char* SINGLE_TIME_EVENTS = "SINGLE_TIME_EVENTS";
    static constexpr const char* REOCURRING_EVENTS = "REOCCURING_EVENTS";
    static constexpr const char* FIRST_TIME_OPEN = "FIRST_TIME_OPEN";
    static constexpr const char* LEVEL_PREFIX = "LEVEL_";
    static constexpr const char* MAIN_MENU = "MAIN_MENU";
    static constexpr const char* ADS_EVENTS = "ADS_EVENTS";

    void start() override;

    // No analytics events are sent: each of these does nothing.
    void LogEventFB(const std::string& _event);
    void LogEventFB(const std::string& _eventClass, const std::string& _event);
    void LevelLoading();
    void RewardedAdsCalled(const std::string& arg);
    void IntAdsCalled(const std::string& arg);
    void IntAdsCalled();
    void OnApplicationQuit();
};

} // namespace rr
