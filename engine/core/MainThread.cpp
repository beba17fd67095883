#include "engine/core/MainThread.h"

#include <cstdio>
#include <cstdlib>

namespace rr {

void MainThread::fail(const char* call) {
    // Not through the world's log: that belongs to the main thread too.
    std::fprintf(stderr, "%s called from another thread: a world may only be used on the thread that built it\n",
                 call);
    std::fflush(stderr);
    std::abort();
}

} // namespace rr
