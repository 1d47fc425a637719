#pragma once
// A small file-backed store of named string values, standing in for the system registry.
// One text line per value: key, value name and value separated by tabs, with backslash, tab,
// newline and carriage return escaped (\\, \t, \n, \r). Keys and value names match without
// regard to ASCII case, as registry names do. Lines that do not parse (a NUL byte in a field
// included) are ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// "$XDG_CONFIG_HOME/brinemark/keys", else "$HOME/.config/brinemark/keys"; empty when neither
// variable is set.
std::filesystem::path KeyStore_DefaultPath();

// True when the store holds at least one value under the key.
bool KeyStore_KeyExists(const std::filesystem::path& file, std::string_view key);
// The value, or nullopt when the file, the key or the value name is missing. Of two lines for
// the same value the later one counts.
std::optional<std::string> KeyStore_Read(const std::filesystem::path& file, std::string_view key,
                                         std::string_view valueName);
// Sets the value (replacing an earlier one), creating the file and its folder when needed. The
// file is rewritten beside itself and renamed into place, so a reader sees the old or the new store.
// False for a field holding a NUL byte, which could not be read back, and when something that
// cannot be read as a store (a folder, a pipe, an unreadable file) stands at its place.
bool KeyStore_Write(const std::filesystem::path& file, std::string_view key, std::string_view valueName,
                    std::string_view value);
