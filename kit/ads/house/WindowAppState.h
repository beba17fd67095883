#pragma once
// Tells the house service when the window comes back after it was minimised or hidden: the
// desktop's form of an app returning to the foreground.
#include <memory>

namespace rr {
class Window;
}

namespace rr::ads {

class HouseAdService;

void followWindow(Window& window, std::weak_ptr<HouseAdService> service);

} // namespace rr::ads
