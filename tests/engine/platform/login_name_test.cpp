/*
 * Tests Sys_LoginNameFrom, which converts a UTF-8 login name to Windows-1252. A character with no
 * Windows-1252 form becomes "?", a null pointer gives an empty name, and the result is cut to 63
 * bytes.
 */
#include "engine/platform/login_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(LoginName, ConvertsToWindows1252AndCutsAt63Bytes) {
    const std::string longName(70, 'a');
    struct Case {
        const char* utf8;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, ""},
        {"", ""},
        {"anne", "anne"},
        {"Zo\xC3\xAB", "Zo\xEB"},
        {"\xE2\x80\x99", "\x92"},       // ’ has a Windows-1252 form
        {"x\xF0\x9F\x98\x80y", "x?y"},  // an emoji has none
        {longName.c_str(), std::string(63, 'a')},
    };
    // A null input is printed as "null" in the failure message so the stream is never given a null
    // pointer.
    for (const Case& c : cases) EXPECT_EQ(Sys_LoginNameFrom(c.utf8), c.expected) << (c.utf8 ? c.utf8 : "null");
}

// Checks the real login name against the kLoginNameMaxBytes bound.
TEST(LoginName, IsNeverLongerThan63Bytes) { EXPECT_LE(Sys_LoginName().size(), kLoginNameMaxBytes); }
