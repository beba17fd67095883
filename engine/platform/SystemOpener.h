#pragma once
#include <string>

namespace rr {

// Starts the desktop's opener, "xdg-open <url>", found on PATH and started directly with an
// argument array (no shell), in a session of its own with standard input from /dev/null.
// Does not wait for it; a thread reaps it when it ends. False, with `error` saying why, when it
// could not be started.
bool startSystemOpener(const std::string& url, std::string& error);

} // namespace rr
