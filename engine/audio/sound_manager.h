#pragma once
// The sound engine: the one owner of the sound device. It plays streamed voices (WAV files fed
// through a 128 KB ring that the refill thread tops up quarter by quarter) and cached samples
// (a file's whole data in one buffer, with copies that share it so an effect can sound several
// times at once). Ids are plain integers: the caller that got one is the only one that stops or
// frees it. Every call may come from any thread; the manager's lock guards both lists and every
// call on a listed buffer.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/locks.h"
#include "engine/platform/sound_device.h"

constexpr uint32_t kStreamBufferSize = 131072;
constexpr uint32_t kStreamQuarterSize = kStreamBufferSize / 4;
constexpr int32_t kStreamIdCount = 30000;
constexpr uint16_t kLastSampleId = 65534;
constexpr uint32_t kRefillPeriodMs = 92;
constexpr uint8_t kNoEndQuarter = 255;

// Selector bits of the play and parameter calls.
constexpr uint32_t SND_FREQUENCY = 0x1;
constexpr uint32_t SND_PAN = 0x2;
constexpr uint32_t SND_VOLUME = 0x4;
constexpr uint32_t SND_LOOP = 0x10;

struct SoundParams {
    int32_t frequency = 0;  // Hz; 0 is the file's own rate
    int32_t pan = 0;        // -10,000 (left) .. 10,000 (right)
    int32_t volume = 0;     // hundredths of a decibel: 0 full .. -10,000 silent
};

struct StreamedVoice {
    std::unique_ptr<SoundBuffer> buffer;
    bool playing = false;  // only marked voices are refilled
    uint32_t dataSize = 0;
    uint32_t readPosition = 0;  // bytes of the data consumed, always below dataSize once wrapped
    uint32_t currentQuarter = 0;
    bool loop = false;
    std::ifstream file;
    uint32_t dataStart = 0;
    int32_t id = -1;
    uint8_t endQuarter = kNoEndQuarter;  // the quarter at which a voice that met its end stops
    uint8_t silence = 0;                 // the sample byte of silence in the voice's format
};

struct CachedSample {
    uint16_t id = 0;
    std::unique_ptr<SoundBuffer> buffer;
    std::string fileName;  // empty for a copy
    uint32_t size = 0;
    bool wasPlaying = false;  // stopped by the pause, played again by the resume
    bool loop = false;
};

struct SoundManager {
    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Closes what Snd_Close has not: the refill thread never outlives the manager it services.
    ~SoundManager();

    std::unique_ptr<SoundDevice> device;
    std::vector<std::unique_ptr<StreamedVoice>> voices;  // in creation order
    bool enabled = false;
    bool paused = false;
    std::vector<std::unique_ptr<CachedSample>> samples;  // in creation order
    RecursiveLock lock;
    std::thread refillThread;
    std::mutex wakeMutex;
    std::condition_variable wake;
    std::atomic<bool> stopRequested{true};
};

// The one instance, null while sound is off.
extern std::unique_ptr<SoundManager> gSoundManager;
// The next ids handed out (the one after the last id given, skipping ids still in use).
extern int32_t gNextStreamId;
extern uint16_t gNextSampleId;

// Lifetime.
std::unique_ptr<SoundManager> Snd_Create();
// Opens the device first when enable is set (false when that fails), then stores the mark.
bool Snd_SetEnabled(bool enable);
// Opens the sound device and starts the refill thread; true at once when already open.
bool Snd_Open();
// Stops the refill thread, frees every voice and sample and closes the device.
void Snd_Close();
// The open device, for the clip player's sound; null when none.
SoundDevice* Snd_GetDevice();

// Applies the frequency, pan and volume that the selector asks for.
bool Snd_ApplyParams(SoundBuffer& buffer, uint32_t selector, const SoundParams& params);

// Streams (all false while the manager is not enabled).
bool Snd_PlayStream(std::string_view path, int32_t* outId, uint32_t selector, const SoundParams* params);
bool Snd_StopStream(int32_t id);
bool Snd_SetStreamParams(int32_t id, uint32_t selector, const SoundParams& params);
bool Snd_IsStreamPlaying(int32_t id);
// Tops up the ring of a voice: the whole of it at the start, else the quarter just played.
void Snd_RefillStream(StreamedVoice& voice, bool initial);
// One pass of the refill thread: every playing voice, unless paused.
void Snd_RefillTick();

// Cached samples. A path without ".wav" is raw PCM, the whole file being the data; the data of
// every sample is taken as PCM, mono, 22,050 Hz, 16-bit.
bool Snd_CacheSample(std::string_view path, uint16_t* outId);
// A sample holding PCM in its own format, for a clip's sound track; it cannot be copied.
bool Snd_CacheSamplePcm(const WaveFormat& format, std::span<const uint8_t> pcm, uint16_t* outId);
// Only a source sample (one with a file) can be copied; a device with no voice free gets a
// second try after one second.
bool Snd_DuplicateSample(uint16_t id, uint16_t* outId);
bool Snd_FreeSample(uint16_t id);
bool Snd_PlaySample(uint16_t id, bool loop);
// Stops and rewinds to the start.
bool Snd_StopSample(uint16_t id);
bool Snd_SetSampleParams(uint16_t id, uint32_t selector, const SoundParams& params);
// False when the id is unknown or the status cannot be read.
bool Snd_IsSamplePlaying(uint16_t id, bool* outPlaying);

// Focus changes: streams stop where they are and go on from there; samples that played stop,
// and play again from their start.
bool Snd_PauseAll();
bool Snd_ResumeAll();

// The device buffer behind an id; null when none. The pointer lives as long as the id.
SoundBuffer* Snd_StreamBuffer(int32_t id);
SoundBuffer* Snd_SampleBuffer(uint16_t id);
