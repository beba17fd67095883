/*
 * Passes finished runs from the caller's thread to one worker and brings the results back. write()
 * queues a job, run() saves it and moves it to done_, and deliver() swaps done_ out and makes the
 * callbacks with the mutex released. The mutex guards queue_, done_, busy_ and stop_; untold_ is
 * used without it.
 */
#include "game/replay/ReplayWriter.h"

#include "game/replay/ReplayFile.h"

namespace rr {

ReplayWriter::ReplayWriter() { thread_ = std::thread([this] { run(); }); }

ReplayWriter::~ReplayWriter() {
    finish();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ReplayWriter::write(std::shared_ptr<const Replay> replay, std::string path, Then then) {
    untold_.emplace(path, replay);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(replay), std::move(path), std::move(then), {}});
    }
    wake_.notify_one();
}

void ReplayWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // stop_ alone does not end the loop: jobs still queued are saved first, and the thread
        // returns only once the queue is empty.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // While the lock is released the job is in neither queue_ nor done_; without this flag
        // finish() could return in the middle of a save.
        busy_ = true;
        lock.unlock();
        saveReplay(*job.replay, job.path, job.error);
        lock.lock();
        busy_ = false;
        done_.push_back(std::move(job));
        idle_.notify_all();
    }
}

void ReplayWriter::deliver() {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    for (Job& job : done) {
        // The oldest untold write to that path is this one: writes run in order.
        auto [first, last] = untold_.equal_range(job.path);
        // Matching the replay as well as the path leaves a newer write to the same path in place,
        // so pending() still finds it.
        for (auto it = first; it != last; ++it)
            if (it->second == job.replay) {
                untold_.erase(it);
                break;
            }
        if (job.then) job.then(job.error);
    }
}

void ReplayWriter::finish() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    deliver();
}

std::shared_ptr<const Replay> ReplayWriter::pending(const std::string& path) const {
    auto [first, last] = untold_.equal_range(path);
    std::shared_ptr<const Replay> latest;
    for (auto it = first; it != last; ++it) latest = it->second;  // a multimap keeps equal keys in insertion order
    return latest;
}

} // namespace rr
