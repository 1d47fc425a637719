#pragma once
// The name the player is logged in under, offered as the captain's name of a new game.
#include <cstddef>
#include <string>

constexpr size_t kLoginNameMaxBytes = 63;

// The account's name (the password database, else $USER) as Windows-1252 bytes, characters
// without a Windows-1252 form as '?', cut to 63 bytes; empty when there is none.
std::string Sys_LoginName();
// The same conversion and cut for a name found elsewhere.
std::string Sys_LoginNameFrom(const char* utf8);
