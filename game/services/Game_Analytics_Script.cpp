/*
 * Stores a first-launch marker when the component starts; the event methods have empty bodies, so
 * calling them changes nothing.
 */
#include "game/services/Game_Analytics_Script.h"

#include "engine/core/PrefsStore.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PrefsKeys.h"

namespace rr {

void Game_Analytics_Script::describe(TypeInfo<Game_Analytics_Script>& t) {
    t.field("Persistent", &Game_Analytics_Script::Persistent);
    // IntAdsCalled is overloaded, and the cast picks the form without arguments.
    t.method("LevelLoading", &Game_Analytics_Script::LevelLoading)
        .method("IntAdsCalled", static_cast<void (Game_Analytics_Script::*)()>(&Game_Analytics_Script::IntAdsCalled));
}

void Game_Analytics_Script::start() {
    PrefsStore& prefs = world().prefs();
    // Written only when the key is missing, so a value already stored is kept on later starts.
    if (!prefs.hasKey(keys::kFirstTimeOpen)) prefs.setInt(keys::kFirstTimeOpen, 1);
}

void Game_Analytics_Script::LogEventFB(const std::string&) {}
void Game_Analytics_Script::LogEventFB(const std::string&, const std::string&) {}
void Game_Analytics_Script::LevelLoading() {}
void Game_Analytics_Script::RewardedAdsCalled(const std::string&) {}
void Game_Analytics_Script::IntAdsCalled(const std::string&) {}
void Game_Analytics_Script::IntAdsCalled() {}
void Game_Analytics_Script::OnApplicationQuit() {}

} // namespace rr
