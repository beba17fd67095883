#pragma once
#include "engine/core/WorldModule.h"
#include "engine/input/Input.h"

struct SDL_Cursor;

namespace rr {

class World;

// Shows the pointer the game asks for (Input::cursor) in the window: a named image shows as
// the system's crosshair, an empty one as its arrow. Changed only when the request changes.
class SystemCursor : public WorldModule {
public:
    explicit SystemCursor(World& world) : world_(world) {}
    ~SystemCursor() override;
    SystemCursor(const SystemCursor&) = delete;
    SystemCursor& operator=(const SystemCursor&) = delete;

    void endOfFrame() override;

private:
    World& world_;
    CursorLook shown_;
    SDL_Cursor* cursor_ = nullptr;
};

} // namespace rr
