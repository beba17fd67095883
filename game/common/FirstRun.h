#pragma once

namespace rr {

class PrefsStore;

// The main menu's start-up initialisation of the store, run on every start: the first-run
// markers give a fresh install its cash, settings, open levels and the first bike and rider;
// the level totals are written every time from the menu's own counts.
void initialiseFirstRun(PrefsStore& prefs, int careerTotalLevels, int superHeroTotalLevels, int flyingTotalLevels);

} // namespace rr
