#pragma once
// WAV files as the sound engine reads them: the RIFF form "WAVE", its "fmt " chunk and the size
// and place of its "data" chunk; and the writer that makes such files.
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/wave_player.h"

struct WavInfo {
    std::optional<WaveFormat> format;  // from the "fmt " chunk, when it is PCM
    uint32_t dataStart = 0;            // file offset of the first sample byte
    uint32_t dataSize = 0;
};

// Walks the chunks of a WAV file. Nullopt, with one diagnostic line naming the file, when it is
// not a RIFF "WAVE" form, a chunk runs past the end of the file, or there is no "data" chunk.
// A "fmt " chunk that is not 8- or 16-bit PCM of one or two channels leaves the format empty.
std::optional<WavInfo> Wav_ReadInfo(std::istream& file, std::string_view name);

// Whether a path names a WAV file (".wav" anywhere in it, in any case).
bool Wav_IsWavPath(std::string_view path);

// A WAV file holding the samples (a pad byte after odd-sized data, as RIFF asks).
std::vector<uint8_t> Wav_Write(const WaveFormat& format, std::span<const uint8_t> samples);
