#pragma once
// Player texts are Windows-1252 bytes (the bitmap fonts index glyphs by byte); source files are
// UTF-8. Text tables written in the source are converted here once.
#include <string>
#include <string_view>

// Converts UTF-8 to Windows-1252; a character with no Windows-1252 form becomes '?', and so does
// each malformed sequence (overlong forms, surrogates, values above U+10FFFF, stray or missing
// continuation bytes): typed text reaches names and file names.
std::string Text_ToCp1252(std::string_view utf8);
// Converts Windows-1252 bytes to UTF-8 (for diagnostics and tools); undefined bytes become U+FFFD.
std::string Text_FromCp1252(std::string_view cp1252);
