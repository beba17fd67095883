/*
 * Reads the kernel's route tables and asks of each candidate route whether its interface can carry
 * traffic. One Interfaces object, built first, is shared by the IPv4 and IPv6 scans, and the IPv6
 * table is read only when no IPv4 route qualifies. A missing or malformed file yields no lines or
 * no number, so it counts as no route and raises no error.
 */
#include "engine/platform/Reachability.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rr {
namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT
constexpr unsigned long kInterfaceUp = 0x1;     // IFF_UP
constexpr unsigned long kLoopback = 0x8;        // IFF_LOOPBACK

// stoul throws on text that does not start with a number and on overflow; both become false here.
// Characters after the number are ignored, and an "0x" prefix is accepted, so "0x1003" and "1003"
// read alike.
bool readHex(const std::string& text, unsigned long& value) {
    try {
        size_t used = 0;
        value = std::stoul(text, &used, 16);
        return used > 0;
    } catch (...) {
        return false;
    }
}

// A file that cannot be opened gives an empty string, which readHex refuses, so an interface
// without a flags file is not usable.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

class Interfaces {
public:
    explicit Interfaces(const std::string& root) : folder_(root + "/sys/class/net/") {
        std::error_code ec;
        known_ = std::filesystem::is_directory(folder_, ec);
    }

    bool usable(const std::string& name) const {
        // The name becomes part of a path below, so one that could lead out of the interface
        // folder is refused.
        if (name.empty() || name == "lo" || name == "." || name == ".." || name.find('/') != std::string::npos)
            return false;
        if (!known_) return true;
        unsigned long flags = 0;
        if (!readHex(firstLine(folder_ + name + "/flags"), flags)) return false;
        if (!(flags & kInterfaceUp) || (flags & kLoopback)) return false;
        std::error_code ec;
        if (!std::filesystem::exists(folder_ + name + "/operstate", ec)) return true;
        const std::string state = firstLine(folder_ + name + "/operstate");
        return state == "up" || state == "unknown";
    }

private:
    std::string folder_;
    bool known_ = false;
};

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a header line.
bool hasIpv4Route(const std::string& path, const Interfaces& interfaces) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flagText;
        unsigned long flags = 0;
        if (!(fields >> name >> destination >> gateway >> flagText) || !readHex(flagText, flags)) continue;
        // Flags "0003" have bit 0x1 set and 0x200 clear, so the route qualifies; "0201" has both
        // and does not.
        if ((flags & kRouteUp) && !(flags & kRouteReject) && interfaces.usable(name)) return true;
    }
    return false;
}

// Destination, its prefix length, source, its prefix length, next hop, metric, references,
// use, flags, interface; no header.
bool hasIpv6Route(const std::string& path, const Interfaces& interfaces) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, skip, flagText, name;
        unsigned long flags = 0;
        if (!(fields >> destination)) continue;
        // Skips the seven fields between the destination and the flags; a short line leaves the
        // stream failed, so the next read rejects it.
        for (int i = 0; i < 7; ++i) fields >> skip;
        if (!(fields >> flagText >> name) || !readHex(flagText, flags) || destination.size() != 32) continue;
        unsigned long top = 0;
        if (!readHex(destination.substr(0, 4), top)) continue;
        // The mask keeps the top ten bits: fe80 to febf all reduce to fe80, while fec0 stays fec0
        // and still counts.
        const bool linkLocal = (top & 0xFFC0) == 0xFE80;
        const bool multicast = (top & 0xFF00) == 0xFF00;
        if (linkLocal || multicast) continue;
        if ((flags & kRouteUp) && !(flags & kRouteReject) && interfaces.usable(name)) return true;
    }
    return false;
}

} // namespace

bool hasInternetRoute(const std::string& root) {
    const Interfaces interfaces(root);
    return hasIpv4Route(root + "/proc/net/route", interfaces) || hasIpv6Route(root + "/proc/net/ipv6_route", interfaces);
}

} // namespace rr
