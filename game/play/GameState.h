#pragma once

namespace rr {

// The level's play state.
enum class GameState {
    isObjective = 0,
    isControlSelection = 1,
    isGamePlay = 2,
    isPause = 3,
    isLevelClear = 4,
    isGameOver = 5,
    isLoading = 6,
};

} // namespace rr
