/*
 * Swaps the window's pointer at the end of a frame when the game's requested look differs from the
 * last one handled, and owns the one SDL cursor it made.
 */
#include "app/SystemCursor.h"

#include <SDL.h>

#include "engine/core/World.h"

namespace rr {

SystemCursor::~SystemCursor() {
    if (cursor_) SDL_FreeCursor(cursor_);
}

void SystemCursor::endOfFrame() {
    const Input* input = world_.module<Input>();
    if (!input || input->cursor() == shown_) return;
    // Recorded before the cursor is made, so a failed creation is not tried again each frame.
    shown_ = input->cursor();
    SDL_Cursor* next = SDL_CreateSystemCursor(shown_.image.empty() ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_CROSSHAIR);
    if (!next) return;
    // The new cursor is set before the old one is freed, so the cursor in use is not the one
    // released.
    SDL_SetCursor(next);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
}

} // namespace rr
