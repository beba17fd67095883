// The vehicle and character screens: the bike or character on show, its price, ownership and
// the ads still needed to unlock it, buying with cash, and play with an owned choice.
#include <charconv>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/common/PrefsKeys.h"
#include "game/menu/MainMenuScript.h"
#include "kit/tween/AuthoredTween.h"

namespace rr {

namespace {
// This bound is fixed, unlike the characters' wrap, which follows the size of their list. A bike
// added to the scene is not reached by the arrows until this is raised.
constexpr int kLastBike = 5;                // the bike list wraps at 0 and 5
constexpr float kLessCashMessageSeconds = 10;

// A price as the scene writes it: decimal integer text.
std::optional<int> priceFrom(const std::string& text) {
    // The whole text must be a number: "1200" gives 1200, while "1,200" stops at the comma, short
    // of the end, and is refused. Empty text, a leading space or plus sign, a negative number and
    // one too large for an int are refused as well.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

void setText(const Ref<ui::Text>& t, const std::string& value) {
    if (t) t->text = value;
}
} // namespace

// ---- bikes -------------------------------------------------------------------------------------

void MainMenuScript::carSelectionOptions(int option) {
    buttonClick();
    PrefsStore& p = world().prefs();
    switch (option) {
    case 0:
        show(vehicleSelectionCanvas, false);
        show(ModeSelectionCanvas, true);
        if (changeCameraSystem) bikePlatformActivation(false);
        break;
    case 1:
        // The bike on show need not be owned, so ownership is tested here, and the choice is
        // stored only when the test passes.
        if (p.getInt(keys::vehicleOwned(vehicleCounter)) == 1) {
            p.setInt(keys::kSelectedVehicle, vehicleCounter);
            loadChosenLevel(vehicleSelectionCanvas, displayMessageText);
        } else {
            showMessage(displayMessageText, selectVehicleMessage);
        }
        break;
    case 2: showVehicle(vehicleCounter == 0 ? kLastBike : vehicleCounter - 1); break;
    case 3: showVehicle(vehicleCounter == kLastBike ? 0 : vehicleCounter + 1); break;
    case 4:
        // A true result means that cash and ownership have just changed; the refresh then hides
        // the buy button and the price and writes the new total.
        if (buy(keys::vehicleOwned(vehicleCounter), vehiclePrices, vehicleCounter, displayMessageText, lessCashMessage))
            updateCashOptions(vehicleCounter);
        break;
    default: world().log().write("Invalid argument in Level Selection Screen Dialogue"); break;
    }
}

void MainMenuScript::showVehicle(int index) {
    // vehicleCounter is the only record of which bike is on show, so the old bike has to be hidden
    // before the counter moves on.
    if (const auto* old = item(vehicles, vehicleCounter)) show(*old, false);
    vehicleCounter = index;
    if (const auto* bike = item(vehicles, index)) show(*bike, true);
    updateVehicle(index);
    updateCashOptions(index);
    if (bikePlatfrom)
        if (auto* turn = bikePlatfrom->getComponent<tween::AuthoredTween>()) turn->restart();
}

void MainMenuScript::updateVehicle(int veh) {
    if (const auto* name = item(vehicleNames, veh)) setText(vehicleNameText, *name);
}

// Redraws the price, the cash and the buying controls from the store. It changes no stored value,
// so it can be called again after any purchase, reward or change of bike.
void MainMenuScript::updateCashOptions(int veh) {
    World& w = world();
    const PrefsStore& p = w.prefs();
    if (const auto* price = item(vehiclePrices, veh)) setText(vehiclePricePlaceHolder, *price);
    displayTotalCash();
    const bool owned = p.getInt(keys::vehicleOwned(veh)) != 0;
    if (owned) w.log().write("bike purchased ");
    show(buyButton, !owned);
    show(PriceTag, !owned);
    if (!owned) {
        const int* needed = item(vehicleRewardAdValues, veh);
        // Shows the ads still to watch: with 5 needed and 2 watched, the text is "3".
        setText(vehicleRewardAdsText, std::to_string((needed ? *needed : 0) - p.getInt(keys::vehicleAdsWatched(veh))));
    }
    show(vehicleRewardAdsContainer, !owned);
}

void MainMenuScript::adWatchedForVehicle() {
    PrefsStore& p = world().prefs();
    const int index = vehicleCounter;
    const std::string watchedKey = keys::vehicleAdsWatched(index);
    const int watched = p.getInt(watchedKey) + 1;
    p.setInt(watchedKey, watched);
    const int* needed = item(vehicleRewardAdValues, index);
    // With 3 ads needed, the third one gives 3 - 3 = 0 and stores the bike as owned. A bike
    // without an entry in the list has its ads counted but is not unlocked by them.
    if (needed && *needed - watched <= 0) p.setInt(keys::vehicleOwned(index), 1);
    updateCashOptions(index);
}

// ---- characters --------------------------------------------------------------------------------

void MainMenuScript::playerSelectionOptions(int option) {
    buttonClick();
    PrefsStore& p = world().prefs();
    // An empty list makes this -1; options 2 and 3 then leave early, before a wrap could produce
    // an index of -1.
    const int last = static_cast<int>(players.size()) - 1;
    // Looked up before the switch, so it stays the character that was on show even after
    // showPlayer() has moved playerCounter.
    const auto* figure = item(players, playerCounter);
    switch (option) {
    case 0:
        show(playerSelectionCanvas, false);
        show(ModeSelectionCanvas, true);
        // The character is an object of its own beside the canvas, so it is hidden separately.
        if (figure) show(*figure, false);
        break;
    case 1:
        if (p.getInt(keys::playerOwned(playerCounter)) == 1) {
            p.setInt(keys::kSelectedSuperHero, playerCounter);
            if (figure) show(*figure, false);
            loadChosenLevel(playerSelectionCanvas, playerDisplayMessageText);
        } else {
            showMessage(playerDisplayMessageText, playerSelectMessage);
            if (figure) show(*figure, false);
        }
        break;
    case 2:
        if (last < 0) break;
        if (figure) show(*figure, false);
        // With three characters last is 2, so going back from 0 leads to 2. The comparisons here
        // and in option 3 also bring a counter outside the list back into it.
        showPlayer(playerCounter <= 0 ? last : playerCounter - 1);
        break;
    case 3:
        if (last < 0) break;
        if (figure) show(*figure, false);
        showPlayer(playerCounter >= last ? 0 : playerCounter + 1);
        break;
    case 4:
        if (buy(keys::playerOwned(playerCounter), playerPrices, playerCounter, playerDisplayMessageText,
                playerLessCashMessage))
            updatePlayerCashOptions(playerCounter);
        break;
    default: world().log().write("Invalid argument in Level Selection Screen Dialogue"); break;
    }
}

// Does not hide the previous character, unlike showVehicle(): the caller must do that before
// calling.
void MainMenuScript::showPlayer(int index) {
    playerCounter = index;
    if (const auto* figure = item(players, index)) show(*figure, true);
    updatePlayerCashOptions(index);
}

// Also writes the name, which for bikes is the separate updateVehicle().
void MainMenuScript::updatePlayerCashOptions(int veh) {
    const PrefsStore& p = world().prefs();
    if (const auto* name = item(playerNames, veh)) setText(playerNameText, *name);
    if (const auto* price = item(playerPrices, veh)) setText(playerPriceTag, *price);
    displayTotalCash();
    const bool owned = p.getInt(keys::playerOwned(veh)) != 0;
    show(playerBuyButton, !owned);
    show(playerPriceTagPanel, !owned);
    if (!owned) {
        const int* needed = item(playerRewardAdValues, veh);
        setText(playerRewardAdsText, std::to_string((needed ? *needed : 0) - p.getInt(keys::playerAdsWatched(veh))));
    }
    show(playerRewardAdsContainer, !owned);
}

// The character counterpart of adWatchedForVehicle(), with its own keys and list. The new count is
// stored before the redraw, which reads it back from the store.
void MainMenuScript::adWatchedForPlayer() {
    PrefsStore& p = world().prefs();
    const int index = playerCounter;
    const std::string watchedKey = keys::playerAdsWatched(index);
    const int watched = p.getInt(watchedKey) + 1;
    p.setInt(watchedKey, watched);
    const int* needed = item(playerRewardAdValues, index);
    if (needed && *needed - watched <= 0) p.setInt(keys::playerOwned(index), 1);
    updatePlayerCashOptions(index);
}

// ---- buying ------------------------------------------------------------------------------------

bool MainMenuScript::buy(const std::string& ownedKey, const std::vector<std::string>& prices, int index,
                         const Ref<GameObject>& messageBox, const std::string& lessCash) {
    // Ownership, price and cash are tested in that order, and nothing is stored until all three
    // have passed. Callers redraw only on true, so each refusal must return false.
    World& w = world();
    PrefsStore& p = w.prefs();
    // Owned already (a second press in the same frame, a key press on a hidden button): never
    // paid twice.
    if (p.getInt(ownedKey) == 1) return false;
    const std::string* text = item(prices, index);
    const std::optional<int> price = text ? priceFrom(*text) : std::nullopt;
    // A missing or unreadable price is not the same as a price of "0": the first refuses the sale
    // with a log line only, the second sells for nothing.
    if (!price) {
        w.log().write("No price for " + ownedKey + ": not for sale");
        return false;
    }
    const int cash = p.getInt(keys::kCash);
    // Cash equal to the price is enough: 500 cash buys at 500 and leaves 0.
    if (cash < *price) {
        showMessage(messageBox, lessCash);
        // The box is closed by this timer, not by the caller, which has already returned by then.
        invoke(&MainMenuScript::BuyMessageDestroy, kLessCashMessageSeconds);
        return false;
    }
    // Both in this frame's store commit: a kill right after the press keeps the purchase.
    p.setInt(ownedKey, 1);
    p.setInt(keys::kCash, cash - *price);
    return true;
}

void MainMenuScript::showMessage(const Ref<GameObject>& messageBox, const std::string& text) {
    if (!messageBox) return;
    messageBox->setActive(true);
    if (auto* t = messageBox->getComponentInChildren<ui::Text>(true)) t->text = text;
}

// One timer callback serves both screens, so it closes both message boxes; the one that was not
// open is unaffected.
void MainMenuScript::BuyMessageDestroy() {
    show(displayMessageText, false);
    show(playerDisplayMessageText, false);
}

} // namespace rr
