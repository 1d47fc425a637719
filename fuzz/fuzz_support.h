#pragma once
// What the fuzz targets share: a scratch game folder for the readers that take a game path, and
// the stop a round trip makes when its second read differs from the first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Points the game folder at a fresh folder of the system's temporary folder, once per process;
// the folder is removed when the process ends.
void Fuzz_UseScratchGameFolder();
// Writes the bytes to a file of the scratch game folder (created first when needed).
void Fuzz_WriteGameFile(std::string_view gamePath, std::span<const uint8_t> bytes);
// Holds the bytes in memory as that file of the scratch game folder, for the readers that take
// their file whole (file_library.h): no disk write, so the target runs many times faster. What the
// game writes to that path afterwards stays in memory too.
void Fuzz_HoldGameFile(std::string_view gamePath, std::span<const uint8_t> bytes);
// Reports the round trip that differed on the standard error stream and aborts, so that the
// fuzzer keeps the input and the replay fails.
[[noreturn]] void Fuzz_Mismatch(const char* what);
