#pragma once
// A sound device that plays nothing, for tests: buffers keep their bytes and settings, the play
// cursor stands where the test puts it, and a sample plays until the test ends it. Failures of
// the device can be asked for. Every call may come from any thread.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/sound_device.h"

struct FakeDeviceShared;

class FakeSoundBuffer final : public SoundBuffer {
public:
    struct WriteRecord {
        uint32_t offset;
        uint32_t size;
    };
    FakeSoundBuffer(std::shared_ptr<FakeDeviceShared> shared, const WaveFormat& format,
                    std::shared_ptr<std::vector<uint8_t>> data, bool stream, bool duplicate);
    ~FakeSoundBuffer() override;

    uint32_t Size() const override;
    bool Write(uint32_t offset, std::span<const uint8_t> bytes) override;
    bool Play(bool loop) override;
    bool Stop() override;
    bool SetPosition(uint32_t offset) override;
    std::optional<uint32_t> PlayCursor() override;
    SoundStatus Status() override;
    bool SetVolume(int32_t hundredthsOfDecibel) override;
    bool SetPan(int32_t pan) override;
    bool SetFrequency(uint32_t hz) override;

    // What a test reads and moves.
    void MoveCursor(uint32_t offset);
    // A sample that played to its end: stopped, position back at the start.
    void Finish();
    std::vector<uint8_t> Contents() const;
    std::vector<WriteRecord> Writes() const;
    bool Playing() const;
    bool Looping() const;
    uint32_t Cursor() const;
    int32_t Volume() const;
    int32_t Pan() const;
    uint32_t Frequency() const;
    uint32_t PlayCount() const;
    bool IsStream() const { return stream_; }
    bool IsDuplicate() const { return duplicate_; }
    const WaveFormat& Format() const { return format_; }
    std::shared_ptr<std::vector<uint8_t>> Data() const { return data_; }

private:
    std::shared_ptr<FakeDeviceShared> shared_;
    WaveFormat format_;
    std::shared_ptr<std::vector<uint8_t>> data_;
    bool stream_;
    bool duplicate_;
    bool playing_ = false;
    bool loop_ = false;
    uint32_t cursor_ = 0;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    uint32_t frequency_ = 0;
    uint32_t plays_ = 0;
    std::vector<WriteRecord> writes_;
};

class FakeSoundDevice final : public SoundDevice {
public:
    FakeSoundDevice();
    ~FakeSoundDevice() override;

    std::unique_ptr<SoundBuffer> CreateSample(const WaveFormat& format, uint32_t size) override;
    std::unique_ptr<SoundBuffer> CreateStream(const WaveFormat& format, uint32_t size) override;
    std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& source, DuplicateResult* result) override;

    // The live buffers in the order they were made.
    std::vector<FakeSoundBuffer*> Buffers() const;
    FakeSoundBuffer* Newest() const;
    // Failures to come: buffer creations that fail, duplicates answered Busy, plays that fail.
    void FailCreates(int count);
    void BusyDuplicates(int count);
    void FailPlays(int count);

private:
    std::shared_ptr<FakeDeviceShared> shared_;
};

// The device most recently opened through FakeSoundDevice_Open (null when none is open).
FakeSoundDevice* FakeSoundDevice_Current();
// A factory for Sys_SetSoundDeviceFactory.
std::unique_ptr<SoundDevice> FakeSoundDevice_Open();
