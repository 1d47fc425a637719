/*
 * Parses and writes uncompressed PCM WAV files, and plays one at a time through a single OpenAL
 * source and buffer. The device, context, source and buffer live in one global player guarded by a
 * mutex. They are opened on the first play, closed by WavePlayer_Stop, and opened again by a later
 * play. Each play stops the source, detaches and refills the buffer and starts it, so a new sound
 * replaces the one playing.
 */
#include "engine/platform/wave_player.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <mutex>

#include "engine/core/wire.h"

namespace {
bool SupportedFormat(const WaveFormat& f) {
    // Accepts mono or stereo, 8 or 16 bits, and 1 kHz to 192 kHz. Wave_Parse rejects anything
    // else.
    return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.sampleRate >= 1000 && f.sampleRate <= 192000;
}

// For example, stereo 16-bit gives 4 bytes per frame.
uint32_t WaveFrameBytes(const WaveFormat& f) { return f.channels * (f.bitsPerSample / 8u); }

struct Player {
    std::mutex mutex;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffer = 0;
};
Player gPlayer;

// The source and buffer exist only when a context does. The context is released from being current
// before it is destroyed, and the fields are reset so the next play reopens everything.
void CloseLocked() {
    if (gPlayer.context) {
        alSourceStop(gPlayer.source);
        alDeleteSources(1, &gPlayer.source);
        alDeleteBuffers(1, &gPlayer.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(gPlayer.context);
    }
    if (gPlayer.device) alcCloseDevice(gPlayer.device);
    gPlayer.device = nullptr;
    gPlayer.context = nullptr;
    gPlayer.source = gPlayer.buffer = 0;
}

bool OpenLocked() {
    // Passing nullptr opens OpenAL's default output device.
    gPlayer.device = alcOpenDevice(nullptr);
    if (!gPlayer.device) return false;
    gPlayer.context = alcCreateContext(gPlayer.device, nullptr);
    if (!gPlayer.context || !alcMakeContextCurrent(gPlayer.context)) {
        CloseLocked();
        return false;
    }
    alGenSources(1, &gPlayer.source);
    alGenBuffers(1, &gPlayer.buffer);
    // One check covers both generations. On error, the device and context just opened are closed
    // again.
    if (alGetError() != AL_NO_ERROR) {
        CloseLocked();
        return false;
    }
    return true;
}

ALenum WaveAlFormat(const WaveFormat& f) {
    if (f.channels == 1) return f.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return f.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
}  // namespace

std::optional<WaveSound> Wave_Parse(std::span<const uint8_t> file) {
    Reader reader(file);
    if (reader.u32() != 0x46464952u /* "RIFF" */) return std::nullopt;
    // The RIFF size is read and ignored. The chunk walk below relies on the bytes that remain
    // instead.
    reader.u32();
    if (reader.u32() != 0x45564157u /* "WAVE" */ || !reader.ok()) return std::nullopt;
    std::optional<WaveFormat> format;
    // Each chunk is an 8-byte header followed by size bytes. A size past the end makes take fail,
    // which ends the parse.
    while (reader.remaining() >= 8) {
        uint32_t id = reader.u32();
        uint32_t size = reader.u32();
        std::span<const uint8_t> body = reader.take(size);
        if (!reader.ok()) return std::nullopt;
        if (id == 0x20746d66u /* "fmt " */) {
            Reader fmt(body);
            uint16_t tag = fmt.u16();
            WaveFormat f;
            f.channels = fmt.u16();
            f.sampleRate = fmt.u32();
            fmt.skip(6);  // byte rate and block alignment follow from the rest
            f.bitsPerSample = fmt.u16();
            // Only tag 1, plain PCM, is accepted. A later fmt chunk replaces an earlier one.
            if (!fmt.ok() || tag != 1 || !SupportedFormat(f)) return std::nullopt;
            format = f;
        } else if (id == 0x61746164u /* "data" */) {
            // A data chunk that comes before any fmt chunk cannot be read.
            if (!format) return std::nullopt;
            // A trailing partial frame is dropped, so 10 bytes of stereo 16-bit keep 8. The
            // samples view points into file, so file must outlive the result.
            size_t whole = body.size() - body.size() % WaveFrameBytes(*format);
            return WaveSound{*format, body.first(whole)};
        }
        // RIFF pads odd-sized chunks to an even length. The pad byte is skipped only when it is
        // present.
        if (size % 2 == 1 && reader.remaining() > 0) reader.skip(1);
    }
    // Reaching here means no data chunk was found.
    return std::nullopt;
}

std::vector<uint8_t> Wave_Write(const WaveFormat& format, std::span<const uint8_t> samples) {
    uint32_t frame = WaveFrameBytes(format);
    std::vector<uint8_t> data(samples.begin(), samples.end());
    uint8_t silence = format.bitsPerSample == 8 ? 0x80 : 0;
    while (frame != 0 && data.size() % frame != 0) data.push_back(silence);
    Writer w;
    w.text("RIFF");
    // The RIFF size counts everything after its own field: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header, the data itself and its pad byte.
    w.u32(static_cast<uint32_t>(36 + data.size() + data.size() % 2));
    w.text("WAVEfmt ");
    w.u32(16);
    w.u16(1);
    w.u16(format.channels);
    w.u32(format.sampleRate);
    // The byte rate and block alignment, which Wave_Parse skips, are derived from the frame size.
    w.u32(format.sampleRate * frame);
    w.u16(static_cast<uint16_t>(frame));
    w.u16(format.bitsPerSample);
    w.text("data");
    w.u32(static_cast<uint32_t>(data.size()));
    w.bytes(data);
    // The pad byte after odd-length data is left out of the data size but counted in the RIFF
    // size.
    if (data.size() % 2 == 1) w.u8(0);
    return w.take();
}

bool WavePlayer_Play(std::span<const uint8_t> file) {
    auto sound = Wave_Parse(file);
    // Parsing happens before the lock, so a bad or empty file never opens the device.
    if (!sound || sound->samples.empty()) return false;
    std::lock_guard lock(gPlayer.mutex);
    if (!gPlayer.device && !OpenLocked()) return false;
    alSourceStop(gPlayer.source);
    // The buffer is detached from the source before its data is replaced, since OpenAL refuses new
    // data for a buffer still attached.
    alSourcei(gPlayer.source, AL_BUFFER, 0);
    alBufferData(gPlayer.buffer, WaveAlFormat(sound->format), sound->samples.data(),
                 static_cast<ALsizei>(sound->samples.size()), static_cast<ALsizei>(sound->format.sampleRate));
    alSourcei(gPlayer.source, AL_BUFFER, static_cast<ALint>(gPlayer.buffer));
    alSourcePlay(gPlayer.source);
    // An error from any OpenAL call above shows up here as false, and the device stays open for
    // the next play.
    return alGetError() == AL_NO_ERROR;
}

void WavePlayer_Stop() {
    // Stopping closes the whole device, not just the current sound.
    std::lock_guard lock(gPlayer.mutex);
    CloseLocked();
}
