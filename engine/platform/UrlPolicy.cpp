/*
 * Judges addresses before they are opened and makes text fit for the log, with both jobs walking
 * the input through the same UTF-8 decoder. The address check first refuses forbidden characters
 * anywhere in the string, then cuts off the scheme, isolates the authority and tests its host and
 * port. The escaper refuses nothing: it rewrites what the decoder rejects or what would break a
 * log line.
 */
#include "engine/platform/UrlPolicy.h"

#include <cstdint>
#include <cstdio>

namespace rr {
namespace {

// Lies above 0x10FFFF, the last code point, so it can't be mistaken for a decoded character.
constexpr uint32_t kInvalid = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at text[i], advancing i past it; kInvalid (advancing one byte)
// when it is not well-formed UTF-8.
uint32_t decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    uint32_t cp = 0, minimum = 0;
    // C0 and C1 could only start overlong forms, and F5 upward would pass 0x10FFFF, so they keep
    // length 0 and fail. For C3 A9 the lead gives 3, and the next byte makes it (3 << 6) | 0x29 =
    // 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07, minimum = 0x10000;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kInvalid;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms and surrogates: E0 80 80 decodes to 0, below the minimum 0x800, and
    // ED A0 80 decodes to 0xD800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += length;
    return cp;
}

// Besides the ASCII controls this covers 0x80 to 0x9F and the Unicode line and paragraph
// separators.
bool isControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

// Characters that must never be part of an address handed on: controls, whitespace of any
// kind and the invisible marks that reorder or hide text.
bool isForbidden(uint32_t cp) {
    if (cp == kInvalid || isControl(cp) || cp == ' ' || cp == '\\') return true;
    if (cp == 0xA0 || cp == 0x1680 || cp == 0x180E || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF)
        return true;
    if (cp >= 0x2000 && cp <= 0x200F) return true;   // spaces, zero widths, direction marks
    if (cp >= 0x202A && cp <= 0x202E) return true;   // direction embeddings and overrides
    if (cp >= 0x2060 && cp <= 0x2069) return true;   // word joiner, direction isolates
    return false;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isPort(std::string_view port) {
    // Five digits at most keep the value within 99999, so the sum can't overflow; 65536 is then
    // refused by the range check.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535;
}

// A host name or IPv4 address: letters, digits, "-._~%" and non-ASCII (internationalised names).
bool isHostName(std::string_view host) {
    if (host.empty()) return false;
    for (char c : host)
        if (!isAlnum(c) && c != '-' && c != '.' && c != '_' && c != '~' && c != '%' &&
            static_cast<unsigned char>(c) < 0x80)
            return false;
    return true;
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool isHostAndPort(std::string_view text) {
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        // The shortest bracketed form accepted is "[::]", whose closing bracket is at index 3.
        // Only the characters inside are checked, not how the groups are arranged.
        if (close == std::string_view::npos || close < 3) return false;
        for (char c : text.substr(1, close - 1))
            if (!isHexDigit(c) && c != ':' && c != '.') return false;
        rest = text.substr(close + 1);
    } else {
        const size_t colon = text.find(':');
        // Splits at the first colon, so in "a:80:90" the port text is "80:90" and isPort refuses
        // it. Without a colon, substr takes the whole text.
        if (!isHostName(text.substr(0, colon))) return false;
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    // A colon must be followed by a port: "host:" fails because isPort refuses empty text.
    return rest.empty() || (rest.front() == ':' && isPort(rest.substr(1)));
}

} // namespace

bool isOpenableUrl(std::string_view url) {
    // decode advances i by at least one byte even on bad input, so the loop ends.
    for (size_t i = 0; i < url.size();)
        if (isForbidden(decode(url, i))) return false;

    size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://")) schemeLength = 7;
    else if (startsWithNoCase(url, "https://")) schemeLength = 8;
    else return false;

    std::string_view rest = url.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);  // user info
    return isHostAndPort(authority);
}

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buffer[16];
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t cp = decode(text, i);
        if (cp == '\\') out += "\\\\";
        else if (cp == '\n') out += "\\n";
        else if (cp == '\r') out += "\\r";
        else if (cp == '\t') out += "\\t";
        else if (cp == kInvalid || cp < 0x20 || cp == 0x7F) {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(text[start]));
            out += buffer;
        } else if (isControl(cp)) {
            std::snprintf(buffer, sizeof buffer, "\\u{%04X}", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

} // namespace rr
