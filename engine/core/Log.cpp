/*
 * Sends each line to the enabled outputs under one mutex, so lines from different threads never
 * interleave.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

namespace rr {

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (echo_) std::cerr << line << '\n';
    // Flushed per line, so earlier lines are not left in the stream's buffer if the program
    // aborts.
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    if (capturing_) lines_.emplace_back(line);
}

void Log::setEcho(bool toStderr) {
    std::lock_guard lock(mutex_);
    echo_ = toStderr;
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Append mode keeps what the file already holds.
    file_.open(path, std::ios::app);
    return file_.is_open();
}

void Log::startCapture() {
    std::lock_guard lock(mutex_);
    capturing_ = true;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
    // A copy, so the caller can read it without the lock.
    return lines_;
}

bool Log::contains(std::string_view line) const {
    std::lock_guard lock(mutex_);
    // Matches a whole line, not part of one.
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void Log::clearCaptured() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace rr
