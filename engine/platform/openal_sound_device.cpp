/*
 * Sound buffers run on OpenAL. AlDevice owns the device and its current context, and each sample
 * or stream owns one AL source through AlVoice. A sample keeps its bytes in a staged copy shared
 * with its duplicates and uploads that copy whole on every write. A stream cycles four AL buffers
 * through its source's queue, and queued_ mirrors that queue's quarters in play order. Since AL
 * calls act on the current context, samples and streams must be destroyed before the device.
 */
#include "engine/platform/openal_sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {
constexpr int kQuarters = 4;

// Any channel count other than 1 is taken as stereo, and any sample size other than 8 bits as
// 16-bit.
ALenum AlFormat(const WaveFormat& f) {
    if (f.channels == 1) return f.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return f.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// Stereo 16-bit gives 2 x 2 = 4 bytes per frame. The max keeps sizes under 8 bits from giving 0.
uint32_t FrameBytes(const WaveFormat& f) { return f.channels * std::max(1u, f.bitsPerSample / 8u); }

bool NoError() { return alGetError() == AL_NO_ERROR; }

ALint SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Source settings shared by samples and streams: gain from hundredths of a decibel, pan as a
// position on a half circle in front of the listener, pitch from the rate.
class AlVoice {
public:
    // The source is relative to the listener and has no rolloff, so its position sets only
    // direction. It starts straight ahead, and distance never changes the gain.
    explicit AlVoice(const WaveFormat& format) : format_(format) {
        alGenSources(1, &source_);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, -1.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    ~AlVoice() {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;

    bool SetVolume(int32_t hundredths) {
        // Clearing the error flag first lets NoError report only this method's own calls.
        alGetError();
        // For example, -600 gives 10^(-0.3), about 0.50. Values of -10000 or lower are silent, and
        // positive values are capped at unity gain.
        float gain = hundredths <= -10000 ? 0.0f : std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
        alSourcef(source_, AL_GAIN, std::min(gain, 1.0f));
        return NoError();
    }
    bool SetPan(int32_t pan) {
        alGetError();
        // A pan of 5000 gives x = 0.5 and z of about -0.87, a point on the unit circle half-way to
        // the right.
        float x = static_cast<float>(std::clamp(pan, -10000, 10000)) / 10000.0f;
        alSource3f(source_, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
        return NoError();
    }
    bool SetFrequency(uint32_t hz) {
        alGetError();
        // Zero keeps the format's own rate. For example, 44100 on a 22050 Hz sample gives pitch
        // 2.0.
        float pitch = hz == 0 ? 1.0f : static_cast<float>(hz) / static_cast<float>(format_.sampleRate);
        alSourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
        return NoError();
    }

protected:
    ALuint source_ = 0;
    WaveFormat format_;
};

// The AL buffer of a sample, shared by the sample and its copies.
struct SharedAlBuffer {
    SharedAlBuffer() { alGenBuffers(1, &name); }
    ~SharedAlBuffer() { alDeleteBuffers(1, &name); }
    SharedAlBuffer(const SharedAlBuffer&) = delete;
    SharedAlBuffer& operator=(const SharedAlBuffer&) = delete;
    ALuint name = 0;
    std::vector<uint8_t> staged;  // the data, uploaded whole whenever it changes
};

class AlSample final : public SoundBuffer, private AlVoice {
public:
    AlSample(const WaveFormat& format, std::shared_ptr<SharedAlBuffer> data, uint32_t size)
        : AlVoice(format), data_(std::move(data)), size_(size) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(data_->name));
    }
    uint32_t Size() const override { return size_; }
    bool Write(uint32_t offset, std::span<const uint8_t> bytes) override {
        alGetError();
        // This form cannot overflow. On a 100-byte sample, offset 90 with 20 bytes fails, and so
        // does offset 101.
        if (offset > size_ || bytes.size() > size_ - offset) return false;
        std::copy(bytes.begin(), bytes.end(), data_->staged.begin() + offset);
        // AL buffers are immutable while a source holds them; only an unshared sample is refilled.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        // Only whole frames are uploaded. A 1001-byte stereo 16-bit sample sends 1000 bytes, and
        // the last byte stays staged.
        uint32_t whole = size_ - size_ % FrameBytes(format_);
        alBufferData(data_->name, AlFormat(format_), data_->staged.data(), static_cast<ALsizei>(whole),
                     static_cast<ALsizei>(format_.sampleRate));
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(data_->name));
        return NoError();
    }
    bool Play(bool loop) override {
        alGetError();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source_);
        return NoError();
    }
    bool Stop() override {
        alGetError();
        // Pausing keeps the offset, so the next Play resumes from here.
        if (SourceState(source_) == AL_PLAYING) alSourcePause(source_);
        return NoError();
    }
    bool SetPosition(uint32_t offset) override {
        alGetError();
        // A source that is not playing goes back to its initial state, where the byte offset sets
        // where the next Play starts.
        if (SourceState(source_) != AL_PLAYING) alSourceRewind(source_);
        if (offset > 0) alSourcei(source_, AL_BYTE_OFFSET, static_cast<ALint>(offset));
        return NoError();
    }
    std::optional<uint32_t> PlayCursor() override {
        alGetError();
        ALint offset = 0;
        alGetSourcei(source_, AL_BYTE_OFFSET, &offset);
        if (!NoError()) return std::nullopt;
        return static_cast<uint32_t>(offset);
    }
    SoundStatus Status() override {
        alGetError();
        ALint state = SourceState(source_);
        if (!NoError()) return SoundStatus::Failed;
        return state == AL_PLAYING ? SoundStatus::Playing : SoundStatus::Stopped;
    }
    bool SetVolume(int32_t v) override { return AlVoice::SetVolume(v); }
    bool SetPan(int32_t pan) override { return AlVoice::SetPan(pan); }
    bool SetFrequency(uint32_t hz) override { return AlVoice::SetFrequency(hz); }

    const WaveFormat& Format() const { return format_; }
    const std::shared_ptr<SharedAlBuffer>& Data() const { return data_; }

private:
    std::shared_ptr<SharedAlBuffer> data_;
    uint32_t size_;
};

