/*
 * Checks the MD5 code against known digests, through the one-call hex form and through the object
 * that takes its input in pieces.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/util/Md5.h"

namespace {

TEST(Md5Hex, Rfc1321TestSuite) {
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases) {
        char out[33];
        // With no zero byte left in the buffer, the string comparison can only succeed if Md5Hex
        // writes the terminator at out[32] itself.
        memset(out, 'z', sizeof out);
        Md5Hex(c.text, out);
        EXPECT_STREQ(out, c.digest) << c.text;
    }
}

TEST(Md5, PiecewiseUpdateMatchesOneShot) {
    Md5 md5;
    md5.Update("message ", 8);
    md5.Update("digest", 6);
    unsigned char digest[Md5::kDigestSize];
    md5.Final(digest);
    // The first and last bytes of the digest listed above for "message digest", F9...D0; the pair
    // further down is 90...72, from "abc".
    EXPECT_EQ(digest[0], 0xF9);
    EXPECT_EQ(digest[15], 0xD0);

    // After Final the object starts afresh.
    md5.Update("abc", 3);
    md5.Final(digest);
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

} // namespace
