#pragma once
// Every key of the preferences store the game uses, in one place. The keys are a stored
// format: existing installs hold them spelled exactly like this (misspellings included).
#include <string>

namespace rr::keys {

// Progress and mode
inline constexpr const char* kMode = "mode";
inline constexpr const char* kLevelsClearedAmature = "LevelsClearedAmature";
inline constexpr const char* kLevelsClearedPro = "LevelsClearedPro";
inline constexpr const char* kLevelsClearedSuperHero = "LevelsClearedSuperHero";
inline constexpr const char* kLevelsClearedFlying = "LevelsClearedFlying";
inline constexpr const char* kCareerTotalLevels = "careerTotalLevels";
inline constexpr const char* kSuperHeroTotalLevels = "superHeroTotalLevels";
inline constexpr const char* kFlyingTotalLevels = "flyingTotalLevels";
inline constexpr const char* kLoadLevel = "LoadLevel";

// Selection and controls
inline constexpr const char* kSelectedVehicle = "SelectedVehicle";
inline constexpr const char* kSelectedSuperHero = "selectedSuperHero";
inline constexpr const char* kTypeOfControl = "typeOfControl";

// Money
inline constexpr const char* kCash = "Cash";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kGameScore = "gamescore";

// Ownership: a prefix and a decimal index. The ownership keys have a space; the ad counts
// have none and spell the bike prefix in lower case.
inline std::string vehicleOwned(int n) { return "Vehicle " + std::to_string(n); }
inline std::string playerOwned(int n) { return "player " + std::to_string(n); }
inline std::string vehicleAdsWatched(int n) { return "vehicle" + std::to_string(n) + "TotalAdsWatched"; }
inline std::string playerAdsWatched(int n) { return "player" + std::to_string(n) + "TotalAdsWatched"; }

// Settings: 0 on, 1 off
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kPersonalizedAds = "personalizedAds";
// 1 hides the best run's ghost in the levels; 0 (unset) shows it.
inline constexpr const char* kReplayGhostHidden = "replayGhostHidden";

// Device and first-run markers
inline constexpr const char* kDeviceRamValue = "deviceRamValue";
inline constexpr const char* kRamCheckDone = "RamCheckDone";
inline constexpr const char* kSecondTime = "SecondTime";
inline constexpr const char* kThirdTime = "ThirdTime";
inline constexpr const char* kFourthTime = "FourthTime";
inline constexpr const char* kFirstTimeOpen = "FIRST_TIME_OPEN";

// The ad-request mailbox and the reward flag
inline constexpr const char* kPauseAdCall = "PauseAdCallDB";
inline constexpr const char* kLvlCompleteAdCall = "LvlCompleteAdCallDB";
inline constexpr const char* kLvlFailedAdCall = "LvlFailedAdCallDB";
inline constexpr const char* kRewardAdCall = "RewardAdCallDB";
inline constexpr const char* kLoadAdCall = "LoadAdCallDB";  // retired: only cleared
inline constexpr const char* kRewardWatched = "RewardWacthed";

// Read by the ad manager; nothing writes them
inline constexpr const char* kNpa = "npa";
inline constexpr const char* kPServices = "PServicesDB";
inline constexpr const char* kLowerDevice = "LowerDvc";

// Written, never read back
inline constexpr const char* kAdScreenShow = "AdScreenShow";
inline constexpr const char* kCashDB = "CashDB";
inline constexpr const char* kAdsRewardVideo = "adss_rewardVideo";
inline constexpr const char* kGameRated = "GameRated";
inline constexpr const char* kRateUs = "RateUs";

// Values of "RewardWacthed"
inline constexpr int kRewardNone = 0;
inline constexpr int kRewardEarned = 1;
inline constexpr int kRewardNoAd = 2;
inline constexpr int kRewardOffline = 3;

} // namespace rr::keys
