#pragma once
// Persons' names as the logbook and the screens' lists show them.
#include <cstdint>
#include <span>

// The short form of a person's name: with a blank, its first letter, a full stop and the text
// from its last blank on ("Jean Baptiste Morgan" gives "J. Morgan"); without one the whole name.
// A null name writes nothing; the text is cut to fit out, terminator included. The result: 0 for
// a shortened name or none, the whole name's length + 1 otherwise.
int32_t Logbook_ShortenName(const char* name, std::span<char> out);
