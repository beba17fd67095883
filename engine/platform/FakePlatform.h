#pragma once
#include "engine/platform/BasicPlatform.h"

#include <mutex>
#include <string>
#include <vector>

namespace rr {

class Log;

// A platform the test sets: memory (4096 MB unless set), reachability (online unless set;
// forceOnline still overrides it), orientation (landscape at first). Addresses that pass the
// same check as on the desktop are recorded instead of opened; refused ones are logged to the
// log given, if any. quit() is recorded in quitRequested().
class FakePlatform : public BasicPlatform {
public:
    explicit FakePlatform(Log* log = nullptr) : BasicPlatform(log) {}

    int memoryMB() const override;
    void setMemoryMB(int megabytes);
    // The answer of isOnline() while it is not forced.
    void setOnline(bool online);

    std::vector<std::string> openedUrls() const;

protected:
    bool reachable() const override;
    bool launch(const std::string& url) override;

private:
    mutable std::mutex mutex_;
    int memoryMB_ = 4096;
    bool online_ = true;
    std::vector<std::string> opened_;
};

} // namespace rr