// The ring is four AL buffers in play order. A quarter that has been played is taken off the
// queue and waits there until it is written again; the play cursor counts from the quarter at
// the head of the queue.
class AlStream final : public SoundBuffer, private AlVoice {
public:
    // CreateStream has checked the size, so each quarter holds whole frames.
    AlStream(const WaveFormat& format, uint32_t size) : AlVoice(format), size_(size), quarter_(size / kQuarters) {
        alGenBuffers(kQuarters, buffers_.data());
    }
    ~AlStream() override {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteBuffers(kQuarters, buffers_.data());
    }
    uint32_t Size() const override { return size_; }

    bool Write(uint32_t offset, std::span<const uint8_t> bytes) override {
        alGetError();
        if (offset == 0 && bytes.size() == size_) {
            ResetQueue();
            for (int q = 0; q < kQuarters; ++q)
                if (!Queue(q, bytes.subspan(static_cast<size_t>(q) * quarter_, quarter_))) return false;
            return true;
        }
        // Otherwise exactly one quarter is taken at a quarter boundary. In a 16384-byte ring,
        // quarters are 4096 bytes, and offset 8192 fills quarter 2.
        if (offset % quarter_ != 0 || offset >= size_ || bytes.size() != quarter_) return false;
        TakeOffPlayed();
        int q = static_cast<int>(offset / quarter_);
        // A quarter still queued is waiting or playing, so its buffer cannot be refilled yet.
        if (std::find(queued_.begin(), queued_.end(), q) != queued_.end()) return false;
        if (!Queue(q, bytes)) return false;
        // A ring that ran dry while it should play starts again with what has come in.
        if (playing_ && SourceState(source_) != AL_PLAYING) alSourcePlay(source_);
        return NoError();
    }
    bool Play(bool) override {
        alGetError();
        playing_ = true;
        // Quarters played before a stop must not be heard again when it goes on.
        TakeOffPlayed();
        if (!queued_.empty()) alSourcePlay(source_);
        return NoError();
    }
    bool Stop() override {
        alGetError();
        playing_ = false;
        if (SourceState(source_) == AL_PLAYING) alSourcePause(source_);
        return NoError();
    }
    bool SetPosition(uint32_t offset) override {
        alGetError();
        // Only a rewind to the start is asked of a stream: the ring is emptied and refilled.
        if (offset != 0) return false;
        ResetQueue();
        return NoError();
    }
    std::optional<uint32_t> PlayCursor() override {
        alGetError();
        TakeOffPlayed();
        // With nothing queued, the cursor is the last byte before nextHead_'s quarter. For
        // example, nextHead_ 2 in a 16384-byte ring gives (8192 + 16383) % 16384 = 8191.
        if (queued_.empty()) return (static_cast<uint32_t>(nextHead_) * quarter_ + size_ - 1) % size_;
        ALint offset = 0;
        alGetSourcei(source_, AL_BYTE_OFFSET, &offset);
        if (!NoError()) return std::nullopt;
        // Played quarters are off the queue, so AL's byte offset counts from the front quarter.
        // For example, quarter 1 at offset 100 gives 4096 + 100 = 4196.
        return (static_cast<uint32_t>(queued_.front()) * quarter_ + static_cast<uint32_t>(offset)) % size_;
    }
    // Status comes from the flag, not the source. A ring that has run dry still reports Playing
    // until Stop is called.
    SoundStatus Status() override { return playing_ ? SoundStatus::Playing : SoundStatus::Stopped; }
    bool SetVolume(int32_t v) override { return AlVoice::SetVolume(v); }
    bool SetPan(int32_t pan) override { return AlVoice::SetPan(pan); }
    bool SetFrequency(uint32_t hz) override { return AlVoice::SetFrequency(hz); }

private:
    bool Queue(int q, std::span<const uint8_t> bytes) {
        uint32_t whole = quarter_ - quarter_ % FrameBytes(format_);
        ALuint buffer = buffers_[static_cast<size_t>(q)];
        alBufferData(buffer, AlFormat(format_), bytes.data(), static_cast<ALsizei>(whole),
                     static_cast<ALsizei>(format_.sampleRate));
        alSourceQueueBuffers(source_, 1, &buffer);
        if (!NoError()) return false;
        queued_.push_back(q);
        return true;
    }
    void TakeOffPlayed() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // Processed buffers leave from the front in play order, and nextHead_ follows the last one
        // taken off.
        for (; processed > 0 && !queued_.empty(); --processed) {
            ALuint buffer = buffers_[static_cast<size_t>(queued_.front())];
            alSourceUnqueueBuffers(source_, 1, &buffer);
            nextHead_ = (queued_.front() + 1) % kQuarters;
            queued_.pop_front();
        }
    }
    void ResetQueue() {
        alSourceStop(source_);
        // Detaching the buffer empties the whole source queue, which frees all four quarters for
        // writing.
        alSourcei(source_, AL_BUFFER, 0);
        queued_.clear();
        nextHead_ = 0;
    }

    uint32_t size_;
    uint32_t quarter_;
    std::array<ALuint, kQuarters> buffers_{};
    std::deque<int> queued_;
    int nextHead_ = 0;  // the quarter that plays next once the queue has run dry
    bool playing_ = false;
};

