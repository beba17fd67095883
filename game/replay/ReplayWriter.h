#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/replay/Replay.h"

namespace rr {

// Writes replay files on a thread of its own, so the frame a run ends in never waits on the
// encoding or the disk. Each file is written whole beside its place, flushed to the disk and
// renamed over it: a crash or a kill at any moment leaves the old file or the new one, whole,
// never part of one. Writes land in the order asked for.
class ReplayWriter {
public:
    ReplayWriter();
    // Finishes every write asked for and tells each (see finish()).
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Told on the thread that calls deliver() or finish(), once the file is in place (`error`
    // empty) or could not be written (`error` says why, naming the file).
    using Then = std::function<void(const std::string& error)>;
    void write(std::shared_ptr<const Replay> replay, std::string path, Then then = {});
    // Tells the writes that have finished since the last call.
    void deliver();
    // Waits for every write asked for, then tells them.
    void finish();
    // The run last asked to be written to `path` and not yet told, null when none: what the
    // file will hold.
    std::shared_ptr<const Replay> pending(const std::string& path) const;

private:
    struct Job {
        std::shared_ptr<const Replay> replay;
        std::string path;
        Then then;
        std::string error;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Job> done_;
    bool busy_ = false;
    bool stop_ = false;
    // The caller's thread only: every write asked for and not yet told, by path.
    std::multimap<std::string, std::shared_ptr<const Replay>> untold_;
    std::thread thread_;  // last: it starts once everything it uses is made
};

} // namespace rr
