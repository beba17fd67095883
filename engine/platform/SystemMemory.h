#pragma once
#include <string>

namespace rr {

// Total system memory in megabytes: MemTotal of <root>/proc/meminfo, else the physical page
// count times the page size from sysconf. 0 when neither says.
int systemMemoryMB(const std::string& root);

} // namespace rr
