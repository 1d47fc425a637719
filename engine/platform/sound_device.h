#pragma once
// The sound device the sound engine plays through: PCM buffers with a play position, an
// attenuation in hundredths of a decibel, a pan and a playback rate. A sample holds a whole sound;
// a stream is a ring fed quarter by quarter while it plays. Back-ends: OpenAL Soft and a fake one
// for tests (fake_sound_device.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/platform/wave_player.h"

enum class SoundStatus { Failed, Stopped, Playing };

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual uint32_t Size() const = 0;
    // Copies bytes in at offset. A stream takes the whole ring or one whole quarter that is not
    // waiting to be played; anything else fails, and the caller tries again later.
    virtual bool Write(uint32_t offset, std::span<const uint8_t> bytes) = 0;
    // Plays from the current position; a stream always goes round its ring.
    virtual bool Play(bool loop) = 0;
    // Stops and keeps the position.
    virtual bool Stop() = 0;
    virtual bool SetPosition(uint32_t offset) = 0;
    virtual std::optional<uint32_t> PlayCursor() = 0;
    virtual SoundStatus Status() = 0;
    // 0 is full volume, -10,000 silence.
    virtual bool SetVolume(int32_t hundredthsOfDecibel) = 0;
    // -10,000 (left) .. 10,000 (right).
    virtual bool SetPan(int32_t pan) = 0;
    // Playback rate in Hz; 0 is the buffer's own rate.
    virtual bool SetFrequency(uint32_t hz) = 0;
};

enum class DuplicateResult { Done, Busy, Failed };

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual std::unique_ptr<SoundBuffer> CreateSample(const WaveFormat& format, uint32_t size) = 0;
    // A ring of size bytes (four quarters).
    virtual std::unique_ptr<SoundBuffer> CreateStream(const WaveFormat& format, uint32_t size) = 0;
    // A sample sharing the source's data; Busy when the device has no voice free just now.
    virtual std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& source, DuplicateResult* result) = 0;
};

using SoundDeviceFactory = std::unique_ptr<SoundDevice> (*)();

// Opens the sound device through the installed factory (OpenAL's default device until a test
// installs another); null when no device opens.
std::unique_ptr<SoundDevice> Sys_OpenSoundDevice();
// Installs the factory; null puts OpenAL back.
void Sys_SetSoundDeviceFactory(SoundDeviceFactory factory);
// True while no factory other than OpenAL's is installed.
bool Sys_SoundDeviceIsDefault();
