/*
 * Formats a scene error, leaving out the pointer when it is empty.
 */
#include "engine/scene/SceneError.h"

namespace rr {

std::string SceneError::toString() const {
    if (pointer.empty()) return file + ": " + message;
    return file + ":" + pointer + ": " + message;
}

} // namespace rr
