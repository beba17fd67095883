// The scenario parser on fuzzed scenario files: each input ends in a scenario or in errors
// that say where, never a crash, a hang or a scenario with errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/scenario/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<rr::SceneError> errors;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scenario = rr::parseScenario("fuzz.json", text, errors);
    // Exactly one of the two: a scenario with no errors, or errors and no scenario.
    if (scenario.has_value() == !errors.empty()) std::abort();
    if (scenario)
        for (const rr::ScenarioStep& step : scenario->steps) (void)step.describeWhen();
    for (const rr::SceneError& e : errors) (void)e.toString();
    return 0;
}
