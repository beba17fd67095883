#include "app/GameDriver.h"

namespace rr {

bool GameDriver::setKey(const std::string&, bool, std::string& error) {
    error = "keys need the input module, which this build does not have";
    return false;
}

bool GameDriver::pressKey(const std::string&, std::string& error) {
    error = "keys need the input module, which this build does not have";
    return false;
}

bool GameDriver::click(GameObject&, std::string& error) {
    error = "clicks need the UI module, which this build does not have";
    return false;
}

std::optional<std::string> GameDriver::shownText(GameObject&, std::string& error) {
    error = "texts need the UI module, which this build does not have";
    return std::nullopt;
}

} // namespace rr
