/*
 * Tests the key store, a text file of key, name and value triples. Each value takes one line of
 * three tab-separated fields, and backslash escapes keep tabs, line breaks and backslashes out of
 * the fields. Names match without regard to case, and a write replaces the stored value. A write
 * keeps lines it cannot parse and leaves no temporary file behind. Reads of missing, malformed or
 * non-regular files give no value.
 */
#include "engine/platform/key_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "tests/support/temp_folder.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(KeyStore, ValuesWithSeparatorsAndEscapesComeBackAsWritten) {
    TempFolder temp;
    auto file = temp.path() / "sub" / "keys";
    // Holds a tab, a line break, a backslash and a carriage return, each of which must be escaped.
    const std::string odd = "a\tb\nc\\d\re";
    ASSERT_TRUE(KeyStore_Write(file, "SOFTWARE\\Greenbarn Works\\Marebrune", "PATH", "/games/mb"));
    ASSERT_TRUE(KeyStore_Write(file, "K", odd, odd));
    EXPECT_EQ(KeyStore_Read(file, "SOFTWARE\\Greenbarn Works\\Marebrune", "PATH"), "/games/mb");
    EXPECT_EQ(KeyStore_Read(file, "K", odd), odd);
    // One line per value: the escapes keep tabs and line breaks out of the fields.
    std::vector<uint8_t> bytes = temp.read("sub/keys");
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text,
              "SOFTWARE\\\\Greenbarn Works\\\\Marebrune\tPATH\t/games/mb\n"
              "K\ta\\tb\\nc\\\\d\\re\ta\\tb\\nc\\\\d\\re\n");
}

TEST(KeyStore, NamesMatchWithoutCaseAndWritingReplacesTheValue) {
    TempFolder temp;
    auto file = temp.path() / "keys";
    ASSERT_TRUE(KeyStore_Write(file, "Software\\Game", "Path", "/old"));
    ASSERT_TRUE(KeyStore_Write(file, "Other", "PATH", "/other"));
    ASSERT_TRUE(KeyStore_Write(file, "SOFTWARE\\GAME", "PATH", "/new"));
    EXPECT_EQ(KeyStore_Read(file, "software\\game", "path"), "/new");
    EXPECT_EQ(KeyStore_Read(file, "Other", "PATH"), "/other");
    EXPECT_TRUE(KeyStore_KeyExists(file, "SOFTWARE\\game"));
    // A key must match in full; "Software" is only a prefix of the stored key.
    EXPECT_FALSE(KeyStore_KeyExists(file, "Software"));
    // The key exists, but a name it does not hold still gives no value.
    EXPECT_EQ(KeyStore_Read(file, "Other", "Size"), std::nullopt);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(KeyStore, MissingFileAndUnreadableLinesGiveNoValue) {
    TempFolder temp;
    EXPECT_EQ(KeyStore_Read(temp.path() / "none", "K", "V"), std::nullopt);
    EXPECT_FALSE(KeyStore_KeyExists(temp.path() / "none", "K"));
    temp.write("keys", Bytes("K\tV\n"                 // two fields only
                             "K\tV\tx\ty\n"           // four fields
                             "K\tV\tbad\\qescape\n"   // unknown escape
                             "K\tV\tcut\\\n"          // escape at the end
                             "\xff\xfe\t\t\n"         // stray bytes, empty names
                             "Good\tV\tvalue\r\n"));  // a line ending kept by hand editing
    auto file = temp.path() / "keys";
    // Every K line is malformed, so none of them yields a value.
    EXPECT_EQ(KeyStore_Read(file, "K", "V"), std::nullopt);
    // A trailing carriage return before the line break is accepted and left out of the value.
    EXPECT_EQ(KeyStore_Read(file, "Good", "V"), "value");
    // Writing keeps the lines it cannot read.
    ASSERT_TRUE(KeyStore_Write(file, "K", "V", "set"));
    EXPECT_EQ(KeyStore_Read(file, "K", "V"), "set");
    std::vector<uint8_t> bytes = temp.read("keys");
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("K\tV\tbad\\qescape\n"), std::string::npos);
}

