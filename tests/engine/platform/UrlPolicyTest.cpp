/*
 * Checks which addresses may be handed to the system and how refused ones are written to the log.
 * isOpenableUrl judges the text alone and accepts only http and https addresses with a host and
 * without spaces, control characters or broken UTF-8. escapeForLog makes a refused address
 * printable, and the last test follows both through FakePlatform::openUrl, where a refusal becomes
 * one log line and an accepted address is recorded.
 */
#include "engine/platform/UrlPolicy.h"

#include "engine/core/Log.h"
#include "engine/platform/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace rr {
namespace {

using namespace std::string_literals;

// The scheme may be in any case, and the host may be a name, an IPv4 address or a bracketed IPv6
// address. Shell characters after the host are fine.
TEST(UrlPolicyTest, AcceptsWebAddresses) {
    for (const std::string url : {
             "http://example.com",
             "https://example.com",
             "HTTP://EXAMPLE.COM",
             "HtTpS://Example.com/",
             "https://play.example.com/store/apps/details?id=com.example.game&hl=en",
             "http://example.com:8080",
             "https://example.com:443/path/to/page.html",
             "https://example.com/a/b/c?x=1&y=2#section",
             "https://example.com?q=1",
             "https://example.com#top",
             "http://127.0.0.1:3000/",
             "http://[::1]:8080/index",
             "http://[2001:db8::1]",
             "https://user@example.com/",
             "https://sub-domain.example_site.co.uk/%20encoded",
             "https://bücher.example/straße",
             "https://example.com/$(touch%20nothing);|&`<>'\"",
         })
        EXPECT_TRUE(isOpenableUrl(url)) << url;
}

TEST(UrlPolicyTest, RefusesEverythingElse) {
    for (const std::string& url : {
             ""s,
             "http://"s,
             "https://"s,
             "http:///path"s,
             "http://:80/"s,
             "http://@/"s,
             "http:example.com"s,
             "http:/example.com"s,
             "example.com"s,
             "www.example.com/page"s,
             "/etc/passwd"s,
             "./relative/path"s,
             "../up"s,
             "file:///etc/passwd"s,
             "FILE:///etc/passwd"s,
             "javascript:alert(1)"s,
             "mailto:someone@example.com"s,
             "ftp://example.com/"s,
             "data:text/html,hello"s,
             "--help"s,
             "-e"s,
             "--manual http://example.com"s,
             "-http://example.com"s,
             " http://example.com"s,
             "http://example.com "s,
             "http://exa mple.com"s,
             "http://example.com/a b"s,
             "http://example.com/\tx"s,
             "http://example.com/\nx"s,
             "http://example.com/\r\nSet-Cookie: x"s,
             "http://example.com/\0x"s,
             "http://example.com/\x7f"s,
             "http://example.com/\xc2\x85"s,           // next line (C1 control)
             "http://example.com/\xe2\x80\xa8"s,       // line separator
             "http://example.com/\xc2\xa0"s,           // no-break space
             "http://example.com/\xe2\x80\xae"s,       // right-to-left override
             "http://example.com/\xff\xfe"s,           // not UTF-8
             "http://example.com\\@evil.example/"s,
             "http://example.com:/"s,
             "http://example.com:80a/"s,
             "http://example.com:99999/"s,
             "http://[::1/"s,
             "http://[]/"s,
             "http://exa<mple.com"s,
         })
        EXPECT_FALSE(isOpenableUrl(url)) << escapeForLog(url);
}

TEST(UrlPolicyTest, EscapesControlCharactersForTheLog) {
    EXPECT_EQ(escapeForLog("plain https://x.example/ü"), "plain https://x.example/ü");
    EXPECT_EQ(escapeForLog("a\nb\rc\td"), "a\\nb\\rc\\td");
    // A backslash is doubled so that an escaped newline and a literal backslash followed by n stay
    // different in the log.
    EXPECT_EQ(escapeForLog("back\\slash"), "back\\\\slash");
    EXPECT_EQ(escapeForLog("nul\0bell\a esc\x1b del\x7f"s), "nul\\x00bell\\x07 esc\\x1B del\\x7F");
    // Valid UTF-8 is shown by code point: the bytes C2 85 decode to U+0085 and E2 80 A8 to U+2028.
    EXPECT_EQ(escapeForLog("c1\xc2\x85 ls\xe2\x80\xa8"), "c1\\u{0085} ls\\u{2028}");
    // Bytes that are not valid UTF-8 are escaped one by one; C3 starts a two-byte sequence that
    // the end of the string cuts off.
    EXPECT_EQ(escapeForLog("bad\xff\xc3"), "bad\\xFF\\xC3");
}

TEST(UrlPolicyTest, RefusalsAreLoggedAsOneEscapedLine) {
    Log log;
    log.setEcho(false);
    log.startCapture();
    FakePlatform platform(&log);
    EXPECT_FALSE(platform.openUrl("javascript:alert(1)"));
    // The newline would start a second, forged line if it were logged raw; the expected text holds
    // it as a backslash and n.
    EXPECT_FALSE(platform.openUrl("http://example.com/\nInjected: line"));
    EXPECT_FALSE(platform.openUrl(""));
    EXPECT_FALSE(platform.openUrl("--help"));
    EXPECT_TRUE(platform.openUrl("https://example.com/privacy"));
    EXPECT_EQ(log.captured(), (std::vector<std::string>{
                                  "Refused to open address: javascript:alert(1)",
                                  "Refused to open address: http://example.com/\\nInjected: line",
                                  "Refused to open address: ",
                                  "Refused to open address: --help",
                              }));
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
}

} // namespace
} // namespace rr
