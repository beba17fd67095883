/*
 * Finds the memory size from the text of meminfo first and asks sysconf only when that gives no
 * positive figure. Both paths end in toMB, which rounds down and clamps.
 */
#include "engine/platform/SystemMemory.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace rr {
namespace {

// For example, 24680648 kB is 25272983552 bytes and gives 24102. Sizes beyond int are held at
// INT_MAX instead of wrapping.
int toMB(long long bytes) {
    const long long mb = bytes / (1024 * 1024);
    return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
}

// "MemTotal:       24680648 kB"
long long memTotalBytes(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        std::istringstream fields(line.substr(9));
        long long kilobytes = 0;
        std::string unit;
        if (fields >> kilobytes >> unit && unit == "kB" && kilobytes > 0) return kilobytes * 1024;
        return 0;
    }
    return 0;
}

} // namespace

int systemMemoryMB(const std::string& root) {
    if (long long bytes = memTotalBytes(root + "/proc/meminfo"); bytes > 0) return toMB(bytes);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, hence the checks; widening before multiplying avoids overflow
    // where long has 32 bits.
    if (pages > 0 && pageSize > 0) return toMB(static_cast<long long>(pages) * pageSize);
    return 0;
}

} // namespace rr