TEST(KeyStore, AFieldHoldingANulByteIsNeitherReadNorWritten) {
    // The system would stop a path at the NUL, so the folder checked and the one written to
    // would differ.
    TempFolder temp;
    const std::string nul(1, '\0');
    // The first line has a NUL inside its value, the second a NUL inside its name.
    temp.write("keys", Bytes("K\tPATH\t/tmp/a" + nul + "/game\n" + "Key\tPA" + nul + "TH\t/x\n"));
    auto file = temp.path() / "keys";
    EXPECT_EQ(KeyStore_Read(file, "K", "PATH"), std::nullopt);
    EXPECT_FALSE(KeyStore_KeyExists(file, "K"));
    EXPECT_FALSE(KeyStore_KeyExists(file, "Key"));
    // A value containing a NUL is refused at write time as well.
    EXPECT_FALSE(KeyStore_Write(file, "K", "PATH", "/tmp/a" + nul + "/game"));
}

TEST(KeyStore, ALineAppendedByHandReplacesAnOlderOne) {
    TempFolder temp;
    // Because names match without case, "k\tpath" names the same value as "K\tPATH", and the later
    // line is the one read.
    temp.write("keys", Bytes("K\tPATH\t/old\nOther\tPATH\t/x\nk\tpath\t/moved\n"));
    auto file = temp.path() / "keys";
    EXPECT_EQ(KeyStore_Read(file, "K", "PATH"), "/moved");
    ASSERT_TRUE(KeyStore_Write(file, "K", "PATH", "/new"));
    EXPECT_EQ(KeyStore_Read(file, "K", "PATH"), "/new");
    std::vector<uint8_t> bytes = temp.read("keys");
    // After the write only one line is left for the value, and it sits in the place of the first
    // line.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "K\tPATH\t/new\nOther\tPATH\t/x\n");
}

TEST(KeyStore, WhatCannotBeReadAsAStoreIsNeitherReadNorReplaced) {
    TempFolder temp;
    auto pipe = temp.path() / "pipe";
    // A named pipe at the store path stands in for a file that cannot be read like a regular file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading waits for a writer; the reader must not.
    auto reading = std::async(std::launch::async, [&] { return KeyStore_Read(pipe, "K", "PATH"); });
    bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Opening the write end lets a reader that is stuck in open return, so the test does not hang.
    if (!answered) ::close(::open(pipe.c_str(), O_WRONLY));  // lets a stuck reader go
    EXPECT_TRUE(answered);
    EXPECT_EQ(reading.get(), std::nullopt);
    EXPECT_FALSE(KeyStore_Write(pipe, "K", "PATH", "/x"));
    // The refused write must leave the pipe in place rather than replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    std::filesystem::create_directories(temp.path() / "folder");
    // A directory at the store path is neither written nor read.
    EXPECT_FALSE(KeyStore_Write(temp.path() / "folder", "K", "PATH", "/x"));
    EXPECT_EQ(KeyStore_Read(temp.path() / "folder", "K", "PATH"), std::nullopt);
}

TEST(KeyStore, DefaultPathFollowsTheConfigurationFolder) {
    // The old value is saved so it can be put back at the end.
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(KeyStore_DefaultPath(), std::filesystem::path("/cfg/brinemark/keys"));
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // With XDG_CONFIG_HOME unset, the path falls back to HOME/.config; this is checked only when
    // HOME is set and not empty.
    if (home && *home) {
        EXPECT_EQ(KeyStore_DefaultPath(), std::filesystem::path(home) / ".config/brinemark/keys");
    }
    // The variable is restored only if it was set before; otherwise it stays unset.
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}
}  // namespace
