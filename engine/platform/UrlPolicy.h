#pragma once
#include <string>
#include <string_view>

namespace rr {

// Whether `url` may be handed to the system's opener: the scheme http:// or https:// (in any
// case), then a non-empty host (a name, an IPv4 address or a bracketed IPv6 address) with an
// optional port of digits, then anything. Refused anywhere in it: control characters,
// whitespace (ASCII or Unicode), invisible direction marks, backslashes and bytes that are not
// UTF-8. So nothing the opener receives can read as an option, a file or another scheme.
bool isOpenableUrl(std::string_view url);

// `text` fit for one log line: backslash, control characters and line separators are written
// as \\, \n, \r, \t, \xHH (for other bytes below 0x20, 0x7f and bytes that are not UTF-8) and
// \u{HHHH} (for the Unicode ones). Everything else is kept as it is.
std::string escapeForLog(std::string_view text);

} // namespace rr
