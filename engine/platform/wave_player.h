#pragma once
// Short PCM wave sounds held in memory (RIFF "WAVE": 8- or 16-bit, mono or stereo), played once
// on the default sound device. Without a device nothing plays and nothing fails loudly.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct WaveFormat {
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 8;
};

struct WaveSound {
    WaveFormat format;
    std::span<const uint8_t> samples;  // a view into the parsed bytes
};

// The format and sample bytes of a wave file; nullopt for anything but the PCM forms above or a
// file whose chunks run past its end.
std::optional<WaveSound> Wave_Parse(std::span<const uint8_t> file);
// A wave file holding the samples (padded to whole sample frames with silence).
std::vector<uint8_t> Wave_Write(const WaveFormat& format, std::span<const uint8_t> samples);

// Starts playing the sound and returns at once; a sound still playing is stopped first. False
// when the file does not parse or no sound device opens.
bool WavePlayer_Play(std::span<const uint8_t> file);
// Stops the sound and closes the device.
void WavePlayer_Stop();
