/*
 * Parses and writes RIFF WAVE files. Wav_ReadInfo checks the 12-byte header against the file's
 * length, then walks the chunks by seeking from offset 12. Each "fmt " chunk it meets sets the
 * format through PcmFormat, and the walk stops at the first "data" chunk with its offset and size.
 * Each refusal prints one line through Refuse. Wav_Write builds a 44-byte header before the
 * samples.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"

namespace {
constexpr uint32_t kRiff = 0x46464952u;    // "RIFF"
constexpr uint32_t kWave = 0x45564157u;    // "WAVE"
constexpr uint32_t kFormat = 0x20746d66u;  // "fmt "
constexpr uint32_t kData = 0x61746164u;    // "data"
constexpr uint16_t kPcm = 1;

std::optional<WavInfo> Refuse(std::string_view name, const char* why) {
    // The name is printed with an explicit length because a string_view need not end in a null.
    Debug_Printf("Sound file %.*s refused: %s.\n", static_cast<int>(name.size()), name.data(), why);
    return std::nullopt;
}

bool ReadExactly(std::istream& file, std::span<uint8_t> out) {
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A short read counts as failure.
    return static_cast<size_t>(file.gcount()) == out.size();
}

std::optional<WaveFormat> PcmFormat(std::span<const uint8_t> chunk) {
    // A chunk shorter than the 16 bytes read here leaves the reader not ok, so the format is
    // refused.
    Reader r(chunk);
    uint16_t tag = r.u16();
    WaveFormat f;
    f.channels = r.u16();
    f.sampleRate = r.u32();
    r.skip(6);  // byte rate and block alignment follow from the rest
    f.bitsPerSample = r.u16();
    bool playable = r.ok() && tag == kPcm && (f.channels == 1 || f.channels == 2) &&
                    (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.sampleRate >= 1000 && f.sampleRate <= 192000;
    if (!playable) return std::nullopt;
    return f;
}
}  // namespace

std::optional<WavInfo> Wav_ReadInfo(std::istream& file, std::string_view name) {
    // Clears eof or fail left by earlier reads so that the seeks below work.
    file.clear();
    file.seekg(0, std::ios::end);
    std::streamoff end = file.tellg();
    file.seekg(0);
    // Files over 4 GiB are refused because offsets are kept in 32 bits.
    if (end < 12 || end > 0xFFFFFFFF) return Refuse(name, "not a RIFF WAVE file");
    std::array<uint8_t, 12> head{};
    if (!ReadExactly(file, head) || Wire_LoadU32(&head[0]) != kRiff || Wire_LoadU32(&head[8]) != kWave)
        return Refuse(name, "not a RIFF WAVE file");
    uint64_t fileSize = static_cast<uint64_t>(end);
    // The RIFF size excludes its own 8 header bytes: a size of 1,000 needs a file of at least
    // 1,008 bytes. Trailing bytes beyond the form are allowed.
    if (8ull + Wire_LoadU32(&head[4]) > fileSize) return Refuse(name, "the RIFF form runs past the end");
    WavInfo info;
    uint64_t at = 12;
    // A trailing partial chunk header ends the walk, which then reports no data chunk.
    while (at + 8 <= fileSize) {
        std::array<uint8_t, 8> chunk{};
        file.seekg(static_cast<std::streamoff>(at));
        if (!ReadExactly(file, chunk)) break;
        uint32_t id = Wire_LoadU32(&chunk[0]);
        uint32_t size = Wire_LoadU32(&chunk[4]);
        uint64_t body = at + 8;
        if (body + size > fileSize) return Refuse(name, "a chunk runs past the end");
        if (id == kFormat) {
            // At most 18 bytes are read. The seek at the top of the loop skips whatever lies
            // beyond them.
            std::vector<uint8_t> bytes(std::min<uint32_t>(size, 18));
            if (!ReadExactly(file, bytes)) return Refuse(name, "cannot read the format chunk");
            info.format = PcmFormat(bytes);
        } else if (id == kData) {
            // This fits in 32 bits because the file size was checked to be at most 0xFFFFFFFF.
            info.dataStart = static_cast<uint32_t>(body);
            info.dataSize = size;
            return info;
        }
        // Chunks are padded to an even size: a 9-byte chunk at 12 puts the next one at 12 + 8 + 9
        // + 1 = 30.
        at = body + size + size % 2;
    }
    return Refuse(name, "no data chunk");
}

bool Wav_IsWavPath(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower.find(".wav") != std::string::npos;
}

std::vector<uint8_t> Wav_Write(const WaveFormat& format, std::span<const uint8_t> samples) {
    // Bytes per frame: stereo 16-bit gives 4, so 44,100 Hz yields a byte rate of 176,400.
    uint16_t frame = static_cast<uint16_t>(format.channels * (format.bitsPerSample / 8u));
    uint32_t size = static_cast<uint32_t>(samples.size());
    Writer w;
    w.text("RIFF");
    // 36 covers "WAVE", the 24-byte format chunk and the 8-byte data header. Three bytes of
    // samples give 36 + 3 + 1 = 40.
    w.u32(36 + size + size % 2);
    w.text("WAVEfmt ");
    w.u32(16);
    w.u16(kPcm);
    w.u16(format.channels);
    w.u32(format.sampleRate);
    w.u32(format.sampleRate * frame);
    w.u16(frame);
    w.u16(format.bitsPerSample);
    w.text("data");
    w.u32(size);
    w.bytes(samples);
    // The pad byte counts in the RIFF size but not in the data size.
    if (size % 2 == 1) w.u8(0);
    return w.take();
}
