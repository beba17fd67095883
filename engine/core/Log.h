#pragma once
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// The engine's log: plain text lines. Lines go to stderr (unless muted), to an optional file,
// and, while capturing, into a list that tests read back. Safe to write from any thread.
class Log {
public:
    void write(std::string_view line);

    void setEcho(bool toStderr);
    bool openFile(const std::string& path);

    void startCapture();
    std::vector<std::string> captured() const;
    bool contains(std::string_view line) const;
    void clearCaptured();

private:
    mutable std::mutex mutex_;
    bool echo_ = true;
    bool capturing_ = false;
    std::ofstream file_;
    std::vector<std::string> lines_;
};

} // namespace rr