class AlDevice final : public SoundDevice {
public:
    AlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~AlDevice() override {
        // The context is released, then destroyed, and only then is its device closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    std::unique_ptr<SoundBuffer> CreateSample(const WaveFormat& format, uint32_t size) override {
        alGetError();
        auto data = std::make_shared<SharedAlBuffer>();
        data->staged.assign(size, format.bitsPerSample == 8 ? 0x80 : 0);
        auto sample = std::make_unique<AlSample>(format, std::move(data), size);
        if (!NoError()) return nullptr;
        return sample;
    }
    std::unique_ptr<SoundBuffer> CreateStream(const WaveFormat& format, uint32_t size) override {
        alGetError();
        // Each quarter must hold whole frames. For stereo 16-bit the size must be a multiple of 16
        // bytes, so 16384 passes and 16386 gives null.
        if (size == 0 || size % (kQuarters * FrameBytes(format)) != 0) return nullptr;
        auto stream = std::make_unique<AlStream>(format, size);
        if (!NoError()) return nullptr;
        return stream;
    }
    std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& source, DuplicateResult* result) override {
        alGetError();
        // Only samples can be copied. A new source shares the sample's buffer, and any other kind
        // of buffer gives Failed.
        auto* sample = dynamic_cast<AlSample*>(&source);
        std::unique_ptr<SoundBuffer> copy;
        if (sample) copy = std::make_unique<AlSample>(sample->Format(), sample->Data(), sample->Size());
        bool made = copy && NoError();
        // Running out of sources is the device's way of having no voice free.
        if (result) *result = made ? DuplicateResult::Done : sample ? DuplicateResult::Busy : DuplicateResult::Failed;
        return made ? std::move(copy) : nullptr;
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};
}  // namespace

std::unique_ptr<SoundDevice> OpenAl_OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context that was created but could not be made current is destroyed before the device
    // closes.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // This clears any error left from opening, so the first check a buffer makes sees only its own
    // calls.
    alGetError();
    return std::make_unique<AlDevice>(device, context);
}
